// Episode and level flow, tap counting and the taps-finished path, on the virtual clock.
#include <functional>

#include "comms/LocallyStoredData.h"
#include "comms/Store_Item_Display.h"
#include "display/ContentLoader.h"
#include "events/GameEvent.h"
#include "events/ScreenEvent.h"
#include "game/support/CoreFixture.h"
#include "levels/EpisodeInfo.h"
#include "screens/ClickText.h"
#include "screens/GamePause.h"
#include "screens/GenericPopup.h"
#include "screens/HintStoreScreen.h"
#include "screens/TapsFinished.h"

namespace core_test {
namespace {

class FlowTest : public CoreTest {
protected:
    void SetUp() override {
        CoreTest::SetUp();
        startApp();
    }
    // Starts an episode of test levels and lets the counter arm itself.
    void play(const std::vector<int>& sizes, int episode = 0, int taps = 20, bool allHints = false) {
        useEpisodes(sizes, allHints, taps);
        // Keep the file's order whatever the shuffle draws.
        std::vector<double> keep(40, 0.999);
        runtime->random().script(keep);
        game().startFromEpisode(episode);
        advance(20);
    }
    rt::DisplayObject* popup() const { return shell()->getChildByName("no_taps_iap"); }
    // The HUD's controls and the back key as a player uses them; `hints` are left at the time.
    struct HudControl {
        const char* what;
        int hints;
        std::function<void()> use;
    };
    // Runs `body` once for each control, in a fresh app (over the same save folder) after the first.
    void eachControl(const std::function<void(const HudControl&)>& body) {
        const std::vector<HudControl> controls = {
            {"pause button", 1, [this] { tapOn(game().textField->pause_btn); }},
            {"back key", 1, [this] { back(); }},
            {"hint button, a hint left", 1, [this] { tapOn(game().textField->hint_btn); }},
            {"hint button, no hint left", 0, [this] { tapOn(game().textField->hint_btn); }},
            {"hint-shop button", 1, [this] { tapOn(game().textField->buy_hint_btn); }},
            {"video offer", 1, [this] { tapOn(game().textField->ad_btn); }},
        };
        for (const auto& c : controls) {
            SCOPED_TRACE(c.what);
            if (&c != &controls.front()) {
                restart();
                startApp();
            }
            body(c);
        }
    }
    // None of what the HUD's controls open is up: pause overlay, hint shop, hint offer, alert, video.
    void expectNothingOpened() {
        EXPECT_FALSE(shell()->gamePause->isPaused);
        EXPECT_EQ(shell()->gamePause->parent(), nullptr);
        EXPECT_FALSE(game().hintStoreOpen);
        EXPECT_EQ(shell()->getChildByName("hintStore"), nullptr);
        EXPECT_FALSE(shell()->hint_available_popup->visible);
        EXPECT_FALSE(GenericPopup::isShown());
        EXPECT_TRUE(runtime->platform().ads->shown().empty());
    }
    // A control of the given name on the stage, away from the HUD and the cat.
    void tapControlNamed(const std::string& name) {
        auto b = rt::make<rt::SimpleButton>();
        b->graphics().beginFill(0xFFFFFF);
        b->graphics().drawRect(0, 0, 40, 40);
        b->name = name;
        b->x = 100;
        b->y = 200;
        auto* raw = runtime->stage().add(b);
        tap(120, 220);
        runtime->stage().removeChild(raw);
    }
};

TEST_F(FlowTest, StartingAnEpisodeSetsTheBudgetAndShowsItsFirstLevel) {
    seen.clear();
    useEpisodes({2, 6}, false, 23);
    // Episode indexes start at 0 while the HUD counts levels from 1, so index 1 of the sizes {2,
    // 6} reads "1/6".
    game().startFromEpisode(1);
    EXPECT_EQ(game().clickCount, 23);
    EXPECT_EQ(game().currentEpisode(), 1);
    EXPECT_EQ(hudText("clicksCount"), "23");
    EXPECT_EQ(hudText("episode"), "1/6");
    EXPECT_EQ(screenName(), "GameScreen");
    ASSERT_NE(level(), nullptr);
    EXPECT_EQ(count(GameEvent::GAME_BEGIN), 1);
    EXPECT_EQ(hudFrame("hint_icon"), 1);
    // One begin event is sent during the start itself and another within the next 10 ms. The
    // checks on game_on and the HUD's visibility come after the second.
    advance(10);
    EXPECT_EQ(count(GameEvent::GAME_BEGIN), 2);
    EXPECT_TRUE(game().game_on);
    EXPECT_TRUE(game().textField->visible);
}

TEST_F(FlowTest, AFindMovesOnAfter1600msAndTheTransitionGoes1800msLater) {
    play({6});
    auto* first = level();
    tapCat();
    EXPECT_EQ(first->finds, 1);
    EXPECT_TRUE(game().catFoundThisLevel);
    EXPECT_EQ(game().clickCount, 19);  // the tap on the cat counts
    ASSERT_EQ(game().transitionHolder->numChildren(), 1);
    EXPECT_DOUBLE_EQ(game().transitionHolder->x, 600);
    EXPECT_DOUBLE_EQ(game().transitionHolder->y, 300);
    // Time since the find runs 49, 50, 1599, 1600, 3399 and 3400 ms through this test. That
    // brackets three deadlines: play stops at 50, the next level loads at 1600, and the transition
    // is removed 1800 ms after that load.
    advance(49);
    EXPECT_TRUE(game().game_on);
    advance(1);
    EXPECT_FALSE(game().game_on);
    advance(1549);
    EXPECT_EQ(hudText("episode"), "1/6");
    advance(1);
    EXPECT_EQ(hudText("episode"), "2/6");
    EXPECT_NE(level(), first);
    EXPECT_FALSE(game().catFoundThisLevel);
    EXPECT_EQ(game().transitionHolder->numChildren(), 1);
    advance(1799);
    EXPECT_EQ(game().transitionHolder->numChildren(), 1);
    advance(1);
    EXPECT_EQ(game().transitionHolder->numChildren(), 0);
}

TEST_F(FlowTest, TwoFindsInARowLoadOneLevel1600msAfterTheSecond) {
    play({6});
    // Calls the handler directly, twice for the same level. The second find puts the load back to
    // 300 + 1600 = 1900 ms, yet each find adds its own transition.
    game().catFound(0, 0);
    advance(300);
    game().catFound(0, 0);
    EXPECT_EQ(game().transitionHolder->numChildren(), 2);
    advance(1300);  // 1600 after the first
    EXPECT_EQ(hudText("episode"), "1/6");
    advance(300);
    EXPECT_EQ(hudText("episode"), "2/6");
    // Runs on to 3900 ms, long enough for a leftover load from the first find to show up as "3/6".
    advance(2000);
    EXPECT_EQ(hudText("episode"), "2/6");
}

TEST_F(FlowTest, TheLastLevelLeadsToTheEpisodeEndAndTheNextEpisodeOpensOnlyWhenUnlocked) {
    play({1, 1});
    game().loadNextEpisode();  // episode 1 is still locked
    EXPECT_EQ(game().currentEpisode(), 0);
    EXPECT_TRUE(logHas("ERROR: next level is not unlocked. cannot open next episode"));
    seen.clear();
    tapCat();
    advance(1600);
    EXPECT_TRUE(game().levelIsEndScreen);
    EXPECT_FALSE(game().game_on);
    // The ending may send these events more than once, so the checks ask for at least one.
    EXPECT_GE(count(GameEvent::GAME_END), 1);
    EXPECT_GE(count(ScreenEvent::LEVEL_HAS_NO_HINT), 1);
    EXPECT_FALSE(game().textField->visible);
    EXPECT_EQ(screenName(), "GameScreen");

    game().unlockEpisodes(1, 30);  // as the episode-complete screen does
    game().loadNextEpisode();
    EXPECT_EQ(game().currentEpisode(), 1);
    EXPECT_FALSE(game().levelIsEndScreen);
    EXPECT_EQ(hudText("episode"), "1/1");

    // After the last episode there is nothing further to open.
    tapCat();
    advance(1600);
    EXPECT_TRUE(game().levelIsEndScreen);
    game().loadNextEpisode();
    EXPECT_EQ(game().currentEpisode(), 1);
}

TEST_F(FlowTest, AnEpisodeWithoutTapsShowsNothing) {
    game().configureEpisodes(
        parseEpisodesXml("<episodes><episode icon='MenuItem_1'><level id='core_TestLevel'/>"
                         "</episode></episodes>"));
    std::string before = screenName();
    game().startFromEpisode(0);
    EXPECT_EQ(game().currentEpisode(), 0);
    EXPECT_EQ(screenName(), before);
    EXPECT_TRUE(logHas("TAP COUNT RETURNED UNDEFINED"));
}

TEST_F(FlowTest, NoLevelLoadsWhileTheTapsFinishedPopupIsUp) {
    play({3});
    // The flag is set by hand to test the guard in loadNextLevel() without using up the taps. The
    // two fields below get the opposite of their expected values, which proves that the refused
    // call still writes them.
    game().taps_finish_popup_visible = true;
    game().hudNeededWhenGameResumed = false;
    game().screenshotSaved = true;
    auto* shown = level();
    game().loadNextLevel();
    EXPECT_EQ(level(), shown);
    EXPECT_EQ(hudText("episode"), "1/3");
    EXPECT_TRUE(game().hudNeededWhenGameResumed);
    EXPECT_FALSE(game().screenshotSaved);
}

TEST_F(FlowTest, ControlsAndTheFirst10msCostNoTap) {
    play({3});
    for (const char* name :
         {"buy_hint_btn", "hint_btn", "pause_btn", "ad_btn", "close_btn", "play_btn", "bg", "hand"}) {
        tapControlNamed(name);
        EXPECT_EQ(game().clickCount, 20) << name;
    }
    tapControlNamed("anything_else");
    EXPECT_EQ(game().clickCount, 19);

    game().handleHUD();
    game().gameBegin();
    miss();  // after a game end the counter is armed again only 10 ms after the game begins
    EXPECT_EQ(game().clickCount, 19);
    advance(10);
    miss();
    EXPECT_EQ(game().clickCount, 18);
    EXPECT_EQ(hudText("clicksCount"), "18");
}

TEST_F(FlowTest, TheTapWarningAndTheHintIconFollowTheCount) {
    play({3}, 0, 7);
    miss();
    EXPECT_EQ(hudFrame("tap_icon"), 1);  // 6 left
    miss();
    EXPECT_EQ(hudFrame("tap_icon"), 2);  // 5 left
    EXPECT_EQ(hudFrame("hint_icon"), 1);
    // Refilling the budget leaves wrongClickCount at 2. The next miss makes 19 taps left, which
    // clears the low-tap warning, while the wrong taps go on to 3, 4 and 5, where the hint icon
    // changes.
    game().clickCount = 20;
    miss();
    EXPECT_EQ(hudFrame("tap_icon"), 1);
    miss();
    EXPECT_EQ(hudFrame("hint_icon"), 1);  // 4 counted
    miss();
    EXPECT_EQ(hudFrame("hint_icon"), 2);  // 5 counted
    miss();
    EXPECT_EQ(hudFrame("hint_icon"), 2);
    tapCat();
    EXPECT_EQ(game().wrongClickCount, 1);  // the find resets, then the cat tap is counted
    EXPECT_EQ(hudFrame("hint_icon"), 1);
}

TEST_F(FlowTest, TheLastTapAwayFromTheCatShowsThePopupAtOnce) {
    play({3}, 0, 2);
    miss();
    EXPECT_EQ(popup(), nullptr);
    miss();
    ASSERT_NE(popup(), nullptr);
    // Half of the 800 pixel stage width.
    EXPECT_DOUBLE_EQ(popup()->x, 400);
    EXPECT_TRUE(game().taps_finish_popup_visible);
    EXPECT_FALSE(game().game_on);
    EXPECT_FALSE(game().textField->visible);
    EXPECT_TRUE(game().screenshotSaved);
    EXPECT_EQ(game().screenShotData()->width(), 800);
    EXPECT_EQ(game().screenShotData()->height(), 480);

    rt::Event close(TapsFinished::CLOSE_TAPS_IAP_POPUP);
    // The event goes to the popup itself. The game clears its flag and the popup leaves the shell
    // during the dispatch, with no clock step needed.
    popup()->dispatchEvent(close);
    EXPECT_FALSE(game().taps_finish_popup_visible);
    EXPECT_EQ(popup(), nullptr);
}

TEST_F(FlowTest, TheLastTapOnTheCatShowsThePopupOverTheNextLevel) {
    // With a budget of 1 the find itself uses the last tap. The level loads at 1600 ms and the
    // popup follows at 1700 ms, so the miss at 1620 ms falls between them.
    play({3}, 0, 1);
    tapCat();
    EXPECT_EQ(game().clickCount, 0);
    EXPECT_EQ(popup(), nullptr);
    advance(1600);
    EXPECT_EQ(hudText("episode"), "2/3");
    advance(20);
    miss();  // in the 100 ms before the popup taps still count, below zero
    EXPECT_EQ(game().clickCount, -1);
    advance(80);
    ASSERT_NE(popup(), nullptr);
    EXPECT_FALSE(game().screenshotSaved);  // the next level's start cleared the capture
    EXPECT_TRUE(game().screenShotData()->empty());
    // Gives the extra tap that took the count to -1 time to raise a popup of its own. The children
    // are counted one by one because a lookup by name would not reveal a duplicate.
    advance(5000);
    int popups = 0;
    for (auto& c : shell()->children())
        if (c->name == "no_taps_iap") ++popups;
    EXPECT_EQ(popups, 1);
}

TEST_F(FlowTest, TheLastTapOnTheCatOfTheLastLevelEndsTheEpisodeWithoutPopup) {
    play({1, 1}, 0, 1);
    tapCat();
    // Passes both the 1600 ms load and the 1700 ms popup time. The load finds no further level and
    // shows the end screen, and the popup stays away.
    advance(3000);
    EXPECT_EQ(popup(), nullptr);
    EXPECT_TRUE(game().levelIsEndScreen);
}

// An alert is not the scene: neither its OK, its box nor the blocker around it costs a tap.
TEST_F(FlowTest, AnAlertBoxCostsNoTap) {
    play({3});
    // The point (-1, -1) is a marker for tapping the OK button. The other two are stage positions,
    // one on the box and one on the blocker around it.
    for (rt::Point p : {rt::Point{-1, -1}, rt::Point{400, 180}, rt::Point{60, 60}}) {
        auto box = GenericPopup::oneGenericPopUpPlease("No video");
        if (p.x < 0) tapOn(box->ok_btn);
        else tap(p.x, p.y);
        EXPECT_EQ(game().clickCount, 20) << p.x;
        // Takes the alert down whichever way the round ended, so each round starts with a new one.
        GenericPopup::hide();
    }
    // Shows that the counter was armed throughout, so the unchanged 20 above is due to the alert.
    miss();
    EXPECT_EQ(game().clickCount, 19);
}

// The episode-complete screen's video plays over the next episode's first level, which runs.
TEST_F(FlowTest, WhileAVideoPlaysNoTapOrKeyReachesTheGame) {
    play({3});
    runtime->platform().ads->showRewardedVideo("Episode_End");
    miss();
    // Aimed at the cat itself, so a tap that got through the video would set catFoundThisLevel as
    // well as lower the count.
    tapOnUnchecked(level()->catBtn);
    runtime->back();
    EXPECT_EQ(game().clickCount, 20);
    EXPECT_FALSE(game().catFoundThisLevel);
    EXPECT_EQ(shell()->gamePause->parent(), nullptr);
    // Outlasts the simulated video, as the next check confirms. The miss after it shows that input
    // reaches the game again.
    advance(3000);
    ASSERT_FALSE(runtime->platform().ads->playing());
    miss();
    EXPECT_EQ(game().clickCount, 19);
}

TEST_F(FlowTest, PauseCostsNoTapAndEndsTheGame) {
    play({3});
    seen.clear();
    tapOn(game().textField->pause_btn);
    EXPECT_EQ(game().clickCount, 20);
    ASSERT_NE(shell()->gamePause, nullptr);
    EXPECT_TRUE(shell()->gamePause->isPaused);
    EXPECT_EQ(shell()->getChildAt(shell()->numChildren() - 1),
              static_cast<rt::DisplayObject*>(shell()->gamePause.get()));
    EXPECT_EQ(count(GameEvent::GAME_END), 1);
    EXPECT_FALSE(game().game_on);
    EXPECT_FALSE(game().textField->visible);
}

TEST_F(FlowTest, NoControlOfTheHudAnswersBetweenAFindAndTheNextLevel) {
    eachControl([&](const HudControl& c) {
        play({3}, 0, 4);
        ClickText* hud = game().textField;
        game().setHintCount(c.hints);
        tapCat();
        ASSERT_EQ(game().clickCount, 3);
        const std::int64_t found = rt::getTimer();
        advance(100);
        c.use();
        advance(200);
        expectNothingOpened();
        EXPECT_TRUE(hud->visible);
        EXPECT_EQ(game().hintCount(), c.hints);
        for (int i = 0; i < 4; ++i) miss();
        EXPECT_EQ(game().clickCount, 3);
        EXPECT_FALSE(game().game_on);

        advance(found + 1620 - rt::getTimer());
        ASSERT_EQ(hudText("episode"), "2/3");
        expectNothingOpened();
        EXPECT_TRUE(hud->visible);
        for (int i = 0; i < 3; ++i) miss();
        EXPECT_EQ(game().clickCount, 0);
        EXPECT_NE(popup(), nullptr);
    });
}

// A last tap spent on the cat brings the taps-finished popup 100 ms after the next level: the
// controls stay inert until then, so nothing of play lies under the popup or outlives it.
TEST_F(FlowTest, NoControlOfTheHudAnswersBeforeThePopupDueAfterALastTapOnTheCat) {
    eachControl([&](const HudControl& c) {
        play({3}, 0, 1, true);
        ClickText* hud = game().textField;
        game().setHintCount(c.hints);
        game().setLife(2);  // the save folder, and so the lives, outlast the restarts
        tapCat();           // the last tap, on the cat
        advance(1650);
        ASSERT_EQ(hudText("episode"), "2/3");
        c.use();
        advance(60);
        auto* shown = popup();
        ASSERT_NE(shown, nullptr);
        EXPECT_EQ(shell()->getChildAt(shell()->numChildren() - 1), shown);
        expectNothingOpened();
        tapOn(dynamic_cast<TapsFinished*>(shown)->cancel_btn);
        advance(300);
        ASSERT_EQ(screenName(), "GameOver");
        expectNothingOpened();
        EXPECT_FALSE(hud->visible);
        EXPECT_FALSE(game().game_on);
        EXPECT_EQ(game().life(), 1);
    });
}

// ---- hints in play ----------------------------------------------------------------------

// Whatever begins a game under an open hint shop (here the second "GAME_BEGIN" of an episode's
// start, 10 ms after it), taps on the shop are no taps on the scene.
TEST_F(FlowTest, TapsOnAnOpenHintShopNeverCount) {
    useEpisodes({3}, false, 20);
    game().startFromEpisode(0);
    advance(5);
    tapOn(game().textField->buy_hint_btn);
    ASSERT_TRUE(game().hintStoreOpen);
    advance(50);
    auto* shop = dynamic_cast<HintStoreScreen*>(shell()->getChildByName("hintStore"));
    ASSERT_NE(shop, nullptr);
    for (int i = 0; i < 3; ++i) tapOn(shop, shop->tile());  // the panel, not its free-hint tile
    EXPECT_EQ(game().clickCount, 20);
    tapOn(shop->close_btn);
    advance(20);
    miss();
    EXPECT_EQ(game().clickCount, 19);
}

TEST_F(FlowTest, TheHintOfferSpendsOneHintAndShowsTheLevelsHint) {
    play({3});
    ASSERT_EQ(game().hintCount(), 1);  // first-run "starting_hints"
    EXPECT_TRUE(game().textField->hint_btn->visible);
    tapOn(game().textField->hint_btn);
    EXPECT_EQ(game().clickCount, 20);
    auto* offer = shell()->hint_available_popup;
    EXPECT_TRUE(offer->visible);
    EXPECT_FALSE(shell()->contentLoader->visible);
    EXPECT_FALSE(game().game_on);
    EXPECT_EQ(offer->child<rt::TextField>("count_txt")->text(), "You have 1 Hints");
    EXPECT_EQ(offer->child<rt::TextField>("txt2")->text(), "Need a Hint?");

    seen.clear();
    // The hint is spent on accepting, not on opening the offer. The level comes back into view but
    // play stays off until the hint box is closed.
    tapPath("hint_available_popup/yes_btn");
    EXPECT_EQ(game().hintCount(), 0);
    EXPECT_FALSE(offer->visible);
    EXPECT_TRUE(shell()->contentLoader->visible);
    ASSERT_TRUE(GenericPopup::isShown());
    auto* box = runtime->stage().child<GenericPopup>("GenericPopup");
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->data_txt->text(), "Hint");  // the level's hint text "68"
    EXPECT_EQ(box->title_txt->text(), "Hint");
    EXPECT_FALSE(game().game_on);

    seen.clear();
    tapOn(box->ok_btn);
    // Play resumes 300 ms after the hint box is closed, against 10 ms after the offer is declined.
    advance(299);
    EXPECT_EQ(count(GameEvent::GAME_BEGIN), 0);
    advance(1);
    EXPECT_EQ(count(GameEvent::GAME_BEGIN), 1);
    EXPECT_TRUE(game().game_on);

    // No hints left: the hint button opens the hint shop instead.
    advance(20);
    tapOn(game().textField->hint_btn);
    EXPECT_FALSE(offer->visible);
    // The shop screen is found by its class name, so the result depends on whether that class is
    // registered in the test program. Without it the game logs the fact and resumes play within 10
    // ms.
    if (rt::ClassRegistry::get().find("HintStoreScreen")) {
        EXPECT_TRUE(game().hintStoreOpen);
        EXPECT_NE(shell()->getChildByName("hintStore"), nullptr);
    } else {
        EXPECT_TRUE(logHas("the hint shop is not available"));
        advance(10);
        EXPECT_TRUE(game().game_on);
        EXPECT_TRUE(shell()->contentLoader->visible);
    }
}

TEST_F(FlowTest, DecliningTheOfferResumesPlay) {
    play({3});
    tapOn(game().textField->hint_btn);
    // Cleared once the offer is open, so the begin event counted below can come only from
    // declining it.
    seen.clear();
    tapPath("hint_available_popup/no_btn");
    EXPECT_FALSE(shell()->hint_available_popup->visible);
    EXPECT_TRUE(shell()->contentLoader->visible);
    EXPECT_EQ(count(GameEvent::GAME_BEGIN), 0);
    advance(10);
    EXPECT_EQ(count(GameEvent::GAME_BEGIN), 1);
    EXPECT_EQ(game().hintCount(), 1);
}

TEST_F(FlowTest, HintControlsShowOnlyOnLevelsWithAHint) {
    play({3});
    EXPECT_TRUE(game().textField->hint_btn->visible);
    tapCat();
    advance(1600);
    EXPECT_FALSE(game().textField->hint_btn->visible);  // level 2 has none
    // Closing the hint shop keeps them hidden on such a level.
    shell()->openHintStorePopup();
    shell()->handleHintStorePopupClose();
    EXPECT_FALSE(game().textField->hint_btn->visible);
    EXPECT_FALSE(game().hintStoreOpen);
    // Even when reached, the offer's yes spends nothing on a level without a hint.
    game().setHintCount(2);
    shell()->hint_available_popup->visible = true;  // shown as the offer shows it, over a hidden level
    shell()->contentLoader->visible = false;
    // Two hints are in hand, so a wrongly spent one would show as 1.
    tapPath("hint_available_popup/yes_btn");
    EXPECT_EQ(game().hintCount(), 2);
    EXPECT_FALSE(GenericPopup::isShown());
}

// ---- toys, hints and lives -----------------------------------------------------------------

TEST_F(FlowTest, ToysGoFromLockedToAvailableToUnlockedAndSurviveARestart) {
    ASSERT_EQ(game().toyList.size(), 14u);
    for (auto& t : game().toyList) EXPECT_EQ(t.status, "locked");
    EXPECT_EQ(stored("toys").size(), 14u);

    play({1, 1, 2}, 2);
    // The toy belongs to the episode in play. The lookup counts episodes from 1, so index 2 is
    // episode 3, whose toy is the first entry in the store. Episode 2 has no toy and gives an
    // empty result rather than "locked".
    game().toyFound();
    EXPECT_EQ(game().checkIfToyCollectedForEP(3), "available");
    EXPECT_EQ(game().checkIfToyCollectedForEP(4), "locked");
    EXPECT_FALSE(game().checkIfToyCollectedForEP(2).has_value());
    EXPECT_EQ(stored("toys")[0]["status"], "available");

    // Returns the name of the toy behind the gift and moves it from "available" to "unlocked". An
    // unknown gift gives an empty result.
    EXPECT_EQ(game().unlockGift("gift_dice"), "toy_dice");
    EXPECT_FALSE(game().unlockGift("gift_nothing").has_value());
    EXPECT_EQ(game().getLockTextForToyName("toy_belt"), "Find this toy in  'Collar your Kitty'");
    EXPECT_FALSE(game().getLockTextForToyName("toy_none").has_value());

    // The new run takes the statuses from the store, which shows that unlockGift() saved its
    // change.
    restart();
    startApp();
    EXPECT_EQ(game().checkIfToyCollectedForEP(3), "unlocked");
    EXPECT_EQ(game().checkIfToyCollectedForEP(4), "locked");
}

TEST_F(FlowTest, HintsAndLivesLiveInTheStore) {
    EXPECT_EQ(game().hintCount(), 1);
    game().setHintCount(game().hintCount() - 1);
    EXPECT_EQ(stored("hints"), 0);
    EXPECT_EQ(game().getUserHintCount(), 0);
    EXPECT_EQ(game().maxLives, 2);  // set by the life timer from "ml"
    EXPECT_EQ(game().life(), 2);
    // A negative count is stored and read back as it is, with no clamping to zero.
    game().setLife(-1);
    EXPECT_EQ(stored("l"), -1);
    EXPECT_EQ(game().life(), -1);
}

using ToyStoreTest = CoreTest;

TEST_F(ToyStoreTest, NoToyListMeansNothingIsWritten) {
    // This fixture never calls startApp(), so no toy list is in memory. The stored status is one
    // that toyFound() would not set, so any write from the empty list would show.
    game().lsd->write("toys", nlohmann::json::array({{{"status", "unlocked"}}}));
    game().toyFound();
    EXPECT_FALSE(game().unlockGift("gift_dice").has_value());
    EXPECT_EQ(stored("toys")[0]["status"], "unlocked");
    EXPECT_TRUE(logHas("no toy list has been read"));
}

}  // namespace
}  // namespace core_test
