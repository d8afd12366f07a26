// The choice puzzles inside the running game: CatPuzzle04 goes straight on to the next level,
// the others through the find's transition; every tap is counted.
#include "game/support/InPlayFixture.h"
#include "screens/ClickText.h"

namespace choice_test {
namespace {

class ChoiceInPlayTest : public core_test::InPlayTest {
protected:
    // Falls back to the object's own className when no registered class is found, and to an empty
    // string when there is no scene, so the level checks fail with a readable mismatch.
    std::string levelShown() const {
        rt::ClassId cls = rt::classOfObject(scene());
        return cls ? cls->name : (scene() ? scene()->className() : "");
    }
};

TEST_F(ChoiceInPlayTest, CatPuzzle04ShowsTheNextLevelAtOnceAndKeepsTheHintIconLit) {
    play({"CatPuzzle04", "core_TestLevel"}, 20);
    ASSERT_EQ(levelShown(), "CatPuzzle04");
    ASSERT_TRUE(game().textField && game().textField->hint_icon);
    const rt::MovieClip* puzzle = scene();
    // Each round has to outlast the failure: 26 ticks bring the clip to its end and 510 ms pass
    // the 500 ms wait, after which falseBtn can be tapped again.
    for (int i = 0; i < 5; ++i) {  // five wrong answers light the hint icon
        tapScene("falseBtn");
        ticks(26);
        advance(510);
    }
    EXPECT_EQ(game().textField->hint_icon->currentFrame(), 2);
    tapScene("trueBtn");
    ticks(30);
    tapScene("movFrame3/catBtn");
    EXPECT_NE(scene(), puzzle) << "the next level did not follow at once";
    EXPECT_EQ(game().transitionHolder ? game().transitionHolder->numChildren() : 0, 0) << "a transition played";
    EXPECT_FALSE(game().catFoundThisLevel);
    EXPECT_EQ(game().textField->hint_icon->currentFrame(), 2) << "the hint icon was put out";
    // clickCount runs down from the 20 given to play(): five wrong answers, trueBtn and the cat
    // make 7 taps, and 20 - 7 = 13.
    EXPECT_EQ(game().clickCount, 13);
    EXPECT_EQ(hudText("episode"), "2/2");
}

TEST_F(ChoiceInPlayTest, AFoundPuzzleCatLeadsThroughTheTransition) {
    play({"CatPuzzle06", "core_TestLevel"}, 20);
    ASSERT_EQ(levelShown(), "CatPuzzle06");
    const rt::MovieClip* puzzle = scene();
    // The ball can be tapped again while the cart rolls, so no wait is needed between these taps,
    // and each still counts.
    for (int i = 0; i < 5; ++i) tapScene("movFrame2/ballBtn");
    ticks(40);
    tapScene("movFrame1/boxBtn");
    tapScene("movFrame1/boxFrame3/catBtn");
    EXPECT_TRUE(game().catFoundThisLevel);
    // The find empties the scene at once, but the same scene object stays until the transition has
    // run.
    EXPECT_EQ(scene()->numChildren(), 0);
    EXPECT_EQ(game().textField->hint_icon->currentFrame(), 1) << "the find puts the hint icon out";
    EXPECT_EQ(scene(), puzzle);
    advance(1700);
    EXPECT_NE(scene(), puzzle);
    EXPECT_EQ(hudText("episode"), "2/2");
    EXPECT_EQ(game().clickCount, 13);
}

}  // namespace
}  // namespace choice_test
