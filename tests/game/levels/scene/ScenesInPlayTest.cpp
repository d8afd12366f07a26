// The scenes inside the running game: the shell's tap counter, the taps-finished path and the
// pause overlay around them.
#include "game/support/InPlayFixture.h"
#include "screens/ClickText.h"
#include "screens/GamePause.h"

namespace scene_test {
namespace {

class ScenesInPlayTest : public core_test::InPlayTest {
protected:
    rt::DisplayObject* popup() const { return shell()->getChildByName("no_taps_iap"); }
};

// The scene empties itself inside the cat's tap; the shell still counts that tap.
TEST_F(ScenesInPlayTest, ACatTapThatEmptiesTheSceneIsStillCounted) {
    for (const char* id : {"Level26", "Tutorial_01"}) {
        SCOPED_TRACE(id);
        play({id, "core_TestLevel"}, 10);
        tapScene(std::string(id) == "Level26" ? "level/kittyBtn" : "catBtn");
        EXPECT_EQ(scene()->numChildren(), 0);
        EXPECT_EQ(game().clickCount, 9);
        EXPECT_TRUE(game().catFoundThisLevel);
        advance(1700);
        EXPECT_EQ(hudText("episode"), "2/2");
    }
}

// Level14's winning tap marks the cat found at once: when it spends the last tap, the
// taps-finished popup waits until the next level is shown (1700 ms) instead of coming at once.
TEST_F(ScenesInPlayTest, Level14WinningTapOnTheLastTapDefersThePopup) {
    play({"Level14", "core_TestLevel"}, 5);
    const int rests[] = {27, 48, 67, 89};
    int from = 1;
    for (int rest : rests) {
        tapScene("frameBtn");
        ticks(rest - from);
        from = rest;
    }
    EXPECT_EQ(game().clickCount, 1);
    tapScene("frameBtn");  // the fifth: the winning tap, and the last one
    EXPECT_EQ(game().clickCount, 0);
    EXPECT_EQ(popup(), nullptr) << "the popup came at once";
    // The clip reports on the next frame; the next level follows 1600 ms after that report,
    // the popup 1700 ms after the tap.
    advance(1690);
    EXPECT_EQ(hudText("episode"), "2/2");
    EXPECT_EQ(popup(), nullptr);
    advance(10);
    EXPECT_NE(popup(), nullptr);
}

// In the fourth tutorial the replica's buttons cost nothing, and pausing from the replica
// keeps the HUD hidden on resume until the fan step.
TEST_F(ScenesInPlayTest, Tutorial04ReplicaPausesAndKeepsTheHudHidden) {
    play({"Tutorial_04"}, 17);
    ASSERT_TRUE(scene());
    EXPECT_FALSE(game().textField->visible);
    tapScene("pause_btn");
    ASSERT_TRUE(shell()->gamePause && shell()->gamePause->onStage()) << "no pause overlay";
    tapOn(shell()->gamePause->findPath("playBtn"));
    advance(50);
    EXPECT_FALSE(game().textField->visible) << "the resume showed the HUD before the fan step";
    tapScene("hint_btn");
    EXPECT_EQ(game().clickCount, 17) << "the replica's hint and pause buttons are free";
    tapScene("yes_btn");
    tapScene("ok_btn");
    EXPECT_EQ(game().clickCount, 15);
    EXPECT_TRUE(game().textField->visible);
}

}  // namespace
}  // namespace scene_test
