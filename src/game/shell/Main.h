#pragma once
#include <memory>
#include <string>
#include <vector>

#include "runtime/ArtContract.h"
#include "runtime/Display.h"
#include "runtime/Render.h"
#include "runtime/Scheduler.h"
#include "runtime/Sound.h"
#include "utils/debug/Debug.h"

class ContentLoader;
class ClickText;
class GamePause;

// The application shell: the root clip. Start-up, the EULA gate, the screen host, tap
// counting, the hint controls, the back key and its dialogs, music, meows and ad notices.
class Main : public rt::MovieClip {
public:
    Main();
    ~Main() override;

    // Pause: the overlay goes on top and the game ends (not while the controls do not answer).
    void handleHUD(rt::Event* tap = nullptr);
    // Whether the HUD's buttons and the back key's pause answer: not from a find to the next
    // level, nor from a last tap spent on the cat to the taps-finished popup it brings.
    bool controlsAnswer() const;
    // Shows the exit dialog.
    void handleUserExitRequest();
    // Takes the busy clip away when the shell holds it.
    void removeLoaderAnim();
    // Draws the stage into a bitmap and hands it to the game state.
    void takeScreenShotBeforeGameOver();

    // Handlers other parts may call directly.
    void handleGameEnd(rt::Event* e = nullptr);
    void openHintStorePopup(rt::Event* tap = nullptr);
    void handleHintStorePopupClose(rt::Event* e = nullptr);
    void playMenuMusic(rt::Event* e = nullptr);
    void pauseMenuMusic(rt::Event* e = nullptr);
    std::string getRandomMeow() const;

    // Standing parts.
    ContentLoader* contentLoader = nullptr;
    ClickText* clicks = nullptr;
    std::shared_ptr<GamePause> gamePause;
    rt::Sprite* transitionHolder = nullptr;
    rt::DisplayObject* hintStore = nullptr;
    std::shared_ptr<rt::BitmapData> bitmapData;
    std::string homeScreenSound = "BgSound";
    std::shared_ptr<rt::SoundChannel> soundChannel;
    std::vector<std::string> meowArray;
    std::string EULA_ACCEPTED;

    // Editor children.
    rt::MovieClip* eula_mc = nullptr;
    rt::MovieClip* rate_exit = nullptr;
    rt::MovieClip* exit = nullptr;
    rt::MovieClip* hint_available_popup = nullptr;
    rt::MovieClip* clicker = nullptr;
    rt::DisplayObject* mask_mc = nullptr;

    // The names whose taps are never counted.
    static const std::vector<std::string>& freeTapNames();

private:
    void initGame();
    void onOrientationChanging(rt::Event& e);
    void onEulaAccept(rt::Event& e);
    void onEulaDismiss(rt::Event& e);
    void onEulaPolicy(rt::Event& e);
    void onContentLoaded(rt::Event& e);
    void handleChangeScreen(rt::Event& e);
    void handleGameBegin(rt::Event& e);
    void onGameEnd(rt::Event& e);
    void onPlayMusic(rt::Event& e);
    void onStopMusic(rt::Event& e);
    void playMeow(rt::Event& e);
    void onTrackPage(rt::Event& e);
    void onTrackEvent(rt::Event& e);
    void trackPage(const std::string& page);
    void trackEvent(const std::string& category, const std::string& action, const std::string& label, double value);
    void handleShowHint(rt::Event& e);
    void handleHideHint(rt::Event& e);
    void showRateScreen(rt::Event& e);
    void handleKeyDown(rt::Event& e);
    void handleExitClick(rt::Event& e);
    void handleExitCancleClick(rt::Event& e);
    void handleRateClick(rt::Event& e);
    void handleNoRateClose(rt::Event& e);
    void onPauseTap(rt::Event& e);
    void handleHint(rt::Event& e);
    void onBuyHintTap(rt::Event& e);
    void handleHintUseAction(rt::Event& e);
    void handleHintUseCancel(rt::Event& e);
    void hintPopupClosed(rt::Event& e);
    void onHintStoreClose(rt::Event& e);
    void onDeactivate(rt::Event& e);
    void onActivate(rt::Event& e);
    void gameOn(rt::Event& tap);
    rt::TimerId countTapsTimer_ = 0;    // arms the stage tap counter 10 ms after a game begins
    rt::TimerId noTapsPopupTimer_ = 0;  // the taps-finished popup due after a last tap on the cat
    void showNoTapsPopup();
    void onTapsFinishedPopUpClose(rt::Event& e);
    void startAds();
    void onAdOpened(rt::Event& e);
    void onAdClosed(rt::Event& e);
    void onAdAvailability(rt::Event& e);
    void onAdStarted(rt::Event& e);
    void onAdEnded(rt::Event& e);
    void onAdRewarded(rt::Event& e);
    void onAdShowFailed(rt::Event& e);
    void onInterstitialShown(rt::Event& e);
    void onInterstitialOpened(rt::Event& e);
    void onInterstitialClosed(rt::Event& e);
    void signInGameServices();
    void onSignInSucceeded(rt::Event& e);
    void onSignInFailed(rt::Event& e);
    void showDialog(rt::DisplayObject* dialog);
    void closeDialog(rt::DisplayObject* dialog);
    static void setLabel(rt::DisplayObject* button, const std::string& text);

    Debug _debug;
    bool gameStarted_ = false;
    rt::ArtStandIns standIns_;
};
