// The older episode-complete screen, shown the one way it can be: by the script's screen step.
#include "clips/episode/EpisodeCards.h"
#include "game/support/MoreFixture.h"
#include "levels/EpisodeInfo.h"
#include "screens/EpisodeComplete.h"
#include "shell/ScriptScreens.h"

namespace more_test {
namespace {

// Plays into an episode, shows the older completion screen by name through the script's screen
// step and checks what it displays and unlocks. The parameterised test follows one card from its
// intro to the start of the next episode, so the frame counts in its cases must match the card
// clips. The other tests cover the back key and the names that the screen step refuses.
class OlderEpisodeCompleteTest : public MoreTest {
protected:
    // Plays into the episode, then shows the screen as the script does.
    EpisodeComplete* showAfter(int episode) {
        // The episode must be running first, as the screen takes the next episode from the current
        // one. The cast returns null when another screen is up, so callers check the result.
        game().startFromEpisode(episode);
        advance(20);
        std::string error;
        EXPECT_TRUE(showScreenForScript("EpisodeComplete", error)) << error;
        return dynamic_cast<EpisodeComplete*>(screen());
    }
};

// `episode` is the zero-based one just finished, `card` the class expected for the one after it,
// and `armFrame` the frame on which that card stops and its button starts to answer.
struct CardCase {
    int episode;
    const char* card;
    int armFrame;
};
// The test framework finds this by argument lookup, so it has to stay in the namespace of
// `CardCase`. Without it, failures would print the struct as raw bytes.
void PrintTo(const CardCase& c, std::ostream* os) { *os << "after episode " << c.episode << " (" << c.card << ")"; }

class OlderEpisodeCardTest : public OlderEpisodeCompleteTest, public ::testing::WithParamInterface<CardCase> {};

TEST_P(OlderEpisodeCardTest, ShowsTheNextEpisodesFrameAndCardWhoseButtonAnswersAfterItsIntro) {
    const CardCase& c = GetParam();
    // The round brackets matter: they make sixteen ones, where braces would make the two values 16
    // and 1.
    startWith(std::vector<int>(16, 1));
    EpisodeComplete* ec = showAfter(c.episode);
    ASSERT_NE(ec, nullptr);
    // After episode 4 the screen stands on frame 5 and its text names 'E5'. The next episode has
    // to be unlocked both in memory and in the store, or the unlock would be lost on a restart.
    EXPECT_EQ(ec->currentFrame(), c.episode + 1);
    EXPECT_FALSE(ec->isPlaying());
    EXPECT_DOUBLE_EQ(ec->x, 337);
    EXPECT_DOUBLE_EQ(ec->y, 176);
    EXPECT_EQ(ec->complete_text->text(), "YOU'VE UNLOCKED EP. \n'E" + std::to_string(c.episode + 1) + "'");
    EXPECT_FALSE(game().getEpisodeData()[c.episode + 1].locked);
    EXPECT_FALSE(storedLocked(c.episode + 1));
    ASSERT_NE(ec->mc, nullptr);
    EXPECT_EQ(ec->mc->className(), c.card);

    // Before the intro ends the card's button does nothing.
    advance(framesMs(c.armFrame - 3));
    EXPECT_FALSE(ec->mc->armed());
    tapOn(ec->mc->btn2);
    EXPECT_EQ(screenName(), "EpisodeComplete");
    EXPECT_EQ(game().currentEpisode(), c.episode);

    advance(framesMs(4));
    EXPECT_EQ(ec->mc->currentFrame(), c.armFrame);
    EXPECT_FALSE(ec->mc->isPlaying());
    tapOn(ec->mc->btn2);
    EXPECT_EQ(game().currentEpisode(), c.episode + 1);
    EXPECT_EQ(screenName(), "GameScreen");
    EXPECT_NE(level(), nullptr);
}

INSTANTIATE_TEST_SUITE_P(Cards, OlderEpisodeCardTest,
                         ::testing::Values(CardCase{1, "Episode_01_243", Episode_01_243::ARM_FRAME},
                                           CardCase{4, "Episode_03_284", Episode_03_284::ARM_FRAME},
                                           CardCase{12, "Episode_11_409", Episode_11_409::ARM_FRAME}),
                         [](const ::testing::TestParamInfo<CardCase>& i) {
                             // The suffix may hold only letters, digits and underscores, so it is
                             // built from the episode number, as in "AfterEpisode4", and not from
                             // the printed text.
                             return "AfterEpisode" + std::to_string(i.param.episode);
                         });

TEST_F(OlderEpisodeCompleteTest, BackKeyDoesNothingThere) {
    startWith({1, 1, 1});
    ASSERT_NE(showAfter(1), nullptr);
    runtime->back();
    EXPECT_EQ(screenName(), "EpisodeComplete");
}

TEST_F(OlderEpisodeCompleteTest, ScriptScreenStepRefusesWhatIsNotAScreen) {
    std::string error;
    // While the EULA is up, even a proper name is refused, and the message must give the EULA as
    // the reason. Accepting it and waiting 5100 ms brings up the home screen.
    startApp(false, false);  // the EULA is still up: no screen host yet
    EXPECT_FALSE(showScreenForScript("CatNDogRain", error));
    EXPECT_NE(error.find("EULA"), std::string::npos) << error;
    tapPath("eula_mc/accept");
    advance(5100);
    for (const char* name : {"Nope", "Level13", "ClickText", ""}) {
        // The message is cleared so that one left by the round before cannot count. The refused
        // names, the empty one included, must also leave the home screen showing.
        error.clear();
        EXPECT_FALSE(showScreenForScript(name, error)) << name;
        EXPECT_EQ(error, std::string("no screen class named '") + name + "'");
    }
    EXPECT_EQ(screenName(), "HomeScreen");
}

}  // namespace
}  // namespace more_test
