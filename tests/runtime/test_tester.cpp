// The test harness: a tap on a named object reaches it or fails the test, and what the
// runtime was asked to post is kept.
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include "runtime/Http.h"
#include "runtime/Runtime.h"
#include "runtime/sample_art.h"
#include "support/RuntimeFixture.h"

namespace {

class TesterTest : public SampleStageTest {
protected:
    void SetUp() override {
        SampleStageTest::SetUp();
        ok = root->child<rt::MovieClip>("panel")->child<rt::SimpleButton>("ok_btn");
        ok->addEventListener(rt::Event::CLICK, nullptr, this, [this](rt::Event&) { ++clicks; });
    }
    rt::SimpleButton* ok = nullptr;
    int clicks = 0;
};

TEST_F(TesterTest, ATapOnAPathReachesTheObjectOrFailsTheTest) {
    EXPECT_TRUE(tapOn("panel/ok_btn"));
    EXPECT_EQ(clicks, 1);

    // Covered by a full-stage sheet: no tap reaches it, and the test is told so.
    auto sheet = rt::make<rt::Sprite>();
    sheet->graphics().beginFill(0);
    sheet->graphics().drawRect(0, 0, 800, 480);
    sheet->graphics().endFill();
    rt().stage().addChild(sheet);
    EXPECT_FALSE(canTap(ok));
    EXPECT_NONFATAL_FAILURE(tapOn(ok), "takes a tap nowhere");
    tapOnUnchecked(ok);  // lands on the sheet
    EXPECT_EQ(clicks, 1);
    rt().stage().removeChild(sheet.get());

    ok->visible = false;
    EXPECT_NONFATAL_FAILURE(tapOn("panel/ok_btn"), "no visible object named 'panel/ok_btn'");
    ok->visible = true;

    rt().platform().ads->init("k");
    rt().platform().ads->showRewardedVideo("Tap");
    ASSERT_TRUE(rt().videoPlaying());
    EXPECT_NONFATAL_FAILURE(tapOn(ok), "while a video takes every tap");
    EXPECT_EQ(clicks, 1);
}

TEST_F(TesterTest, KeepsThePostedRequestsRefusedOnesIncluded) {
    rt::HttpRequest a;
    a.url = "ftp://example.invalid/x";  // refused at once
    rt().http().post(a, [](const rt::HttpResponse&) {});
    rt::HttpRequest b;
    b.url = "http://127.0.0.1:1/y";
    b.fields = {{"k", "v"}};
    rt().http().post(b, [](const rt::HttpResponse&) {});
    EXPECT_EQ(requestUrls(), (std::vector<std::string>{a.url, b.url}));
    EXPECT_EQ(requests().back().fields, b.fields);
    rt().http().waitAll();
}

}  // namespace
