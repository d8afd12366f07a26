// The pick scenes (a row of mirrors or doors, one hides the cat) and the dice scene.
#include "game/support/PeekFixture.h"
#include "game/support/SceneTables.h"

namespace peek_test {
namespace {

// A pick scene's clips are named stem plus a number from 1 to count, as mirror_1 to mirror_5. With
// breaksOthers set, picking the cat also sends the untouched clips to frame 2; otherwise they stay
// on frame 1.
struct PickCase {
    std::string id, stem;
    int count;
    bool breaksOthers;
};
// The scenes whose find runs 1000 ms after the pick and whose wrong picks are spent.
const std::vector<PickCase> DELAYED = {
    {"Level50", "mirror_", 5, true},
    {"Level64", "d_", 4, false},
    {"Level65", "d_", 5, false},
};

class PickScenesTest : public PeekTest {
protected:
    // Clip numbers start at 1, like the draw for the cat's place, so a drawn number names its clip
    // directly.
    std::string clipName(const PickCase& c, int n) const { return c.stem + std::to_string(n); }
};

TEST_F(PickScenesTest, DelayedScenesShowTheCatAtThePickAndFindItASecondLater) {
    for (const PickCase& c : DELAYED) {
        // The cat is put behind the first and the last clip, so both ends of the draw's range must
        // lead to a real clip.
        for (int cat : {1, c.count}) {
            SCOPED_TRACE(c.id + " cat " + std::to_string(cat));
            meows = 0;
            int finds = catFinds();
            // The cat's place is scripted ahead of show(), so it is settled before the first tap.
            script({{cat, 1, c.count}});
            show(c.id);
            // Takes the lowest number that is not the cat's: 2 when the cat is behind 1, otherwise
            // 1.
            int wrong = cat == 1 ? 2 : 1;
            tap(clipName(c, wrong));
            // In these scenes frame 2 is the wrong pick's picture and frame 3 the cat's.
            EXPECT_EQ(frameOf(clipName(c, wrong)), 2);
            EXPECT_FALSE(live(clipName(c, wrong))) << "a wrong clip answers a second tap";
            expectCatTakesTaps(at(clipName(c, cat)), c.id);
            tap(clipName(c, cat));
            EXPECT_EQ(frameOf(clipName(c, cat)), 3);
            // Once the cat is picked no clip may answer, although the find is still a second away;
            // otherwise another pick could come in between. With five mirrors, the cat at 5 and
            // the wrong pick at 1, mirrors 2 to 4 are the untouched ones checked for breaking.
            for (int n = 1; n <= c.count; ++n) {
                EXPECT_FALSE(live(clipName(c, n))) << n;
                if (n != cat && n != wrong) {
                    EXPECT_EQ(frameOf(clipName(c, n)), c.breaksOthers ? 2 : 1) << n;
                }
            }
            EXPECT_EQ(meows, 0) << "the find did not wait";
            rt().advance(999);
            EXPECT_EQ(meows, 0);
            rt().advance(1);
            EXPECT_EQ(meows, 1);
            EXPECT_EQ(catFinds(), finds + 1);
            // The clearing counts from the find and not from the pick, so it comes 2600 ms after
            // the tap.
            rt().advance(1600);
            EXPECT_EQ(scene->numChildren(), 0);
            // Waits on after the clearing to show that the delayed find runs only once.
            rt().advance(2000);
            EXPECT_EQ(meows, 1);
        }
    }
}

// No wrong mirror is tapped beforehand, so all four others must be broken by the cat's pick
// itself.
TEST_F(PickScenesTest, Level50CatsMirrorFirstBreaksAllFourOthers) {
    script({{3, 1, 5}});
    show("Level50");
    tap("mirror_3");
    for (int n : {1, 2, 4, 5}) EXPECT_EQ(frameOf("mirror_" + std::to_string(n)), 2) << n;
    EXPECT_EQ(frameOf("mirror_3"), 3);
}

TEST_F(PickScenesTest, Level59WrongDoorsCloseAgainAndCanBeReopened) {
    script({{8, 1, 8}});
    show("Level59");
    // d_1 to d_4 are drawers (shut at their clip's frame 20), d_5 to d_8 cabinets (frame 10).
    for (auto [door, closeTicks] : std::vector<std::pair<std::string, int>>{{"d_2", 19}, {"d_6", 9}}) {
        SCOPED_TRACE(door);
        tap(door);
        EXPECT_EQ(frameOf(door), 2);
        EXPECT_TRUE(live(door));
        tap(door);  // open: it stays open
        EXPECT_EQ(frameOf(door), 2);
        // The door's inner clip starts on frame 1, so a drawer reaches its shutting frame 20 after
        // 19 ticks and a cabinet its frame 10 after 9. One tick earlier the door must still be
        // open.
        frames(closeTicks - 1);
        EXPECT_EQ(frameOf(door), 2);
        frames(1);
        EXPECT_EQ(frameOf(door), 1) << "the wrong door did not close itself";
        tap(door);
        EXPECT_EQ(frameOf(door), 2) << "a closed wrong door cannot be opened again";
    }
    EXPECT_EQ(meows, 0);
    expectCatTakesTaps(at("d_8"), "Level59");
    tap("d_8");
    EXPECT_EQ(frameOf("d_8"), 3);
    // No time passes between the tap and this check: unlike the delayed scenes, Level59 finds the
    // cat at once.
    EXPECT_EQ(meows, 1) << "the find did not run at the tap";
    for (int n = 1; n <= 8; ++n) EXPECT_FALSE(live("d_" + std::to_string(n))) << n;
    click("d_8");
    EXPECT_EQ(meows, 1);
    rt().advance(1600);
    EXPECT_EQ(scene->numChildren(), 0);
}

// The find comes with the tap on the drawer, while the drawer's own cat button appears only later
// in its animation. Tapping that button must report the cat without making a second find.
TEST_F(PickScenesTest, Level59DrawerWithTheCatShowsItsCatButton) {
    script({{1, 1, 8}});
    show("Level59");
    click("d_1");
    EXPECT_EQ(meows, 1);
    const std::string btn = "d_1/drawer/kittyBtn";
    // Twelve ticks bring the drawer clip from frame 1 to 13, one short of the frame with the
    // button.
    frames(12);
    EXPECT_FALSE(live(btn));
    frames(1);  // the drawer clip's frame 14
    ASSERT_TRUE(live(btn));
    int reports = 0;
    // The drawer's event is counted apart from meows, which is already 1 and could not show
    // whether the button reported anything.
    at("d_1/drawer")->addEventListener("kittyFound", scene.get(), &reports, [&reports](rt::Event&) { ++reports; });
    click(btn);
    click(btn);
    EXPECT_EQ(reports, 1) << "the drawer reports its cat once at most";
    EXPECT_EQ(meows, 1);
}

// No draw is scripted, since the place is fixed. Here the cat's door opens on frame 2 like a wrong
// one, so the frame does not tell them apart; the find does.
TEST_F(PickScenesTest, Level63CatIsAlwaysBehindTheFirstDoor) {
    show("Level63");
    tap("d_4");
    tap("d_6");
    EXPECT_EQ(frameOf("d_4"), 2);
    EXPECT_FALSE(live("d_4"));
    EXPECT_EQ(meows, 0);
    expectCatTakesTaps(at("d_1"), "Level63");
    tap("d_1");
    EXPECT_EQ(frameOf("d_1"), 2);
    EXPECT_EQ(meows, 1);
    for (int n = 1; n <= 6; ++n) EXPECT_FALSE(live("d_" + std::to_string(n))) << n;
    rt().advance(1600);
    EXPECT_EQ(scene->numChildren(), 0);
}

// A copy of the shipped data folder with one more pick row and its art: three doors of the
// shipped door clip under a stem of their own.
const char* const LEVEL90_ART = R"({"symbols": {"Level90": {"frames": 1, "stops": "all", "children": [
    {"symbol": "pk_Door", "name": "box_1", "x": 150, "y": 250},
    {"symbol": "pk_Door", "name": "box_2", "x": 400, "y": 250},
    {"symbol": "pk_Door", "name": "box_3", "x": 650, "y": 250}]}}})";

class NewPickRow : public PickScenesTest {
protected:
    rt::RuntimeOptions options() override {
        return scene_test::copyDataWithRow(PickScenesTest::options(), data, "pick",
                                           {{"id", "Level90"}, {"stem", "box_"}, {"count", 3}, {"delayed", true}},
                                           "scenes-pick2.json", LEVEL90_ART);
    }
    testsupport::TempDir data;
};

TEST_F(NewPickRow, IsAClassWithSoundArtAndPlaysToTheFind) {
    rt::ClassId cls = scene_test::expectRowClass(rt(), "Level90", 3);
    ASSERT_TRUE(cls);

    script({{2, 1, 3}});
    show("Level90");
    EXPECT_EQ(rt::classOfObject(scene.get()), cls);
    tap("box_3");
    EXPECT_EQ(frameOf("box_3"), 2);
    EXPECT_FALSE(live("box_3"));
    tap("box_2");
    EXPECT_EQ(frameOf("box_2"), 3);
    rt().advance(1000);
    EXPECT_EQ(meows, 1);
    EXPECT_EQ(catFinds(), 1);
    EXPECT_TRUE(gs->catFoundThisLevel);
}

// ---- Level38 ------------------------------------------------------------------------------

class DiceSceneTest : public PeekTest {
protected:
    // Rolls once: the dice ends 44 ticks after the tap, on the scripted face.
    void roll(int face) {
        // The script is set before the tap so that this roll takes the given face. The 44 ticks
        // bring the dice from frame 2, where the tap puts it, to its resting frame 46.
        script({{face, 1, 6}});
        tap("diceBtn");
        frames(44);
    }
};

TEST_F(DiceSceneTest, TapsDuringARollDoNothingAndAWrongFaceRollsAgain) {
    show("Level38");
    script({{4, 1, 6}});
    tap("diceBtn");
    frames(10);
    tap("diceBtn");  // during the roll
    // Ten ticks after frame 2 make 12; a restarted roll would be back on frame 2.
    EXPECT_EQ(frameOf("dice"), 12) << "the roll restarted";
    frames(34);
    EXPECT_EQ(frameOf("dice"), 46);
    EXPECT_EQ(frameOf("dice/dice"), 4);
    EXPECT_TRUE(live("diceBtn"));
    roll(4);  // the same face again still reports it
    EXPECT_EQ(frameOf("dice/dice"), 4);
    EXPECT_TRUE(live("diceBtn"));
    EXPECT_EQ(meows, 0);
}

TEST_F(DiceSceneTest, TheSixthRollShowsTheCatWhateverTheDraws) {
    show("Level38");
    // The five rolls show 2, 3, 4, 5 and 6, so none of them can bring the cat's face, 1.
    for (int i = 0; i < 5; ++i) roll(2 + i % 5);
    EXPECT_EQ(meows, 0);
    // The sixth draw asks for 5, yet the dice must show 1: the count of rolls overrides the draw.
    script({{5, 1, 6}});
    tap("diceBtn");
    frames(44);
    EXPECT_EQ(frameOf("dice/dice"), 1);
    // The cat is seen on the dice but caught through diceBtn, so both are handed to the check.
    expectCatTakesTaps(at("dice"), "Level38", at("diceBtn"));
    tap("diceBtn");
    EXPECT_EQ(meows, 1) << "the button did not catch the cat";
    EXPECT_EQ(catFinds(), 1);
    EXPECT_FALSE(live("diceBtn"));
    // The same button rolls and catches. A roll would have sent the dice back to frame 2, so frame
    // 46 shows that this tap only caught.
    EXPECT_EQ(frameOf("dice"), 46) << "the catch rolled the dice";
    rt().advance(1600);
    EXPECT_EQ(scene->numChildren(), 0);
}

TEST_F(DiceSceneTest, TheCatsFaceOnTheFirstRollIsCaughtByTheNextTap) {
    show("Level38");
    roll(1);  // the face clip is shown anew on face 1: it reports all the same
    EXPECT_EQ(frameOf("dice/dice"), 1);
    tap("diceBtn");
    EXPECT_EQ(meows, 1);
    click("diceBtn");
    EXPECT_EQ(meows, 1);
}

}  // namespace
}  // namespace peek_test
