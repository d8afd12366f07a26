// The peek scenes: the cat can be caught only while its window is open; the loop stops at the
// find and when the scene leaves the stage.
#include "game/support/PeekFixture.h"
#include "levels/peek/PeekScene.h"
#include "runtime/Tween.h"

namespace peek_test {
namespace {

// One blinking scene and the numbers its loop is held to. The clip's frame is read at clip, the
// cat's button sits at btn, and liveAtStart says whether that button takes taps before the first
// opening. An opening shows a drawn frame from openFrom to openTo for openMs, then the clip goes
// to shut. Level7, for example, is on frame 5 at 1000 ms, on frame 1 at 1500 ms and on frame 2 at
// 2500 ms.
struct BlinkCase {
    std::string id, clip, btn;
    bool liveAtStart;
    int shut, openFrom, openTo, openMs;
};
// Level40 has the same number for shut and openFrom, so on frame 26 only the button tells an open
// window from a shut one.
const std::vector<BlinkCase> BLINKS = {
    {"Level7", "level7", "level7/eyeBtn", false, 1, 2, 5, 500},
    {"Level25", "level", "level/kittyBtn", false, 19, 20, 30, 700},
    {"Level40", "level", "level/kittyBtn", true, 26, 26, 32, 700},
};

class PeekScenesTest : public PeekTest {
protected:
    // Gives the tests pendingLoopTimers(). The result is null when the scene shown is not a
    // PeekScene.
    PeekScene* peekScene() { return dynamic_cast<PeekScene*>(scene.get()); }
};

TEST_F(PeekScenesTest, BlinkingScenesOpenAWindowOnTheCatAndTheTapInItIsOneFind) {
    for (const BlinkCase& c : BLINKS) {
        SCOPED_TRACE(c.id);
        meows = 0;
        int finds = catFinds();
        show(c.id);
        ASSERT_TRUE(scene);
        EXPECT_EQ(live(c.btn), c.liveAtStart);
        script({{c.openTo, c.openFrom, c.openTo}, {c.openFrom, c.openFrom, c.openTo}});
        rt().advance(999);
        EXPECT_EQ(live(c.btn), c.liveAtStart) << "opened before the first second";
        rt().advance(1);
        EXPECT_EQ(frameOf(c.clip), c.openTo);
        EXPECT_TRUE(live(c.btn));
        rt().advance(c.openMs);
        EXPECT_EQ(frameOf(c.clip), c.shut);
        EXPECT_FALSE(shown(c.btn));
        EXPECT_FALSE(live(c.btn)) << "a hidden button takes no taps";
        rt().advance(1000);
        EXPECT_EQ(frameOf(c.clip), c.openFrom);  // Level40: the shut frame, its button shown all the same
        ASSERT_TRUE(live(c.btn));
        expectCatTakesTaps(at(c.btn), c.id);
        tap(c.btn);
        EXPECT_EQ(meows, 1);
        EXPECT_EQ(catFinds(), finds + 1);
        EXPECT_EQ(peekScene()->pendingLoopTimers(), 0);
        click(c.btn);
        EXPECT_EQ(meows, 1) << "a second tap found the cat again";
        expectClearedAfter1600(*scene);
    }
}

// This is the case with liveAtStart set: the tap at 300 ms comes well before the first opening at
// 1000 ms and still counts.
TEST_F(PeekScenesTest, Level40CanBeCaughtInTheFirstSecond) {
    show("Level40");
    rt().advance(300);
    tap("level/kittyBtn");
    EXPECT_EQ(meows, 1);
    script({{32, 26, 32}});
    rt().advance(1500);
    EXPECT_EQ(frameOf("level"), 26) << "the loop went on after the find";  // the art's own rest
}

TEST_F(PeekScenesTest, Level9BellOpensTheDoorOnTheCatForARandomMoment) {
    show("Level9");
    EXPECT_FALSE(shown("level9/kittyBtn"));
    frames(30);
    EXPECT_EQ(frameOf("level9"), 29) << "the door does not rest shut";
    // The bell draws how many milliseconds the door stays open, here 300 out of 100 to 500.
    script({{300, 100, 500}});
    tap("ringBtn");
    EXPECT_FALSE(live("level9/kittyBtn"));
    // The tap puts the door on frame 30 and five ticks bring it to 35, where the cat can first be
    // tapped.
    frames(5);
    EXPECT_EQ(frameOf("level9"), 35);
    ASSERT_TRUE(live("level9/kittyBtn"));
    // The 300 ms are measured from the door's frame 35: after 299 the cat is still there, and one
    // more shuts the door.
    rt().advance(299);
    EXPECT_TRUE(live("level9/kittyBtn"));
    rt().advance(1);
    EXPECT_EQ(frameOf("level9"), 29);
    EXPECT_FALSE(live("level9/kittyBtn"));
    EXPECT_EQ(meows, 0);

    // Rung twice: the first opening's close timer still shuts the door after the find.
    script({{500, 100, 500}, {100, 100, 500}});
    tap("ringBtn");
    frames(5);
    rt().advance(100);
    tap("ringBtn");
    EXPECT_EQ(frameOf("level9"), 30) << "the bell does not replay the opening";
    frames(5);
    ASSERT_TRUE(live("level9/kittyBtn"));
    expectCatTakesTaps(at("level9/kittyBtn"), "Level9");
    tap("level9/kittyBtn");
    EXPECT_EQ(meows, 1);
    EXPECT_EQ(catFinds(), 1);
    EXPECT_FALSE(live("ringBtn"));
    EXPECT_FALSE(live("level9/kittyBtn"));
    EXPECT_EQ(frameOf("level9"), 35);
    rt().advance(500);
    EXPECT_EQ(frameOf("level9"), 29) << "the earlier close timer did not shut the door";
    // With the 500 ms just passed this makes 1600 ms since the find, when the children are
    // cleared.
    rt().advance(1100);
    EXPECT_EQ(scene->numChildren(), 0);
}

TEST_F(PeekScenesTest, Level10CatNeverRestsAndStopsWhereItIsAtTheFind) {
    // Draws come in pairs, x before y, one pair for each move: first to 700, 400, then to 100, 80.
    // They are scripted before show() because the first move starts with the scene.
    script({{700, 62, 730}, {400, 69, 411}, {100, 62, 730}, {80, 69, 411}});
    show("Level10");
    auto* kitty = at("kitty");
    ASSERT_TRUE(kitty);
    rt().advance(1000);
    // The cat never rests at a target, so the place is checked with a slack of 1.
    EXPECT_NEAR(kitty->x, 700, 1);
    EXPECT_NEAR(kitty->y, 400, 1);
    // Half of the second move's 1000 ms has passed, so x must lie strictly between 700 and 100.
    rt().advance(500);
    EXPECT_GT(kitty->x, 100) << "the next move did not take a second";
    EXPECT_LT(kitty->x, 700);
    expectCatTakesTaps(kitty, "Level10");
    tap("kitty");
    EXPECT_EQ(meows, 1);
    // The cat is caught in mid-move, so its resting place is read here rather than written as a
    // number.
    double x = kitty->x, y = kitty->y;
    rt().advance(2000);
    EXPECT_EQ(kitty->x, x);
    EXPECT_EQ(kitty->y, y);
    EXPECT_GT(scene->numChildren(), 0) << "Level10 clears nothing";
    click("kitty");
    EXPECT_EQ(meows, 1);
}

TEST_F(PeekScenesTest, Level27EyesJumpEverySecondAfterHalfASecond) {
    show("Level27");
    auto* eyes = at("eyes");
    ASSERT_TRUE(eyes);
    double x0 = eyes->x;
    // One pair of x and y serves each jump: 82, 400 at 500 ms and 718, 74 at 1500 ms. Unlike
    // Level10's cat, the eyes are at the new place at once, so exact values are compared.
    script({{82, 82, 718}, {400, 74, 400}, {718, 82, 718}, {74, 74, 400}});
    rt().advance(499);
    EXPECT_EQ(eyes->x, x0);
    rt().advance(1);
    EXPECT_EQ(eyes->x, 82);
    EXPECT_EQ(eyes->y, 400);
    rt().advance(1000);
    EXPECT_EQ(eyes->x, 718);
    EXPECT_EQ(eyes->y, 74);
    expectCatTakesTaps(eyes, "Level27");
    tap("eyes");
    EXPECT_EQ(meows, 1);
    rt().advance(3000);
    EXPECT_EQ(eyes->x, 718) << "the eyes jumped after the find";
    EXPECT_GT(scene->numChildren(), 0) << "Level27 clears nothing";
}

TEST_F(PeekScenesTest, Level30CatCountsOnlyFromActivateKittyAndChannelsJump) {
    show("Level30");
    frames(31);  // the screen's frame 32: the scene is not yet listening, and no cat shows
    EXPECT_FALSE(at("level/kitty")) << "the cat shows before the scene listens to it";
    script({{42, 39, 45}, {42, 39, 45}});
    frames(6);
    EXPECT_EQ(frameOf("level"), 42);
    rt().advance(1100);
    EXPECT_EQ(frameOf("level"), 42) << "a drawn frame may be the one shown";
    // The walking cat takes taps on frames 1 to 18 of its loop only.
    while (live("level/kitty/kittyBtn")) frames(1);
    EXPECT_GE(frameOf("level/kitty"), 19);
    for (int i = 0; i < 240 && !live("level/kitty/kittyBtn"); ++i) frames(1);
    EXPECT_EQ(frameOf("level/kitty"), 1);
    expectCatTakesTaps(at("level/kitty/kittyBtn"), "Level30");
    tap("level/kitty/kittyBtn");
    EXPECT_EQ(meows, 1);
    EXPECT_EQ(catFinds(), 1);
    int frame = frameOf("level");
    rt().advance(3000);
    EXPECT_EQ(frameOf("level"), frame);
    EXPECT_GT(scene->numChildren(), 0) << "Level30 clears nothing";
}

TEST_F(PeekScenesTest, Level37JumpsEvery900MsAndClearsAfterTheFind) {
    show("Level37");
    script({{4, 1, 6}, {6, 1, 6}});
    rt().advance(900);
    EXPECT_EQ(frameOf("level"), 4);
    rt().advance(900);
    EXPECT_EQ(frameOf("level"), 6);
    // The walk may be in its untappable stretch when the second jump has been checked, so the tap
    // waits for the button, for 240 ticks at most.
    for (int i = 0; i < 240 && !live("level/kitty/kittyBtn"); ++i) frames(1);
    expectCatTakesTaps(at("level/kitty/kittyBtn"), "Level37");
    tap("level/kitty/kittyBtn");
    EXPECT_EQ(meows, 1);
    rt().advance(900);
    EXPECT_EQ(frameOf("level"), 6) << "the frames jumped after the find";
    // 900 ms and 700 ms add up to the 1600 ms between the find and the clearing.
    rt().advance(700);
    EXPECT_EQ(scene->numChildren(), 0);
}

TEST_F(PeekScenesTest, LeavingTheStageStopsEveryLoopAtOnce) {
    for (const std::string id :
         {"Level7", "Level9", "Level10", "Level25", "Level27", "Level30", "Level37", "Level40"}) {
        SCOPED_TRACE(id);
        show(id);
        if (id == "Level9") {
            frames(30);
            tap("ringBtn");
            frames(5);
        }
        frames(40);  // Level30 reaches its channels
        rt().advance(1000);
        ASSERT_TRUE(peekScene());
        std::shared_ptr<rt::MovieClip> keep = scene;
        leave();
        EXPECT_EQ(peekScene()->pendingLoopTimers(), 0);
        rt::DisplayObject* moving = id == "Level10" ? at("kitty") : id == "Level27" ? at("eyes") : nullptr;
        double x = moving ? moving->x : 0;
        int frame = id == "Level7" ? frameOf("level7") : id == "Level9" ? frameOf("level9") : frameOf("level");
        rt().advance(3000);
        if (moving) {
            EXPECT_EQ(moving->x, x);
        }
        if (id != "Level10" && id != "Level27" && id != "Level9") {
            EXPECT_EQ(id == "Level7" ? frameOf("level7") : frameOf("level"), frame);
        }
        EXPECT_EQ(meows, 0);
    }
}

}  // namespace
}  // namespace peek_test
