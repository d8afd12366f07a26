// The tutorial scenes of episode 0: each step's button answers at its stop, once; the cat's tap
// empties the scene at once and is the find; the fourth walks through a hint on a replica HUD.
#include <set>

#include "game/support/SceneFixture.h"
#include "localisation/Localise.h"
#include "screens/ClickText.h"

namespace scene_test {
namespace {

// The names whose taps the shell does not count.
const std::set<std::string> FREE = {"buy_hint_btn", "hint_btn", "pause_btn", "ad_btn",
                                    "close_btn",    "play_btn", "bg",        "hand"};

class TutorialScenesTest : public SceneTest {
protected:
    void SetUp() override {
        SceneTest::SetUp();
        ASSERT_TRUE(loadTexts());
        hud = rt::make<ClickText>();
        rt().stage().addChild(hud);
        gs->textField = hud.get();
        rt().stage().addEventListener(rt::Event::CLICK, nullptr, &tapped, [this](rt::Event& e) {
            auto* target = dynamic_cast<rt::DisplayObject*>(e.target());
            tapped.push_back(target ? target->name : "");
        });
    }
    void TearDown() override {
        gs->textField = nullptr;
        hud.reset();
        Localise::resetForTests();
        SceneTest::TearDown();
    }
    // The taps of the level that the shell counts.
    int cost() const {
        int n = 0;
        for (const auto& name : tapped) n += FREE.count(name) ? 0 : 1;
        return n;
    }
    std::string text(const std::string& path) {
        auto* t = at<rt::TextField>(path);
        return t ? t->text() : "<none>";
    }

    std::shared_ptr<ClickText> hud;
    std::vector<std::string> tapped;
};

struct Case {
    std::string id;
    std::vector<Step> toCat;
    std::string cat;
    int cost;
};

const std::vector<Case> CASES = {
    {"Tutorial_01", {}, "catBtn", 1},
    {"Tutorial_02", {ticks(14), tapStep("boxBtn"), ticks(21)}, "catBtn", 2},
    {"Tutorial_03", {tapStep("boxBtn"), ticks(25), tapStep("boxBtn"), ticks(21)}, "catBtn", 3},
    {"Tutorial_04",
     {tapStep("hint_btn"), tapStep("yes_btn"), tapStep("ok_btn"), tapStep("fanBtn"), ticks(2), tapStep("fanBtn2"),
      ticks(40)},  // the paper has fallen off the cat
     "fan/catBtn",
     5},
};

// Each step button answers at its stop and once; the cat's tap empties the scene before the
// meow and is one find; the walk costs what the tutorial teaches: 1, 2, 3 and 5 taps, 11 of 17.
TEST_F(TutorialScenesTest, EachStepAnswersOnceAndTheCatEmptiesTheScene) {
    int total = 0;
    for (const Case& c : CASES) {
        SCOPED_TRACE(c.id);
        meows = 0;
        childrenAtMeow = -1;
        tapped.clear();
        show(c.id);
        for (const Step& s : c.toCat) {
            if (s.kind == Step::TICKS) {
                frames(s.ticks);
                continue;
            }
            EXPECT_FALSE(clip("")->isPlaying()) << s.path << " is armed at a stop";
            const int frame = clip("")->currentFrame();
            tap(s.path);
            EXPECT_NE(clip("")->currentFrame(), frame) << s.path;
            const int after = clip("")->currentFrame();
            if (at(s.path) && s.path != "boxBtn") click(s.path);  // used: answers no more
            EXPECT_EQ(clip("")->currentFrame(), after) << "a second tap on " << s.path;
        }
        EXPECT_FALSE(clip("")->isPlaying());
        EXPECT_EQ(meows, 0);
        const int finds = catFinds();
        expectCatTakesTaps(at(c.cat), c.id);
        tap(c.cat);
        EXPECT_EQ(meows, 1);
        EXPECT_EQ(catFinds(), finds + 1);
        EXPECT_EQ(childrenAtMeow, 0) << "the scene is emptied before the meow";
        EXPECT_EQ(scene->numChildren(), 0);
        EXPECT_EQ(cost(), c.cost);
        total += cost();
        frames(100);
        EXPECT_EQ(meows, 1);
        rt().advance(2000);
    }
    EXPECT_EQ(total, 11);
}

TEST_F(TutorialScenesTest, TheBoxesAnswerOnlyAtTheirStops) {
    show("Tutorial_02");
    EXPECT_TRUE(clip("")->isPlaying());
    frames(10);
    click("boxBtn");
    EXPECT_EQ(clip("")->currentFrame(), 11) << "the box answered before its stop";
    frames(4);
    EXPECT_EQ(clip("")->currentFrame(), 15);
    tap("boxBtn");
    EXPECT_EQ(clip("")->currentFrame(), 16);
    click("catBtn");
    EXPECT_EQ(meows, 0) << "the cat answered before frame 37";

    show("Tutorial_03");
    tap("boxBtn");
    EXPECT_EQ(clip("")->currentFrame(), 3) << "the first box tap plays from frame 3";
    frames(5);
    click("boxBtn");
    EXPECT_EQ(clip("")->currentFrame(), 8);
    frames(20);
    EXPECT_EQ(clip("")->currentFrame(), 28);
    tap("boxBtn");
    EXPECT_EQ(clip("")->currentFrame(), 29);
}

TEST_F(TutorialScenesTest, TheTextsAreTheLanguagesOwn) {
    for (const char* id : {"59", "60", "61", "62", "68", "69", "220"})
        EXPECT_TRUE(Localise::findText(id).has_value()) << "no text " << id;
    show("Tutorial_01");
    EXPECT_EQ(text("txt"), Localise::getText("59"));
    show("Tutorial_02");
    EXPECT_EQ(text("txt1"), Localise::getText("60"));
    EXPECT_EQ(text("txt2"), Localise::getText("61"));
    frames(14);
    tap("boxBtn");
    frames(21);
    EXPECT_EQ(text("txt2"), Localise::getText("62"));
    show("Tutorial_04");
    EXPECT_EQ(text("txt1"), Localise::getText("220"));
    tap("hint_btn");
    tap("yes_btn");
    EXPECT_EQ(text("txt4"), Localise::getText("68"));
    EXPECT_EQ(text("txt5"), Localise::getText("69"));
    EXPECT_EQ(gs->hintCount(), 0) << "the walkthrough spends no hint";
}

// The replica HUD: the HUD stays hidden through the first three steps, even when a game begin
// asks for it, and the replica's taps text follows the taps left; from the fan step on the HUD
// shows. The replica's pause button stays armed.
TEST_F(TutorialScenesTest, Tutorial04ShowsTheHudOnlyFromTheFanStep) {
    gs->clickCount = 9;
    hud->visible = true;
    show("Tutorial_04");
    EXPECT_FALSE(hud->visible);
    EXPECT_FALSE(gs->hudNeededWhenGameResumed);
    EXPECT_EQ(text("clicksCount"), "9");
    gs->clickCount = 8;
    frames(1);
    EXPECT_EQ(text("clicksCount"), "8");
    tap("pause_btn");
    tap("pause_btn");
    EXPECT_TRUE(at("pause_btn")->hasEventListener(rt::Event::CLICK));
    EXPECT_TRUE(live("hint_btn"));
    tap("hint_btn");
    EXPECT_EQ(clip("")->currentFrame(), 2);
    gs->clickCount = 7;
    frames(1);
    EXPECT_EQ(text("clicksCount"), "7");
    tap("yes_btn");
    EXPECT_EQ(clip("")->currentFrame(), 3);
    EXPECT_FALSE(hud->visible);
    EXPECT_FALSE(gs->hudNeededWhenGameResumed);
    EXPECT_FALSE(at("fan")) << "the fan's cat is there only on frame 10";
    tap("ok_btn");
    EXPECT_EQ(clip("")->currentFrame(), 4);
    EXPECT_FALSE(scene->hasEventListener(rt::Event::ENTER_FRAME)) << "the copying stops at OK";
    EXPECT_TRUE(gs->hudNeededWhenGameResumed);
    EXPECT_TRUE(hud->visible);
    tap("fanBtn");
    frames(2);
    EXPECT_EQ(clip("")->currentFrame(), 7);
    tap("fanBtn2");
    frames(2);
    EXPECT_EQ(clip("")->currentFrame(), 10);
    EXPECT_TRUE(at("fan/catBtn")->hasEventListener(rt::Event::CLICK));
    frames(20);  // the paper falls off the cat
    EXPECT_TRUE(live("fan/catBtn"));
}

// The fan clip reports its cat once, also while it still plays, and rests on frame 102.
TEST_F(TutorialScenesTest, TheFanClipReportsItsCatOnce) {
    auto fan = std::dynamic_pointer_cast<rt::MovieClip>(rt::ClassRegistry::get().create("tut_FanSidePaperFall_2713"));
    ASSERT_TRUE(fan);
    rt().stage().addChild(fan);
    int reports = 0;
    fan->addEventListener("catFound", nullptr, &reports, [&reports](rt::Event&) { ++reports; });
    frames(50);
    EXPECT_TRUE(fan->isPlaying());
    auto* cat = fan->getChildByName("catBtn");
    EXPECT_TRUE(tapOn(cat));
    EXPECT_TRUE(tapOn(cat));
    EXPECT_EQ(reports, 1);
    frames(100);
    EXPECT_EQ(fan->currentFrame(), 102);
    EXPECT_FALSE(fan->isPlaying());
}

}  // namespace
}  // namespace scene_test
