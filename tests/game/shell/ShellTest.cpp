// The shell: the EULA gate, the boot, screen switching, the back key and its dialogs,
// music, meows, ad notices and game services.
#include <algorithm>

#include "comms/LocallyStoredData.h"
#include "display/ContentLoader.h"
#include "events/GameEvent.h"
#include "events/ScreenEvent.h"
#include "game/support/CoreFixture.h"
#include "levels/EpisodeInfo.h"
#include "screens/ClickText.h"
#include "screens/GamePause.h"
#include "screens/GenericPopup.h"

namespace core_test {
namespace {

using nlohmann::json;

// Drives the whole app through the core fixture: each test starts it, taps by display path or
// calls the game directly, then checks dialogs, stored values, bus events or sounds. The sound
// helpers count everything since the last clearHistory(), so an expected 2 can mean one play at
// the start and one later.
class ShellTest : public CoreTest {
protected:
    bool exited() const { return runtime->app().exitRequested(); }
    int plays(const std::string& sound) const {
        auto h = sounds();
        return static_cast<int>(std::count(h.begin(), h.end(), "play " + sound));
    }
    // Matches by prefix, because the sound that meow() plays carries a number: "play Meow1" and
    // "play Meow6" both count.
    int meows() const {
        int n = 0;
        for (auto& s : sounds())
            if (s.rfind("play Meow", 0) == 0) ++n;
        return n;
    }
    // Needs startApp() first. One episode of three levels replaces the loaded list, so the level
    // on show is a core_TestLevel whose cat tapCat() can tap.
    void playLevel() {
        useEpisodes({3});
        game().startFromEpisode(0);
        advance(20);
    }
};

TEST_F(ShellTest, AFreshStartShowsTheEulaUntilItIsAccepted) {
    startApp(false, false);
    ASSERT_NE(shell()->eula_mc, nullptr);
    EXPECT_TRUE(shell()->eula_mc->visible);
    EXPECT_EQ(shell()->contentLoader, nullptr);  // the game starts only after the gate
    EXPECT_FALSE(shell()->exit->visible);
    EXPECT_FALSE(shell()->rate_exit->visible);
    EXPECT_FALSE(shell()->hint_available_popup->visible);
    EXPECT_EQ(runtime->stage().orientation, rt::Stage::Orientation::ROTATED_RIGHT);

    tapPath("eula_mc/policy_btn");
    EXPECT_EQ(runtime->platform().device->opened.back(), rt::setting("privacy_policy_url"));
    EXPECT_TRUE(shell()->eula_mc->visible);

    tapPath("eula_mc/accept");
    EXPECT_FALSE(shell()->eula_mc->visible);
    // The flag is stored as the string "true", not as a JSON boolean; json("true") and json(true)
    // compare unequal, so the types in these checks matter as much as the values.
    EXPECT_EQ(stored("eula_accepted"), json("true"));
    EXPECT_EQ(screenName(), "VARNLoader");
    // The two steps bracket the end of the boot: at 4990 the boot screen must still be up, at 5010
    // it must have given way to the home screen.
    advance(4990);
    EXPECT_EQ(screenName(), "VARNLoader");
    advance(20);
    EXPECT_EQ(screenName(), "HomeScreen");
    EXPECT_EQ(game().currentScreen, rt::ClassRegistry::get().find("HomeScreen"));

    // The first-run values and the lock list.
    EXPECT_EQ(stored("configured"), json(true));
    EXPECT_EQ(stored("hints"), json(1));
    EXPECT_EQ(stored("ep_taps"), json::array({30}));
    EXPECT_EQ(stored("user_rated"), json("false"));
    EXPECT_EQ(stored("taps_for_share"), json("10"));
    EXPECT_EQ(stored("maxLives"), json(3));
    EXPECT_TRUE(stored("first_play_timestamp").is_string());
    // One lock per episode: of the 16, the first is open from the start and the last is locked.
    EXPECT_EQ(stored("locked_ep").size(), 16u);
    EXPECT_EQ(stored("locked_ep")[0], json(false));
    EXPECT_EQ(stored("locked_ep")[15], json(true));
}

TEST_F(ShellTest, TheGateComesBackUnlessTheStoredValueIsExactlyTrue) {
    for (const char* value : {"false", "TRUE", "yes", ""}) {
        // Written before the start, since that is when the gate is decided. Of the values tried in
        // this test, only the lower-case string "true" set after the loop opens it.
        game().lsd->write("eula_accepted", value);
        startApp(false, false);
        EXPECT_TRUE(shell()->eula_mc->visible) << value;
        // The back key gets the platform's default: the handler comes with the game.
        runtime->back();
        EXPECT_TRUE(exited()) << value;
        // Keeps the save folder but builds a new runtime, so the exit request and the shell of
        // this pass do not leak into the next one.
        restart();
    }
    game().lsd->write("eula_accepted", "true");
    startApp(false, false);
    EXPECT_FALSE(shell()->eula_mc->visible);
    EXPECT_EQ(screenName(), "VARNLoader");
}

TEST_F(ShellTest, DismissStoresFalseAndExits) {
    startApp(false, false);
    tapPath("eula_mc/dismiss");
    EXPECT_EQ(stored("eula_accepted"), json("false"));
    EXPECT_TRUE(exited());
}

TEST_F(ShellTest, ASecondStartSkipsTheFirstRunCopy) {
    startApp();
    game().lsd->write("hints", 5);
    std::string firstPlay = stored("first_play_timestamp").get<std::string>();
    restart();
    // The clock moves one day on (86,400,000 ms), so a first-play time written again would differ
    // from the saved one. It has to be set after restart(), which makes a new runtime with its own
    // clock.
    runtime->wallClock().set(T0 + 86'400'000);
    startApp(false);
    EXPECT_FALSE(shell()->eula_mc->visible);
    EXPECT_EQ(stored("hints"), json(5));
    EXPECT_EQ(stored("first_play_timestamp"), json(firstPlay));
    EXPECT_EQ(game().getEpisodeData().size(), 16u);
    EXPECT_EQ(game().toyList.size(), 14u);
}

TEST_F(ShellTest, OrientationStaysLandscape) {
    startApp();
    auto& stage = runtime->stage();
    stage.deviceTurned(rt::Stage::Orientation::DEFAULT);
    EXPECT_EQ(stage.orientation, rt::Stage::Orientation::ROTATED_RIGHT);
    stage.deviceTurned(rt::Stage::Orientation::UPSIDE_DOWN);
    EXPECT_EQ(stage.orientation, rt::Stage::Orientation::ROTATED_RIGHT);
    stage.deviceTurned(rt::Stage::Orientation::ROTATED_LEFT);
    EXPECT_EQ(stage.orientation, rt::Stage::Orientation::ROTATED_LEFT);
}

TEST_F(ShellTest, EveryScreenChangeMakesAFreshScreenUnderTheMask) {
    startApp();
    auto* before = screen();
    game().changeScreenTo("HomeScreen");
    EXPECT_NE(screen(), before);
    EXPECT_EQ(screenName(), "HomeScreen");
    // The last child is drawn on top, so the mask must still come after whatever the change added.
    EXPECT_EQ(shell()->getChildAt(shell()->numChildren() - 1), shell()->mask_mc);
    game().changeScreenTo("MenuScreen");
    game().changeScreenTo("HomeScreen");
    EXPECT_EQ(screenName(), "HomeScreen");
    // One child after several changes shows that old screens are taken out rather than stacked up.
    EXPECT_EQ(shell()->contentLoader->contentHolder->numChildren(), 1);
    game().changeScreenTo("NoSuchScreen");
    EXPECT_EQ(screenName(), "HomeScreen");
    EXPECT_TRUE(logHas("cannot show 'NoSuchScreen'"));
}

TEST_F(ShellTest, GameServicesSignInUnlessDeniedBefore) {
    auto& services = *runtime->platform().gameServices;
    services.signInSucceeds = false;
    startApp();
    EXPECT_EQ(services.signInAttempts, 1);
    EXPECT_EQ(stored("gSigninDenied"), json("true"));
    restart();
    startApp();
    // Read through the new runtime: the services reference above belongs to the one that restart()
    // destroyed. Zero attempts means that the stored denial was honoured before any sign-in call.
    EXPECT_EQ(runtime->platform().gameServices->signInAttempts, 0);
}

// ---- back key and dialogs -------------------------------------------------------------------

TEST_F(ShellTest, BackOnTheHomeScreenAsksBeforeExiting) {
    startApp();
    // On the home screen the key brings up the exit dialog even while a popup is open, and the
    // popup stays; on the menu screen and in play the key closes the popup instead.
    GenericPopup::oneGenericPopUpPlease("left alone");
    runtime->back();
    EXPECT_TRUE(shell()->exit->visible);
    EXPECT_FALSE(shell()->contentLoader->visible);
    EXPECT_TRUE(GenericPopup::isShown());
    EXPECT_EQ(shell()->exit->child<rt::TextField>("txt")->text(), Localise::getText("249"));
    runtime->back();
    EXPECT_TRUE(shell()->exit->visible);
    EXPECT_FALSE(exited());
    GenericPopup::hide();  // it lies over the dialog
    tapPath("exit/cancle");
    EXPECT_FALSE(shell()->exit->visible);
    EXPECT_TRUE(shell()->contentLoader->visible);
    runtime->back();
    tapPath("exit/exit");
    EXPECT_TRUE(exited());
    EXPECT_EQ(runtime->app().exitCode(), 0);
}

TEST_F(ShellTest, BackOnOtherScreens) {
    startApp();
    game().changeScreenTo("MenuScreen");
    GenericPopup::oneGenericPopUpPlease("no lives");
    // The first press is spent on the popup and the menu stays; the second one leaves the menu.
    runtime->back();
    EXPECT_FALSE(GenericPopup::isShown());
    EXPECT_EQ(screenName(), "MenuScreen");
    seen.clear();
    runtime->back();
    EXPECT_EQ(screenName(), "HomeScreen");
    EXPECT_EQ(count(GameEvent::GAME_END), 1);

    game().changeScreenTo("GameOver");
    seen.clear();
    runtime->back();
    EXPECT_EQ(screenName(), "HomeScreen");
    EXPECT_EQ(count(GameEvent::GAME_END), 1);
    EXPECT_EQ(count(ScreenEvent::CHANGE_SCREEN), 1);

    game().changeScreenTo("StoreScreen");
    runtime->back();
    EXPECT_EQ(screenName(), "HomeScreen");

    seen.clear();
    runtime->key(rt::KeyboardEvent::MENU);
    EXPECT_TRUE(seen.empty());
    EXPECT_FALSE(exited());
}

TEST_F(ShellTest, BackDuringTheBootScreenDoesNothing) {
    // Accepts the gate but leaves the clock alone, so the boot screen is still up. Unlike at the
    // gate, where the key exits, the game's handler is already in place here and swallows the
    // press.
    startApp(true, false);
    runtime->back();
    EXPECT_FALSE(exited());
    EXPECT_EQ(screenName(), "VARNLoader");
}

TEST_F(ShellTest, BackInPlay) {
    startApp();
    playLevel();
    runtime->back();
    ASSERT_TRUE(shell()->gamePause->isPaused);
    // The pause also turns game_on off; after resuming, it must be on again once the clock has run
    // on, with a single GAME_BEGIN.
    EXPECT_FALSE(game().game_on);
    seen.clear();
    runtime->back();  // resume
    EXPECT_FALSE(shell()->gamePause->isPaused);
    advance(10);
    EXPECT_EQ(count(GameEvent::GAME_BEGIN), 1);
    EXPECT_TRUE(game().game_on);

    // The hint offer ignores the key; a popup is closed by it.
    tapOn(game().textField->hint_btn);
    ASSERT_TRUE(shell()->hint_available_popup->visible);
    runtime->back();
    EXPECT_FALSE(shell()->gamePause->isPaused);
    EXPECT_TRUE(shell()->hint_available_popup->visible);
    tapPath("hint_available_popup/no_btn");
    advance(10);
    GenericPopup::oneGenericPopUpPlease("x");
    runtime->back();
    EXPECT_FALSE(GenericPopup::isShown());
    EXPECT_FALSE(shell()->gamePause->isPaused);

    // The hint shop is closed by it.
    shell()->openHintStorePopup();
    if (game().hintStoreOpen) {
        runtime->back();
        EXPECT_FALSE(game().hintStoreOpen);
        EXPECT_EQ(shell()->getChildByName("hintStore"), nullptr);
        EXPECT_FALSE(shell()->gamePause->isPaused);
    }
    advance(20);

    // Right after a find it does nothing.
    tapCat();
    // A press between a find and what follows it must neither pause the game nor exit.
    runtime->back();
    EXPECT_FALSE(shell()->gamePause->isPaused);
    EXPECT_FALSE(exited());
}

TEST_F(ShellTest, TheRateDialogOpensTheStorePage) {
    startApp();
    runtime->settings().set("store_app_id", "com.example.cats");
    game().game_market_url = "market://details?id=com.example.cats";
    game().showRatingPopup();
    ASSERT_TRUE(shell()->rate_exit->visible);
    // The content is hidden while the dialog is up; both ways out, rate and close, must bring it
    // back.
    EXPECT_FALSE(shell()->contentLoader->visible);
    EXPECT_EQ(shell()->rate_exit->child<rt::TextField>("txt1")->text(), Localise::getText("223"));
    tapPath("rate_exit/rate");
    EXPECT_FALSE(shell()->rate_exit->visible);
    EXPECT_TRUE(shell()->contentLoader->visible);
    EXPECT_EQ(runtime->platform().device->opened.back(), "market://details?id=com.example.cats");
    game().showRatingPopup();
    tapPath("rate_exit/close_btn");
    EXPECT_FALSE(shell()->rate_exit->visible);
    EXPECT_TRUE(shell()->contentLoader->visible);

    // Over the episode-complete screen the back key leaves the dialog alone.
    useEpisodes({1, 1});
    game().startFromEpisode(0);
    advance(20);
    // The episode has a single level, so this one find completes it; after 1600 the game is on its
    // end screen.
    tapCat();
    advance(1600);
    ASSERT_TRUE(game().levelIsEndScreen);
    game().showRatingPopup();
    runtime->back();
    EXPECT_TRUE(shell()->rate_exit->visible);
    EXPECT_FALSE(shell()->gamePause->isPaused);
    EXPECT_FALSE(exited());
}

// ---- music, meows and ad notices ---------------------------------------------------------------

TEST_F(ShellTest, MusicAndMeowsFollowTheMuteSwitch) {
    startApp();
    EXPECT_EQ(plays("BgSound"), 1);
    game().meow();
    EXPECT_EQ(meows(), 1);

    runtime->deactivate();
    EXPECT_EQ(sounds().back(), "stop BgSound");
    runtime->platform().notifications->badge = 4;
    runtime->activate();
    EXPECT_EQ(plays("BgSound"), 2);
    EXPECT_EQ(runtime->platform().notifications->badge, 0);
    EXPECT_FALSE(runtime->platform().ads->paused());

    // Takes effect without a restart. While muted, meow() and playMusic() together leave a single
    // stopAll and no play.
    game().lsd->write("audio_mute", true);
    runtime->sound().clearHistory();
    game().meow();
    game().playMusic();
    EXPECT_EQ(meows(), 0);
    EXPECT_EQ(plays("BgSound"), 0);
    EXPECT_EQ(sounds(), (std::vector<std::string>{"stopAll"}));

    restart();
    LocallyStoredData("zqv2").write("audio_mute", true);
    startApp();
    EXPECT_EQ(plays("BgSound"), 0);
    game().lsd->write("audio_mute", false);
    game().playMusic();
    EXPECT_EQ(plays("BgSound"), 1);
}

TEST_F(ShellTest, EveryMeowIsDrawnAnew) {
    startApp();
    // The scripted draws fit 1 + floor(r * 6): 0.0 gives Meow1, 0.99 gives 5.94 and so Meow6, 0.5
    // gives 3 and so Meow4. The repeated 0.0 shows that the same meow may follow itself.
    runtime->random().script({0.0, 0.0, 0.99, 0.5});
    runtime->sound().clearHistory();
    for (int i = 0; i < 4; ++i) game().meow();
    EXPECT_EQ(sounds(), (std::vector<std::string>{"play Meow1", "play Meow1", "play Meow6", "play Meow4"}));
}

TEST_F(ShellTest, AdNotices) {
    startApp();
    auto& ads = *runtime->platform().ads;
    EXPECT_TRUE(ads.initialised());
    EXPECT_TRUE(game().adLoaded);
    ads.setMode(rt::SimulatedAds::Mode::NONE);
    advance(10);
    EXPECT_FALSE(game().adLoaded);

    game().showLoader();
    EXPECT_EQ(shell()->getChildAt(shell()->numChildren() - 1)->name, "loaderAnim");
    rt::DataEvent failed(rt::RewardedVideoAds::SHOW_FAILED, "no video");
    ads.dispatchEvent(failed);
    EXPECT_EQ(shell()->getChildByName("loaderAnim"), nullptr);
    // The game's handle on the popup is weak; lock() keeps the popup alive while its texts are
    // read and gives null if it is gone.
    auto box = game().adFailGenericPopup.lock();
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->data_txt->text(), Localise::getText("25"));
    EXPECT_EQ(box->title_txt->text(), Localise::getText("22"));

    game().hideLoader();  // without the busy clip: nothing happens
    runtime->sound().clearHistory();
    ads.dispatchEvent(rt::RewardedVideoAds::OPENED);
    EXPECT_EQ(sounds(), (std::vector<std::string>{"stop BgSound"}));
    ads.dispatchEvent(rt::RewardedVideoAds::ENDED);
    EXPECT_EQ(plays("BgSound"), 1);
}

TEST_F(ShellTest, InterstitialNoticesStopAndRestartTheMusic) {
    startApp();
    runtime->sound().clearHistory();
    rt::Log::get().clear();
    // Starting the app may already have posted music events, so the later counts are compared with
    // these baselines rather than with fixed numbers.
    int stops = count(ScreenEvent::STOP_MUSIC), starts = count(ScreenEvent::PLAY_MUSIC);
    rt::simulateInterstitial(*runtime->platform().ads, 2000);
    advance(10);
    EXPECT_EQ(count(ScreenEvent::STOP_MUSIC), stops + 1);
    EXPECT_EQ(sounds(), (std::vector<std::string>{"stop BgSound"})) << "opened stops the music; succeeded only logs";
    EXPECT_TRUE(logHas("interstitial shown"));
    // 10 + 2000 runs past the 2000 that the simulated ad stays open, so its closing falls in this
    // step.
    advance(2000);
    EXPECT_EQ(count(ScreenEvent::PLAY_MUSIC), starts + 1);
    EXPECT_EQ(plays("BgSound"), 1) << "closed plays it again";
}

TEST_F(ShellTest, TrackingEventsNeedTheirTexts) {
    startApp();
    seen.clear();
    // An event needs both of its texts and a page its one; with any of them empty, nothing reaches
    // the bus.
    game().trackPage("");
    game().trackEvent("", "x");
    game().trackEvent("Game", "");
    EXPECT_TRUE(seen.empty());
    std::string label = "?";
    double value = 0;
    rt::Object owner;
    game().addEventListener(GameEvent::TRACK_EVENT, &owner, &label, [&](rt::Event& e) {
        label = e.as<GameEvent>()->trackLabel;
        value = e.as<GameEvent>()->trackValue;
    });
    game().trackEvent("Game", "complete");
    EXPECT_EQ(label, "");
    // An event sent without a value carries NaN, which is unequal even to itself, so it has to be
    // tested with isnan.
    EXPECT_TRUE(std::isnan(value));
    game().trackPage("GameEnd");
    EXPECT_EQ(count(GameEvent::TRACK_PAGE), 1);
}

TEST_F(ShellTest, TheScreenshotIsEmptyAfterAGameBegin) {
    startApp();
    shell()->takeScreenShotBeforeGameOver();
    EXPECT_TRUE(game().screenshotSaved);
    EXPECT_FALSE(game().screenShotData()->empty());
    // Beginning a game drops the picture taken for the previous game over, so the new game starts
    // with an empty one.
    game().gameBegin();
    EXPECT_TRUE(game().screenShotData()->empty());
}

}  // namespace
}  // namespace core_test
