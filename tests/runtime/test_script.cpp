#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <sstream>

#include "runtime/Render.h"
#include "runtime/Runtime.h"
#include "runtime/Script.h"
#include "runtime/sample_art.h"
#include "support/TestRuntime.h"

namespace {

class ScriptTest : public testing_rt::RuntimeTest {
protected:
    void SetUp() override {
        RuntimeTest::SetUp();
        runner = std::make_unique<rt::ScriptRunner>(*runtime, out);
        art(kSampleArt);
        auto root = rt::make<rt::MovieClip>("T_Root");
        root->name = "root";
        rt().stage().addChild(root);
        auto* ok = root->findPath("panel/ok_btn");
        ok->addEventListener(rt::Event::CLICK, nullptr, this, [this](rt::Event&) { ++okTaps; });
    }
    bool run(const std::string& line) {
        error.clear();
        return runner->run(line, error);
    }
    std::ostringstream out;
    std::unique_ptr<rt::ScriptRunner> runner;
    std::string error;
    int okTaps = 0;
};

TEST_F(ScriptTest, ASessionTapsByNameWaitsDumpsAndTakesAScreenshot) {
    auto png = std::filesystem::temp_directory_path() / "catgame-script-test.png";
    std::filesystem::remove(png);
    for (const char* line : {"# a comment", "", "wait 1600", "tap-on panel/ok_btn", "tap 400 275 # inline",
                             "dump -"}) {
        ASSERT_TRUE(run(line)) << line << ": " << error;
    }
    EXPECT_EQ(okTaps, 2);
    EXPECT_EQ(rt().scheduler().now(), 1600);
    auto tree = nlohmann::json::parse(out.str());
    EXPECT_EQ(tree["class"], "Stage");
    auto& root = tree["children"][0];
    EXPECT_EQ(root["name"], "root");
    EXPECT_EQ(root["class"], "T_Root");
    EXPECT_EQ(root["totalFrames"], 1);
    auto& panel = root["children"][1];
    EXPECT_EQ(panel["name"], "panel");
    EXPECT_EQ(panel["x"], 300);
    EXPECT_EQ(panel["children"][2]["text"], "Hello");

    ASSERT_TRUE(run("screenshot " + png.string())) << error;
    EXPECT_GT(std::filesystem::file_size(png), 100u);
    std::filesystem::remove(png);
}

TEST_F(ScriptTest, BadLinesAreRefusedWithAReason) {
    struct Case { const char* line; const char* why; };
    for (auto c : {Case{"jump 3", "unknown command 'jump'"}, Case{"wait soon", "wait needs"},
                   Case{"tap 10", "tap needs X and Y"}, Case{"tap-on nobody", "no visible object named 'nobody'"},
                   Case{"back now", "unexpected 'now'"}, Case{"wait -5", "wait needs"}}) {
        EXPECT_FALSE(run(c.line)) << c.line;
        EXPECT_NE(error.find(c.why), std::string::npos) << c.line << " -> " << error;
    }
    rt().stage().findPath("root/panel")->visible = false;
    EXPECT_FALSE(run("tap-on ok_btn"));  // hidden with its parent
    EXPECT_TRUE(run("quit"));
    EXPECT_TRUE(runner->quit());
}

}  // namespace

// The dump written by hand is the JSON library's text of the same tree, to the byte.
TEST(DumpTextTest, SameTextAsTheJsonOfTheTree) {
    rt::Runtime runtime(testing_rt::testOptions());
    auto& stage = runtime.stage();
    const double places[] = {0, -0.0, 1, -12.5, 0.1, 1.0 / 3, 123456789012345.0, 1e15, 1e16, 2.5e-5, 0.00012,
                             -7e-300, 1e300, NAN, INFINITY};
    auto clip = rt::make<rt::MovieClip>();
    clip->name = "holder \"quoted\" \\ tab\t nl\n \x01";
    stage.addChild(clip);
    for (double v : places) {
        auto s = std::make_shared<rt::Shape>();
        s->x = v;
        s->y = -v;
        s->visible = v > 0;
        clip->addChild(s);
    }
    auto tf = std::make_shared<rt::TextField>();
    tf->setText("Grüße, 猫 \u00e9");
    tf->name = "label";
    clip->addChild(tf);
    clip->addChild(std::make_shared<rt::Sprite>());
    EXPECT_EQ(rt::dumpText(stage), rt::dumpTree(stage).dump());
}
