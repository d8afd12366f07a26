// The choice puzzles inside the running game: CatPuzzle04 goes straight on to the next level,
// the others through the find's transition; every tap is counted.
#include "comms/GameSingletonConfig.h"
#include "display/ContentLoader.h"
#include "game/core/CoreFixture.h"
#include "screens/ClickText.h"
#include "screens/GameScreen.h"

namespace choice_test {
namespace {

// Runs choice puzzles as levels of the running game and checks how finding the cat leads on.
// play() starts an episode made of the given levels, tapScene() taps parts of the level now shown,
// and ticks() lets its clips run. CatPuzzle04 moves to the next level without reporting a find,
// while CatPuzzle06 reports one and stays until the transition is through. Both take their taps
// from the episode's budget.
class ChoiceInPlayTest : public core_test::CoreTest {
protected:
    void SetUp() override {
        CoreTest::SetUp();
        startApp();
    }
    void play(const std::vector<std::string>& levels, int taps) {
        std::string xml = "<episodes><episode id=\"0\" langid=\"58\" icon=\"MenuItem_1\" taps=\"" +
                          std::to_string(taps) + "\" name=\"E\">";
        for (const auto& l : levels) xml += "<level id=\"" + l + "\"/>";
        // A second episode, so that the one under test is not the last.
        xml += "</episode><episode id=\"1\" langid=\"36\" icon=\"MenuItem_1\" taps=\"9\" name=\"F\">"
               "<level id=\"core_TestLevel\"/></episode></episodes>";
        EpisodesFile f = parseEpisodesXml(xml);
        ASSERT_TRUE(f.ok()) << f.error;
        game().configureEpisodes(f);
        game().startFromEpisode(0);
        advance(20);
    }
    rt::MovieClip* scene() const {
        auto* gameScreen = dynamic_cast<GameScreen*>(screen());
        if (!gameScreen || !gameScreen->contentLoader) return nullptr;
        return dynamic_cast<rt::MovieClip*>(gameScreen->contentLoader->content());
    }
    void tapScene(const std::string& path) {
        ASSERT_TRUE(scene());
        auto* obj = scene()->findPath(path);
        ASSERT_TRUE(obj) << path;
        tapOn(obj);
    }
    // The registered class name is preferred; the clip's own className() serves when there is
    // none, and no scene gives an empty name.
    std::string levelShown() const {
        rt::ClassId cls = rt::classOfObject(scene());
        return cls ? cls->name : (scene() ? scene()->className() : "");
    }
    // Milliseconds for n frames at 24 a second. The division rounds down, so 1 is added: 26 frames
    // take 1083.3 ms and get 1084.
    void ticks(int n) { advance(n * 1000 / 24 + 1); }
};

TEST_F(ChoiceInPlayTest, CatPuzzle04ShowsTheNextLevelAtOnceAndKeepsTheHintIconLit) {
    play({"CatPuzzle04", "core_TestLevel"}, 20);
    ASSERT_EQ(levelShown(), "CatPuzzle04");
    ASSERT_TRUE(game().textField && game().textField->hint_icon);
    const rt::MovieClip* puzzle = scene();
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
    // Seven taps went: five wrong answers, the right one and the cat, so 20 - 7 = 13.
    EXPECT_EQ(game().clickCount, 13);
    EXPECT_EQ(hudText("episode"), "2/2");
}

TEST_F(ChoiceInPlayTest, AFoundPuzzleCatLeadsThroughTheTransition) {
    play({"CatPuzzle06", "core_TestLevel"}, 20);
    ASSERT_EQ(levelShown(), "CatPuzzle06");
    const rt::MovieClip* puzzle = scene();
    for (int i = 0; i < 5; ++i) tapScene("movFrame2/ballBtn");
    ticks(40);
    tapScene("movFrame1/boxBtn");
    tapScene("movFrame1/boxFrame3/catBtn");
    EXPECT_TRUE(game().catFoundThisLevel);
    // The find empties the puzzle at once, but the clip itself stays the scene until the
    // transition is through.
    EXPECT_EQ(scene()->numChildren(), 0);
    EXPECT_EQ(game().textField->hint_icon->currentFrame(), 1) << "the find puts the hint icon out";
    EXPECT_EQ(scene(), puzzle);
    advance(1700);
    EXPECT_NE(scene(), puzzle);
    EXPECT_EQ(hudText("episode"), "2/2");
    // Five taps on the ball, one on the box and one on the cat: 20 - 7 = 13.
    EXPECT_EQ(game().clickCount, 13);
}

}  // namespace
}  // namespace choice_test
