// The trigger scenes: the trigger plays the clip, the clip's report arms the cat button, the
// cat's tap is the find, and the scene clears as its row says.
#include "game/support/SceneFixture.h"
#include "levels/trigger/TriggerScene.h"

namespace scene_test {
namespace {

enum class Clear { AFTER_1600, NOW, NEVER };

struct Case {
    std::string id;
    std::vector<Step> toReport;  // the last step is the tick on which the clip reports
    std::string cat;
    Clear clear;
};

// From the trigger to the report: the clip plays from frame 2 (Level24: 4), so it reports
// (report frame - start frame) ticks later.
const std::vector<Case> CASES = {
    {"Level4", {tapStep("birdBtn"), ticks(81)}, "kittyBtn", Clear::AFTER_1600},
    {"Level13", {tapStep("bottelBtn"), ticks(97)}, "kittyBtn", Clear::NEVER},
    {"Level16", {tapStep("hornBtn"), ticks(22)}, "level/kittyBtn", Clear::NEVER},
    {"Level17", {tapStep("clockBtn"), ticks(32)}, "kittyBtn", Clear::NEVER},
    {"Level19", {tapStep("ratBtn"), ticks(91)}, "kittyBtn", Clear::AFTER_1600},
    {"Level20", {tapStep("woolBtn"), ticks(106)}, "level/kittyBtn", Clear::AFTER_1600},
    {"Level21", {tapStep("childBtn"), ticks(44)}, "level/kittyBtn", Clear::AFTER_1600},
    {"Level22", {tapStep("windowBtn"), ticks(21)}, "level/kittyBtn", Clear::AFTER_1600},
    {"Level23", {tapStep("radioBtn"), ticks(14)}, "level/kittyBtn", Clear::AFTER_1600},
    {"Level24", {tapStep("doorBtn"), ticks(38)}, "kittyBtn", Clear::AFTER_1600},
    {"Level28", {tapStep("level/trapBtn"), ticks(52)}, "level/kittyBtn", Clear::NEVER},
    {"Level31",
     {tapStep("level/flowerBtn"), ticks(89), tapStep("level/girlKitty"), ticks(50)},
     "level/kittyBtn",
     Clear::NEVER},
    {"Level32", {tapStep("windowBtn"), ticks(53)}, "kittyBtn", Clear::NEVER},
    {"Level33", {tapStep("fanBtn"), ticks(42)}, "kittyBtn", Clear::NEVER},
    {"Level34", {tapStep("windowBtn"), ticks(17), tapStep("mirrorBtn"), ticks(46)}, "kittyBtn", Clear::NEVER},
    {"Level41", {tapStep("bottleBtn"), ticks(69)}, "kittyBtn", Clear::AFTER_1600},
    {"Level60", {tapStep("btn"), ticks(79)}, "kittyBtn", Clear::AFTER_1600},
    {"Level61", {tapStep("switchBtn"), ticks(42)}, "kittyBtn", Clear::AFTER_1600},
    {"Level62", {tapStep("switchBtn"), ticks(66)}, "kittyBtn", Clear::AFTER_1600},
    {"Level66", {tapStep("stickBtn"), ticks(83)}, "kittyBtn", Clear::NOW},
};

class TriggerScenesTest : public SceneTest {
protected:
    void run(const std::vector<Step>& steps) {
        for (const Step& s : steps) {
            if (s.kind == Step::TAP) tap(s.path);
            else frames(s.ticks);
        }
    }
    // Plays the case up to the tick before the report.
    void toJustBeforeReport(const Case& c) {
        std::vector<Step> steps = c.toReport;
        steps.back().ticks -= 1;
        run(steps);
    }
};

TEST_F(TriggerScenesTest, TheTableHoldsEveryTriggerScene) {
    std::vector<std::string> ids;
    for (const Case& c : CASES) ids.push_back(c.id);
    EXPECT_EQ(ids, triggerScenes.ids());
}

TEST_F(TriggerScenesTest, TheCatIsLiveFromTheReportOnAndItsTapIsOneFindWithTheRowsClearing) {
    for (const Case& c : CASES) {
        SCOPED_TRACE(c.id);
        meows = 0;
        childrenAtMeow = -1;
        sceneChildrenAtNextLevel = -1;
        show(c.id);
        ASSERT_TRUE(scene);
        EXPECT_FALSE(live(c.cat)) << "the cat answers before the trigger";
        toJustBeforeReport(c);
        EXPECT_FALSE(live(c.cat)) << "the cat answers before the report";
        EXPECT_EQ(meows, 0);
        frames(1);
        ASSERT_TRUE(live(c.cat)) << "the report did not arm the cat";

        const int before = catFinds();
        expectCatTakesTaps(at(c.cat), c.id);
        tap(c.cat);
        EXPECT_EQ(meows, 1);
        EXPECT_EQ(catFinds(), before + 1);
        const int children = scene->numChildren();
        switch (c.clear) {
        case Clear::NOW:
            EXPECT_EQ(childrenAtMeow, 0) << "cleared before the meow";
            EXPECT_EQ(children, 0);
            break;
        case Clear::AFTER_1600:
            EXPECT_GT(children, 0);
            expectClearedAfter1600(*scene);
            EXPECT_EQ(sceneChildrenAtNextLevel, 0) << "the clearing comes before the next level";
            break;
        case Clear::NEVER:
            EXPECT_GT(children, 0);
            rt().advance(1600);
            EXPECT_EQ(scene->numChildren(), children);
            break;
        }
        // Nothing of the scene leads to a second find.
        if (at(c.cat)) click(c.cat);
        frames(200);
        EXPECT_EQ(meows, 1);
        EXPECT_EQ(catFinds(), before + 1);
        rt().advance(2000);
    }
}

// The scene clip rests on frame 1 until its trigger plays it from its start frame.
TEST_F(TriggerScenesTest, TheClipRestsUntilTheTriggerPlaysIt) {
    struct Start {
        std::string id, trigger, clip;
        int from;
    };
    for (const Start& s : std::vector<Start>{{"Level13", "bottelBtn", "level", 2},
                                             {"Level24", "doorBtn", "level", 4},
                                             {"Level4", "birdBtn", "level4", 2}}) {
        SCOPED_TRACE(s.id);
        show(s.id);
        frames(30);
        EXPECT_EQ(clip(s.clip)->currentFrame(), 1);
        tap(s.trigger);
        EXPECT_EQ(clip(s.clip)->currentFrame(), s.from);
        EXPECT_TRUE(clip(s.clip)->isPlaying());
    }
}

TEST_F(TriggerScenesTest, OneShotTriggersAnswerOnceAndSomeHideThemselves) {
    struct Shot {
        std::string id, trigger;
        bool hides;
    };
    for (const Shot& s : std::vector<Shot>{{"Level13", "bottelBtn", false},
                                           {"Level21", "childBtn", true},
                                           {"Level41", "bottleBtn", true},
                                           {"Level61", "switchBtn", true},
                                           {"Level66", "stickBtn", false}}) {
        SCOPED_TRACE(s.id);
        show(s.id);
        tap(s.trigger);
        EXPECT_EQ(at(s.trigger)->visible, !s.hides);
        frames(5);
        const int frame = clip()->currentFrame();
        click(s.trigger);
        EXPECT_EQ(clip()->currentFrame(), frame) << "a second trigger tap restarted the clip";
    }
}

// Level4 and Level17: the trigger plays the clip again while the cat shows; the cat stays
// visible and live, and a later report leaves one registration.
TEST_F(TriggerScenesTest, RepeatableTriggersReplayTheClipWithTheCatStillLive) {
    struct Rep {
        std::string id, trigger, clip;
        int report;
    };
    for (const Rep& r : std::vector<Rep>{{"Level4", "birdBtn", "level4", 83}, {"Level17", "clockBtn", "level", 34}}) {
        SCOPED_TRACE(r.id);
        meows = 0;
        show(r.id);
        EXPECT_FALSE(at("kittyBtn")->visible);
        tap(r.trigger);
        frames(r.report - 2);
        ASSERT_TRUE(live("kittyBtn"));
        tap(r.trigger);
        EXPECT_EQ(clip(r.clip)->currentFrame(), 2);
        EXPECT_TRUE(at("kittyBtn")->visible);
        EXPECT_TRUE(live("kittyBtn"));
        frames(r.report - 2);  // the clip reports again
        tap("kittyBtn");
        EXPECT_EQ(meows, 1);
        rt().advance(2000);
    }
}

// Level16: the horn answers only at rest; the cat is live from frame 24 to 74 of each cycle.
TEST_F(TriggerScenesTest, Level16HornCyclesTheCatInAndOut) {
    show("Level16");
    tap("hornBtn");
    frames(10);
    click("hornBtn");  // while the clip plays
    EXPECT_EQ(clip()->currentFrame(), 12);
    frames(12);  // frame 24: the report
    EXPECT_TRUE(live("level/kittyBtn"));
    frames(51);  // frame 75: lost
    EXPECT_EQ(clip()->currentFrame(), 75);
    EXPECT_FALSE(at("level/kittyBtn")->hasEventListener(rt::Event::CLICK));
    click("level/kittyBtn");
    EXPECT_EQ(meows, 0);
    frames(2);  // back at rest
    EXPECT_EQ(clip()->currentFrame(), 1);
    EXPECT_FALSE(clip()->isPlaying());
    tap("hornBtn");
    EXPECT_EQ(clip()->currentFrame(), 2);
    frames(22);
    tap("level/kittyBtn");
    EXPECT_EQ(meows, 1);
}

// Level23: the radio answers once per pass; "kittyLost" disarms the cat and re-arms the radio.
TEST_F(TriggerScenesTest, Level23RadioAnswersAgainOnlyAfterTheCatIsLost) {
    show("Level23");
    tap("radioBtn");
    frames(5);
    click("radioBtn");
    EXPECT_EQ(clip()->currentFrame(), 7) << "a radio tap during the animation restarted it";
    frames(9);  // frame 16
    EXPECT_TRUE(live("level/kittyBtn"));
    frames(35);  // frame 51: lost, at rest again
    EXPECT_EQ(clip()->currentFrame(), 1);
    EXPECT_FALSE(at("level/kittyBtn")->hasEventListener(rt::Event::CLICK));
    tap("radioBtn");
    EXPECT_EQ(clip()->currentFrame(), 2);
    frames(14);
    tap("level/kittyBtn");
    EXPECT_EQ(meows, 1);
}

// Level28: every trap run reports; the cat stays armed at rest (behind the shut door), and many
// runs give one find.
TEST_F(TriggerScenesTest, Level28TrapRunsKeepTheCatArmedUntilTheFind) {
    show("Level28");
    for (int run = 0; run < 3; ++run) {
        tap("level/trapBtn");
        EXPECT_EQ(clip()->currentFrame(), 2);
        frames(83);  // frame 85: back at rest
        EXPECT_EQ(clip()->currentFrame(), 1);
    }
    EXPECT_TRUE(at("level/kittyBtn")->hasEventListener(rt::Event::CLICK));
    EXPECT_EQ(catPixels(at("level/kittyBtn")).visible, 0) << "the door is not shut on the cat at rest";
    tap("level/trapBtn");
    frames(52);  // frame 54: the door open
    expectCatTakesTaps(at("level/kittyBtn"), "Level28 with its door open");
    tap("level/kittyBtn");
    click("level/kittyBtn");
    EXPECT_EQ(meows, 1);
    EXPECT_EQ(catFinds(), 1);
}

// Level33: the light only switches the lamp; the fan switches the fan and plays the clip. The
// light stays armed after the find.
TEST_F(TriggerScenesTest, Level33LightAloneNeverArmsTheCat) {
    show("Level33");
    tap("lightBtn");
    EXPECT_EQ(clip()->child<rt::MovieClip>("lamp")->currentFrame(), 2);
    EXPECT_EQ(clip()->currentFrame(), 1);
    frames(60);
    EXPECT_FALSE(live("kittyBtn"));
    tap("fanBtn");
    EXPECT_EQ(clip()->child<rt::MovieClip>("fan")->currentFrame(), 2);
    frames(42);
    tap("kittyBtn");
    EXPECT_EQ(meows, 1);

    // Light never tapped in a new scene: it still answers after the find.
    meows = 0;
    show("Level33");
    tap("fanBtn");
    frames(42);
    tap("kittyBtn");
    EXPECT_EQ(meows, 1);
    tap("lightBtn");
    EXPECT_EQ(clip()->child<rt::MovieClip>("lamp")->currentFrame(), 2);
}

// Level34: the mirror is dead until the clip reports "activateMirror", then answers once.
TEST_F(TriggerScenesTest, Level34MirrorAnswersOnceAfterTheWindowOpened) {
    show("Level34");
    click("mirrorBtn");
    EXPECT_EQ(clip()->currentFrame(), 1);
    tap("windowBtn");
    frames(16);
    click("mirrorBtn");
    EXPECT_EQ(clip()->currentFrame(), 18) << "the mirror answered before activateMirror";
    frames(1);  // frame 19: rest, activateMirror
    EXPECT_FALSE(clip()->isPlaying());
    tap("mirrorBtn");
    EXPECT_EQ(clip()->currentFrame(), clip()->frameOfLabel("flipMirror"));
    frames(10);
    const int frame = clip()->currentFrame();
    click("mirrorBtn");
    EXPECT_EQ(clip()->currentFrame(), frame);
}

TEST_F(TriggerScenesTest, Level19And21WriteTheirTraces) {
    show("Level21");
    tap("childBtn");
    frames(44);
    tap("level/kittyBtn");
    EXPECT_TRUE(rt::Log::get().contains("===child Clicked==="));
    EXPECT_TRUE(rt::Log::get().contains("===Kitty Event ==="));
    EXPECT_TRUE(rt::Log::get().contains("===Kitty Clicked==="));
    show("Level19");
    tap("ratBtn");
    frames(91);
    EXPECT_TRUE(rt::Log::get().contains("====Kitty Found==="));
}

}  // namespace
}  // namespace scene_test
