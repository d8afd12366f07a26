// The episode-complete screen and the end screen, reached by playing episodes to their end.
#include "clips/more/EndScreenNew_198.h"
#include "clips/ui/LabelClips.h"
#include "display/ContentLoader.h"
#include "events/GameEvent.h"
#include "game/support/MoreFixture.h"
#include "levels/EpisodeInfo.h"
#include "screens/ClickText.h"
#include "screens/EndScreen.h"
#include "screens/GamePause.h"
#include "screens/NewEpisodeComplete.h"

namespace more_test {
namespace {

// Plays episodes to their end and checks the two screens that can follow: the episode-complete
// screen, whose one button continues to the next episode, and the end screen after the last
// episode, with its menu and restart buttons. A test gives startWith the number of levels in each
// episode, lets playEpisode finish one, and then asks the shell for the inner screen. Both screens
// run as timelines, so a test advances to the frame that brings the controls before it taps. Time
// passes only through advance and its helpers, which makes the frame and millisecond checks
// repeatable.
class EpisodeEndTest : public MoreTest {};

// One way of finishing an episode. The first flags steer the run, with episode counted from 0 and
// replay meaning that the same episode was finished once before. The last two are expectations:
// whether the rating panel opens and whether the missed-toy label shows.
struct FinishCase {
    const char* name;
    int episode;
    bool toyFound;
    bool replay;
    bool rating;
    bool toyLabel;
};
// GoogleTest finds this by argument-dependent lookup and prints the case name in failure messages
// instead of the raw bytes of the struct.
void PrintTo(const FinishCase& c, std::ostream* os) { *os << c.name; }

class EpisodeFinishTest : public MoreTest, public ::testing::WithParamInterface<FinishCase> {};

TEST_P(EpisodeFinishTest, OpensTheNextRatesAfterTheThirdAndTellsOfAMissedToy) {
    const FinishCase& c = GetParam();
    // Five episodes of one level each: one tap on the cat ends any of them, and even episode 2 has
    // a successor whose lock can be read at c.episode + 1.
    startWith({1, 1, 1, 1, 1});
    // The first finish of a replay opens the rating panel too. It has to be closed here, or its
    // being visible after the second finish would prove nothing.
    if (c.replay) {
        playEpisode(c.episode);
        ASSERT_EQ(innerName(), "NewEpisodeComplete");
        tapPath("rate_exit/exit");
        ASSERT_FALSE(shell()->rate_exit->visible);
    }
    // Drops the events of a first run, so that the single SHOW_EXIT expected for ThirdReplayed
    // belongs to the second finish.
    seen.clear();
    game().startFromEpisode(c.episode);
    advance(20);
    // The toy has to be reported while the level still runs, before the tap on the cat ends it.
    if (c.toyFound) game().toyFound();
    tapCat();
    advance(1700);
    ASSERT_EQ(innerName(), "NewEpisodeComplete");
    auto* nec = innerAs<NewEpisodeComplete>();
    // The unlocking must reach both the episode data in memory and the stored state, which a later
    // start reads.
    EXPECT_FALSE(game().getEpisodeData()[c.episode + 1].locked);
    EXPECT_FALSE(storedLocked(c.episode + 1));
    EXPECT_EQ(count(GameSingleton::SHOW_EXIT), c.rating ? 1 : 0);
    // The rating panel and the content loader take turns: exactly one of them is visible in every
    // case.
    EXPECT_EQ(shell()->rate_exit->visible, c.rating);
    EXPECT_EQ(shell()->contentLoader->visible, !c.rating);
    // The label is hidden at first even when a toy was missed. Only the controls frame may reveal
    // it, so it is read on both sides of that frame.
    EXPECT_FALSE(nec->toy_not_found->visible);
    advanceToFrame(nec, NewEpisodeComplete::CONTROLS_FRAME);
    EXPECT_EQ(nec->toy_not_found->visible, c.toyLabel) << nec->toyCollected.value_or("none");
    EXPECT_EQ(nec->toy_not_found->txt()->text(), Localise::getText("216"));
}

// Only episode 2 opens the rating panel here, and it does so on a replay as well. Episode 1 ends
// without its toy reported and still shows no label, since it has none to miss.
INSTANTIATE_TEST_SUITE_P(Finishes, EpisodeFinishTest,
                         ::testing::Values(FinishCase{"Tutorial", 0, false, false, false, false},
                                           FinishCase{"SecondHasNoToy", 1, false, false, false, false},
                                           FinishCase{"ThirdToyMissed", 2, false, false, true, true},
                                           FinishCase{"ThirdToyFound", 2, true, false, true, false},
                                           FinishCase{"ThirdReplayed", 2, false, true, true, true}),
                         [](const ::testing::TestParamInfo<FinishCase>& i) { return std::string(i.param.name); });

TEST_F(EpisodeEndTest, TimelineShowsTheControlsOnFrame139AndStopsOn263) {
    startWith({1, 1});
    // The change of mode reaches adLoaded only as time advances. It must do so before the episode
    // ends, because the button text is chosen when the screen is built.
    ads().setMode(rt::SimulatedAds::Mode::NONE);
    advance(10);
    ASSERT_FALSE(game().adLoaded);
    playEpisode(0);
    auto* nec = innerAs<NewEpisodeComplete>();
    ASSERT_NE(nec, nullptr);
    EXPECT_FALSE(game().textField->visible);  // GAME_END hid the HUD
    EXPECT_EQ(nec->ad_txt->text(), Localise::getText("3"));
    // playEpisode ran 1700 ms - 1600 ms = about 2 frames past the switch.
    int shownAt = nec->currentFrame();
    // Stops about two frames short of the controls. From frame 2 with the controls on 139 this
    // runs 135 frames to about 137, and the three frames run below then carry it past the switch.
    advance(framesMs(NewEpisodeComplete::CONTROLS_FRAME - shownAt - 2));
    EXPECT_LT(nec->currentFrame(), NewEpisodeComplete::CONTROLS_FRAME);
    EXPECT_FALSE(nec->ad_btn->visible);
    EXPECT_FALSE(nec->ad_txt->visible);
    advance(framesMs(3));
    EXPECT_GE(nec->currentFrame(), NewEpisodeComplete::CONTROLS_FRAME);
    EXPECT_TRUE(nec->ad_btn->visible);
    EXPECT_TRUE(nec->ad_txt->visible);
    // Runs 40 frames longer than the rest of the timeline needs, which shows that it holds on its
    // last frame and does not loop.
    advance(framesMs(NewEpisodeComplete::LAST_FRAME - NewEpisodeComplete::CONTROLS_FRAME + 40));
    EXPECT_EQ(nec->currentFrame(), NewEpisodeComplete::LAST_FRAME);
    EXPECT_FALSE(nec->isPlaying());
    EXPECT_TRUE(unfitTexts(nec).empty()) << ::testing::PrintToString(unfitTexts(nec));
}

TEST_F(EpisodeEndTest, ContinueAnswersItsFirstTapOnlyAndStartsTheNextEpisode100msLater) {
    startWith({1, 1, 1, 1});
    // Every episode open already (a replay): a second tap would skip one.
    for (int i = 1; i < 4; ++i) game().unlockEpisodes(i);
    ads().setMode(rt::SimulatedAds::Mode::NONE);
    advance(10);
    playEpisode(0);
    auto* nec = innerAs<NewEpisodeComplete>();
    ASSERT_NE(nec, nullptr);
    advanceToFrame(nec, NewEpisodeComplete::CONTROLS_FRAME);
    // The first tap starts a 100 ms wait. The second comes at 50 ms, the episode is still 0 then,
    // and at 110 ms it is 1. Had the second tap counted, it would have moved on to episode 2 at
    // about 150 ms, within the 200 ms waited at the end.
    tapOn(nec->ad_btn);
    advance(50);
    tapOn(nec->ad_btn);
    EXPECT_EQ(game().currentEpisode(), 0);
    advance(60);
    EXPECT_EQ(game().currentEpisode(), 1);
    EXPECT_NE(level(), nullptr);
    advance(200);
    EXPECT_EQ(game().currentEpisode(), 1);
    EXPECT_EQ(game().clickCount, 20);
    EXPECT_TRUE(game().textField->visible);
}

TEST_F(EpisodeEndTest, WithAVideoTheContinueShowsEpisodeEndBeneathWhichTheNextEpisodeStarts) {
    startWith({1, 1, 1});
    ASSERT_TRUE(game().adLoaded);
    playEpisode(0);
    auto* nec = innerAs<NewEpisodeComplete>();
    ASSERT_NE(nec, nullptr);
    EXPECT_EQ(nec->ad_txt->text(), Localise::getText("217"));
    advanceToFrame(nec, NewEpisodeComplete::CONTROLS_FRAME);
    // The video must outlast the 150 ms below, so that the next episode is seen to start while it
    // still plays. The later 4000 ms take it past its end.
    ads().setVideoLengthMs(3000);
    tapOn(nec->ad_btn);
    ASSERT_EQ(ads().shown().size(), 1u);
    EXPECT_EQ(ads().shown().back(), "Episode_End");
    EXPECT_TRUE(busyShown());
    advance(150);
    EXPECT_EQ(game().currentEpisode(), 1);  // the screen is gone; its subscription is not
    advance(4000);
    EXPECT_FALSE(busyShown());
    EXPECT_EQ(game().clickCount, 20);  // Episode_End grants nothing
    // The next episode's own video is untouched by the finished exchange.
    EXPECT_TRUE(popupTexts().empty());
}

TEST_F(EpisodeEndTest, AvailabilityIsReadAgainAtTheTap) {
    startWith({1, 1});
    playEpisode(0);
    auto* nec = innerAs<NewEpisodeComplete>();
    ASSERT_NE(nec, nullptr);
    EXPECT_EQ(nec->ad_txt->text(), Localise::getText("217"));
    // The text already promises a video when availability goes away. The tap must go by the
    // present state, so it continues without showing one or leaving the busy sign up.
    ads().setMode(rt::SimulatedAds::Mode::NONE);
    advanceToFrame(nec, NewEpisodeComplete::CONTROLS_FRAME);
    ASSERT_FALSE(game().adLoaded);
    tapOn(nec->ad_btn);
    EXPECT_TRUE(ads().shown().empty());
    EXPECT_FALSE(busyShown());
    advance(150);
    EXPECT_EQ(game().currentEpisode(), 1);
}

TEST_F(EpisodeEndTest, BackKeyDoesNothingOnTheEpisodeCompleteScreen) {
    startWith({1, 1});
    playEpisode(0);
    ASSERT_EQ(innerName(), "NewEpisodeComplete");
    // On this screen the key must neither leave, nor pause the game, nor ask the application to
    // exit.
    runtime->back();
    advance(100);
    EXPECT_EQ(innerName(), "NewEpisodeComplete");
    EXPECT_FALSE(shell()->gamePause->isPaused);
    EXPECT_FALSE(runtime->app().exitRequested());
}

TEST_F(EpisodeEndTest, WithoutEpisodesOrToysTheScreenStillPlaysAndContinuesToNothing) {
    // A damaged installation: no episode list and no toy list were read.
    GameSingleton* gs = GameSingleton::getInstance();
    // startWith is not called, so there is no level controller. The stage is handed over and the
    // screen added by hand, in place of the shell.
    gs->stageRef = &runtime->stage();
    ASSERT_EQ(gs->_levelController, nullptr);
    auto nec = rt::make<NewEpisodeComplete>();
    runtime->stage().addChild(nec);
    advanceToFrame(nec.get(), NewEpisodeComplete::CONTROLS_FRAME);
    EXPECT_FALSE(nec->toyCollected.has_value());
    EXPECT_FALSE(nec->toy_not_found->visible);
    EXPECT_TRUE(nec->ad_btn->visible);
    tapOn(nec->ad_btn);
    advance(200);
    // The tap is taken although there is nothing to start: continued() turns true while the
    // current episode stays at -1.
    EXPECT_TRUE(nec->continued());
    EXPECT_EQ(gs->currentEpisode(), -1);
}

// ---- end screen ----------------------------------------------------------------------

class EndScreenTest : public MoreTest {
protected:
    // Plays both test episodes to the end screen.
    EndScreen* reachEnd() {
        // The last episode has to be unlocked before it can be played. Events are cleared just
        // before it, so callers count only those of this run. Callers check the result for null
        // before using it.
        startWith({1, 2});
        game().unlockEpisodes(1);
        seen.clear();
        playEpisode(1);
        return innerAs<EndScreen>();
    }
};

TEST_F(EndScreenTest, ButtonsAreDeadDuringTheIntroThenMenuLeadsToTheEpisodeMenu) {
    EndScreen* end = reachEnd();
    ASSERT_NE(end, nullptr);
    EXPECT_EQ(count(GameEvent::TRACK_PAGE), 1);
    EXPECT_EQ(count(GameEvent::TRACK_EVENT), 1);
    EXPECT_FALSE(game().textField->visible);
    auto* body = end->endScreen;
    // Frame 75 lies before the arming frame: the menu button already exists, but a tap on it must
    // change nothing.
    advanceToFrame(body, 75);
    ASSERT_NE(body->menu_btn(), nullptr);  // drawn, sliding in
    tapOn(body->menu_btn());
    advance(20);
    EXPECT_EQ(innerName(), "EndScreen");
    advanceToFrame(body, EndScreenNew_198::ARM_FRAME);
    // Ten more frames show that the timeline has stopped on the arming frame.
    advance(framesMs(10));
    EXPECT_EQ(body->currentFrame(), EndScreenNew_198::ARM_FRAME);
    EXPECT_FALSE(body->isPlaying());
    seen.clear();
    tapOn(body->menu_btn());
    EXPECT_EQ(screenName(), "MenuScreen");
    EXPECT_EQ(count(GameEvent::GAME_END), 1);
    EXPECT_FALSE(game().game_on);
    // Waits a second to show that nothing brings the HUD back over the menu. Leaving this way must
    // not lock an episode again either.
    advance(1000);
    EXPECT_FALSE(game().textField->visible);
    for (auto& ep : game().getEpisodeData()) EXPECT_FALSE(ep.locked) << ep.name;
}

TEST_F(EndScreenTest, RestartPlaysTheTutorialAgainWithItsBudgetAndLeadsToTheEpisodeCompleteScreen) {
    EndScreen* end = reachEnd();
    ASSERT_NE(end, nullptr);
    advanceToFrame(end->endScreen, EndScreenNew_198::ARM_FRAME);
    // A value other than the full budget, so that the 20 read after the restart can only come from
    // a reset.
    game().clickCount = 3;
    tapOn(end->endScreen->restart_btn());
    advance(20);
    EXPECT_EQ(game().currentEpisode(), 0);
    EXPECT_EQ(game().clickCount, 20);
    ASSERT_NE(level(), nullptr);
    EXPECT_TRUE(game().textField->visible);
    EXPECT_FALSE(storedLocked(1));
    // The tutorial has one level here, so this tap ends the episode. Since another one follows,
    // the episode-complete screen comes up, not the end screen.
    tapCat();
    advance(1700);
    EXPECT_EQ(innerName(), "NewEpisodeComplete");
}

TEST_F(EndScreenTest, BackKeyLeavesTheEndScreenAlone) {
    EndScreen* end = reachEnd();
    ASSERT_NE(end, nullptr);
    runtime->back();
    advance(100);
    EXPECT_EQ(innerName(), "EndScreen");
    EXPECT_FALSE(shell()->gamePause->isPaused);
}

}  // namespace
}  // namespace more_test
