#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <sstream>

#include "runtime/Render.h"
#include "runtime/Runtime.h"
#include "runtime/Script.h"
#include "runtime/sample_art.h"
#include "support/RuntimeFixture.h"

namespace {

class ScriptTest : public SampleStageTest {
protected:
    void SetUp() override {
        SampleStageTest::SetUp();
        runner = std::make_unique<rt::ScriptRunner>(*runtime, out);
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
    for (const char* line : {"# a comment", "", "wait 1600", "tap-on panel/ok_btn", "tap 400 275 # inline", "dump -"}) {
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
    struct Case {
        const char* line;
        const char* why;
    };
    for (auto c : {Case{"jump 3", "unknown command 'jump'"}, Case{"wait soon", "wait needs"},
                   Case{"tap 10", "tap needs X and Y"}, Case{"tap-on nobody", "no visible object named 'nobody'"},
                   Case{"back now", "unexpected 'now'"}, Case{"wait -5", "wait needs"},
                   Case{"drag 1 2 3", "drag needs X1 Y1 X2 Y2"}, Case{"drag 1 2 3 x", "drag needs X1 Y1 X2 Y2"},
                   Case{"drag 1 2 3 4 soon", "drag's MS must be"}, Case{"drag 1 2 3 4 -1", "drag's MS must be"},
                   Case{"drag 1 2 3 4 1e9", "drag's MS must be"}, Case{"drag 1 2 nan 4", "finite"},
                   Case{"drag 1 2 3 4 100 7", "unexpected '7'"}}) {
        EXPECT_FALSE(run(c.line)) << c.line;
        EXPECT_NE(error.find(c.why), std::string::npos) << c.line << " -> " << error;
    }
    rt().stage().findPath("root/panel")->visible = false;
    EXPECT_FALSE(run("tap-on ok_btn"));  // hidden with its parent
    EXPECT_TRUE(run("quit"));
    EXPECT_TRUE(runner->quit());
}

// The panel follows the finger while pressed; every move is noted with the clock's time.
TEST_F(ScriptTest, DragPressesMovesOverTheGivenTimeAndReleases) {
    // The panel starts at 300,200 and is pressed at 310,210, 10 in from its origin both ways. The
    // drag keeps that offset, so a release at 410,310 leaves the panel at 400,300.
    auto* panel = dynamic_cast<rt::MovieClip*>(rt().stage().findPath("root/panel"));
    ASSERT_TRUE(panel);
    std::vector<std::int64_t> movedAt;
    int ups = 0, okTapsBefore = okTaps;
    panel->addEventListener(rt::Event::MOUSE_DOWN, nullptr, this, [panel](rt::Event&) { panel->startDrag(); });
    panel->addEventListener(rt::Event::MOUSE_MOVE, nullptr, this,
                            [&](rt::Event&) { movedAt.push_back(rt().scheduler().now()); });
    panel->addEventListener(rt::Event::MOUSE_UP, nullptr, this, [&, panel](rt::Event&) {
        ++ups;
        panel->stopDrag();
    });
    ASSERT_TRUE(run("drag 310 210 410 310 500")) << error;  // pressed on the panel's own art
    EXPECT_EQ(panel->x, 400);
    EXPECT_EQ(panel->y, 300);
    EXPECT_EQ(rt().scheduler().now(), 500);
    // Twelve whole frames end at 12 * 41 = 492 ms, and the thirteenth move comes at 500, the end
    // of the drag.
    ASSERT_EQ(movedAt.size(), 13u);  // one move per frame of 41 ms
    EXPECT_GT(movedAt.front(), 0);
    EXPECT_EQ(movedAt.back(), 500);
    EXPECT_EQ(ups, 1);
    // The press landed on the panel away from the button, so the drag must not count as a click on
    // it.
    EXPECT_EQ(okTaps, okTapsBefore);

    movedAt.clear();
    ASSERT_TRUE(run("drag 410 310 410 250")) << error;  // the default time
    EXPECT_EQ(panel->y, 240);
    EXPECT_EQ(rt().scheduler().now(), 500 + rt::ScriptRunner::DRAG_MS);
    // Starts where the last drag let go, so the press lands on the panel again; moving 10 to the
    // right takes its x from 400 to 410.
    ASSERT_TRUE(run("drag 410 250 420 250 0")) << error;  // no time: one move
    EXPECT_EQ(panel->x, 410);
    EXPECT_EQ(ups, 3);
}

// A table whose middle lies between its legs, and a box hidden under a cover.
TEST_F(ScriptTest, TapOnTapsWhereTheObjectItselfTakesTheTap) {
    auto* root = dynamic_cast<rt::MovieClip*>(rt().stage().findPath("root"));
    auto table = rt::make<rt::Sprite>();
    table->name = "table";
    table->x = 40;
    table->y = 40;
    auto part = [&](double x, double y, double w, double h) {
        auto s = rt::make<rt::Shape>();
        s->graphics().beginFill(0x886644);
        s->graphics().drawRect(x, y, w, h);
        table->addChild(s);
    };
    part(0, 0, 200, 20);   // the top
    part(0, 20, 20, 100);  // the legs
    part(180, 20, 20, 100);
    root->addChild(table);
    auto box = rt::make<rt::Sprite>();
    box->name = "box";
    box->graphics().beginFill(0xFF0000);
    box->graphics().drawRect(600, 40, 50, 50);
    root->addChild(box);
    auto cover = rt::make<rt::Sprite>();
    cover->graphics().beginFill(0x000000);
    cover->graphics().drawRect(590, 30, 80, 80);
    root->addChild(cover);

    std::vector<std::string> hit;
    rt().stage().addEventListener(rt::Event::CLICK, nullptr, this, [&](rt::Event& e) {
        auto* t = dynamic_cast<rt::DisplayObject*>(e.target());
        hit.push_back(t && t->parent() == table.get() ? "table" : t ? t->name : "?");
    });
    ASSERT_TRUE(run("tap-on table")) << error;
    ASSERT_EQ(hit.size(), 1u);
    EXPECT_EQ(hit[0], "table");
    auto p = rt().stage().tapPoint(*table);
    ASSERT_TRUE(p);
    EXPECT_LT(p->y, 60) << "on the top, over the middle";
    EXPECT_NEAR(p->x, 140, 10);

    EXPECT_FALSE(run("tap-on box"));
    EXPECT_NE(error.find("'box' takes a tap nowhere"), std::string::npos) << error;
    EXPECT_EQ(hit.size(), 1u) << "nothing tapped";
    cover->x = 40;  // half uncovered: tapped on its free half
    ASSERT_TRUE(run("tap-on box")) << error;
    EXPECT_EQ(hit.back(), "box");
    ASSERT_TRUE(run("tap-on panel/ok_btn")) << error;  // its middle takes the tap, as before
    EXPECT_EQ(hit.back(), "ok_btn");
}

}  // namespace

TEST(ScriptScreenTest, ScreenGoesThroughTheProgramsHookAndItsRefusalIsTheLinesError) {
    rt::Runtime runtime(testsupport::testOptions());
    std::ostringstream out;
    rt::ScriptRunner runner(runtime, out);
    std::string error;
    EXPECT_FALSE(runner.run("screen HomeScreen", error));
    EXPECT_EQ(error, "this program shows no screens by name");
    std::vector<std::string> asked;
    runner.showScreen = [&](const std::string& cls, std::string& why) {
        asked.push_back(cls);
        if (cls == "HomeScreen") return true;
        why = "no screen class named '" + cls + "'";
        return false;
    };
    EXPECT_TRUE(runner.run("screen HomeScreen # shown", error)) << error;
    EXPECT_FALSE(runner.run("screen Nope", error));
    EXPECT_EQ(error, "no screen class named 'Nope'");
    for (const char* bad : {"screen", "screen A B"}) {
        error.clear();
        EXPECT_FALSE(runner.run(bad, error)) << bad;
        EXPECT_FALSE(error.empty());
    }
    EXPECT_EQ(asked, (std::vector<std::string>{"HomeScreen", "Nope"}));
}

// The dump written by hand is the JSON library's text of the same tree, to the byte.
TEST(DumpTextTest, SameTextAsTheJsonOfTheTree) {
    rt::Runtime runtime(testsupport::testOptions());
    auto& stage = runtime.stage();
    const double places[] = {0,    -0.0,   1,       -12.5,   0.1,   1.0 / 3, 123456789012345.0, 1e15,
                             1e16, 2.5e-5, 0.00012, -7e-300, 1e300, NAN,     INFINITY};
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
