#pragma once
#include <cmath>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "levels/ToyInfo.h"
#include "runtime/Event.h"
#include "runtime/Scheduler.h"
#include "utils/debug/Debug.h"

namespace rt {
class BitmapData;
class DisplayObjectContainer;
class MovieClip;
class Stage;
struct ClassInfo;
using ClassId = const ClassInfo*;
}  // namespace rt

struct EpisodeInfo;
struct EpisodesFile;
struct FirstRunFile;
class LevelController;
class LocallyStoredData;
class Main;
class ClickText;
class GenericPopup;
class ZefAnalytics;
class OfflineTimer;
class LocalNotification;
struct GameSingletonError;

// The one game state: episode and level flow, taps, hints, lives, toys, the services, and
// the event bus towards the shell.
class GameSingleton : public rt::EventDispatcher {
public:
    static constexpr const char* SHOW_EXIT = "showExit";
    static constexpr const char* STOP_MINI_GAME = "StopMiniGame";

    explicit GameSingleton(const GameSingletonError& token);
    ~GameSingleton() override;

    // The game state, made on the first call.
    static GameSingleton* getInstance();
    static GameSingleton* instance;
    // Drops the game state (tests only; the app keeps it for its whole life).
    static void resetForTests();

    // ---- owned and referenced -------------------------------------------------------
    std::unique_ptr<LocallyStoredData> lsd;  // store "zqv2"
    std::shared_ptr<ZefAnalytics> analytics;
    std::shared_ptr<rt::MovieClip> loaderAnim;  // the busy clip "Loader"
    Main* main = nullptr;                       // the shell
    ClickText* textField = nullptr;             // the HUD
    rt::Stage* stageRef = nullptr;
    rt::DisplayObjectContainer* transitionHolder = nullptr;
    std::shared_ptr<OfflineTimer> OT;
    std::shared_ptr<LocalNotification> notification;

    // ---- state --------------------------------------------------------------------
    rt::ClassId currentScreen = nullptr;  // the screen class last asked for
    rt::ClassId level = nullptr;          // what GameScreen shows (nullptr for an unregistered class)
    bool levelIsEndScreen = false;        // `level` is the episode-complete or the end screen
    std::shared_ptr<LevelController> _levelController;
    int clickCount = 0;
    bool game_on = false;
    int wrongClickCount = 0;
    bool catFoundThisLevel = false;
    bool taps_finish_popup_visible = false;
    bool hudNeededWhenGameResumed = true;
    bool hintStoreOpen = false;
    bool hintVisible = false;
    bool adLoaded = false;
    std::weak_ptr<GenericPopup> adFailGenericPopup;
    std::string game_market_url;
    std::string game_web_url;
    bool screenshotSaved = true;
    bool toyFoundFlag = false;
    std::vector<ToyInfo> toyList;  // empty until toys.xml has been read
    bool toyListRead = false;
    int maxLives = 0;  // set by the life timer at start
    int lifeRefillTime_inMinutes = 20;
    rt::TimerId transitionTimeOut = 0;

    // ---- bus ------------------------------------------------------------------------
    // Records the screen and dispatches "CHANGE_SCREEN"; `type` only decides a debug line.
    void changeScreenTo(rt::ClassId screen, const std::string& type = "");
    // The same by class name; an unregistered name is logged and nothing changes.
    void changeScreenTo(const std::string& className, const std::string& type = "");
    void gameBegin();
    void handleHUD();
    void meow();
    void stopMusic();
    void playMusic();
    void trackPage(const std::string& pageName);
    void trackEvent(const std::string& category, const std::string& action, const std::string& label = "",
                    double value = NAN);
    void showRatingPopup();
    void showLoader();
    void hideLoader();
    void hideHUD();
    void showHUD();
    void stopMiniGame();

    std::shared_ptr<rt::BitmapData> screenShotData() const;  // empty (0 x 0) unless saved
    void setScreenShotData(std::shared_ptr<rt::BitmapData> bmp);

    static std::string strReplace(const std::string& str, const std::string& search, const std::string& replace);
    static std::string stripIAPTitle(const std::string& title);
    void flurryEventLogg(const std::string& value = "");
    void fbLogin(const std::string& first = "", const std::string& second = "");
    void facebookInit();
    void facebookLogin();

    // ---- episode and level flow -----------------------------------------------------
    void startFromEpisode(int index);
    void loadNextLevel();
    void catFound(double x, double y);
    void loadNextEpisode();
    bool isNextEpisodeUnlocked() const;
    void unlockEpisodes(int index, std::optional<int> taps = std::nullopt);
    void giveFreeTaps(int taps);
    void reloadLevel();
    void allEpisodeComplete(rt::ClassId screen);
    // The live episode list; empty before episodes.xml has been read.
    std::vector<EpisodeInfo>& getEpisodeData();
    std::optional<std::string> getHintForCurrentLevel() const;
    int currentLevel() const;
    int currentEpisode() const { return _currentEpisode; }
    void handlePause();
    // Minigame settings of the next episode, as written on its record (texts under "cat",
    // "dog", "duration" and "interval"; those left out are absent); false in the last episode.
    nlohmann::json getMiniGameData() const;
    // Shows the minigame through the screen change.
    void loadMiniGame();

    // The hint text panel (nothing sets it in the shipped game).
    rt::DisplayObject* hintTextDisplayRef = nullptr;
    void showHintText(double stageHeight);
    void hideHintText(double stageHeight);

    // ---- data files -----------------------------------------------------------------
    void gameConfig(const FirstRunFile& config);
    void configureEpisodes(const EpisodesFile& episodes);
    void handleToyInfo(const ToysFile& toys);

    // ---- toys, hints and lives ------------------------------------------------------
    void toyFound();
    // Status of the toy of that 1-based episode number (the last match), or nullopt.
    std::optional<std::string> checkIfToyCollectedForEP(int episodeNumber) const;
    std::optional<std::string> unlockGift(const std::string& giftBoxName);
    std::optional<std::string> getLockTextForToyName(const std::string& toyName) const;

    int hintCount() const;  // reads "hints" on every call (0 when absent)
    void setHintCount(int value);
    int getUserHintCount();
    int life() const;  // reads "l" on every call (0 when absent)
    void setLife(int value);
    void initOT();
    void initNotifications();

private:
    void writeToys();
    void giveHints(int hints);
    void removeTransitionsLater();

    Debug _debug;
    int _currentEpisode = -1;
    int _cachedHintCount = 0;
    double hintPanelStageHeight_ = -1;
    std::shared_ptr<rt::BitmapData> screenShot_;
};

// Whether a class id names the class of that name.
bool isClassNamed(rt::ClassId id, const char* name);
