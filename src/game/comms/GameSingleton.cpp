#include "comms/GameSingleton.h"

#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>

#include "LocalNotification/LocalNotification.h"
#include "OfflineTimerSystem/OfflineTimer.h"
#include "analytics/ZefAnalytics.h"
#include "aux/FBHelper.h"
#include "comms/GameSingletonConfig.h"
#include "comms/LocallyStoredData.h"
#include "events/GameEvent.h"
#include "events/ScreenEvent.h"
#include "levels/EpisodeInfo.h"
#include "levels/LevelController.h"
#include "localisation/Localise.h"
#include "runtime/Log.h"
#include "runtime/Runtime.h"
#include "runtime/Tween.h"
#include "screens/ClickText.h"
#include "shell/Main.h"

// Defined only in this source file, so the constructor that asks for one can be called only from
// here.
struct GameSingletonError {};

namespace {
using nlohmann::json;

// Owns the instance; the static member `instance` is only a plain pointer to it.
std::unique_ptr<GameSingleton>& holder() {
    static std::unique_ptr<GameSingleton> h;
    return h;
}

// Converting a double outside the int range is undefined in C++, so the limits are checked first.
// 2.9 becomes 2, 3e9 becomes 2147483647, and NaN or an infinity becomes 0.
int toInt(double v) {
    if (!std::isfinite(v)) return 0;
    if (v <= std::numeric_limits<int>::min()) return std::numeric_limits<int>::min();
    if (v >= std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
    return static_cast<int>(v);
}

// A first-run value as a number: whole numbers stay whole; a text that is no number is null.
json numberValue(const std::string& text) {
    json probe = json(text);
    double d = storedNumber(probe, std::numeric_limits<double>::quiet_NaN());
    if (!std::isfinite(d)) return nullptr;
    // Below 9.0e15 a double still holds every whole number exactly, so the cast loses nothing: 5.0
    // is stored as 5, while 2.5 stays a double.
    if (d == std::floor(d) && std::fabs(d) < 9.0e15) return static_cast<std::int64_t>(d);
    return d;
}

// Compares as numbers, not as text. An id that is no number falls back to NaN and so matches no
// episode.
bool sameEpisodeNumber(const std::string& episodeId, int number) {
    double d = storedNumber(json(episodeId), std::numeric_limits<double>::quiet_NaN());
    return std::isfinite(d) && d == number;
}

rt::ClassId classNamed(const char* name) { return rt::ClassRegistry::get().find(name); }

const char* HINTS = "hints";
const char* LIFE = "l";
const char* TOYS = "toys";
}  // namespace

bool isClassNamed(rt::ClassId id, const char* name) { return id && id->name == name; }

GameSingleton* GameSingleton::instance = nullptr;

GameSingleton::GameSingleton(const GameSingletonError&) : _debug("GameSingleton", true) {}

GameSingleton::~GameSingleton() = default;

GameSingleton* GameSingleton::getInstance() {
    if (instance) return instance;
    // `instance` is still null while the constructor runs, so nothing called from the constructor
    // may use getInstance; it would start building another one.
    holder() = std::make_unique<GameSingleton>(GameSingletonError{});
    instance = holder().get();
    // The game state goes with the runtime that it was made in.
    if (rt::Runtime::exists()) rt::Runtime::get().atShutdown([] { GameSingleton::resetForTests(); });
    // What the game state owns is made once `instance` is set, so that its parts can reach it.
    instance->lsd = std::make_unique<LocallyStoredData>("zqv2");
    instance->analytics = std::make_shared<ZefAnalytics>();
    instance->loaderAnim = rt::make<rt::MovieClip>("Loader");
    return instance;
}

// Also runs at the runtime's shutdown, not just in tests. A second call finds `instance` null and
// skips the parts.
void GameSingleton::resetForTests() {
    if (auto* gs = instance) {
        // The parts go while `instance` is still set, so that their destructors can still reach
        // the game state.
        gs->OT.reset();
        gs->notification.reset();
        gs->analytics.reset();
        gs->loaderAnim.reset();
    }
    holder().reset();
    instance = nullptr;
    Localise::resetForTests();
    DebugSingleton::resetForTests();
}

// ---- bus ----------------------------------------------------------------------------

void GameSingleton::changeScreenTo(rt::ClassId screen, const std::string& type) {
    if (!screen) {
        rt::log("GameSingleton: changeScreenTo without a screen class");
        return;
    }
    _debug.show(type.empty() ? screen->name : screen->name + " (" + type + ")");
    // Leaving play cancels a pending next level, so the player is not pulled back into it.
    if (transitionTimeOut && !isClassNamed(screen, "GameScreen")) {
        rt::clearTimeout(transitionTimeOut);
        transitionTimeOut = 0;
    }
    ScreenEvent e(ScreenEvent::CHANGE_SCREEN);
    // Set before the dispatch, so listeners that read currentScreen already see the new one.
    currentScreen = screen;
    e.jumptToScreen = screen;
    dispatchEvent(e);
}

// An unknown name is logged and leaves the current screen and any pending next level as they are.
void GameSingleton::changeScreenTo(const std::string& className, const std::string& type) {
    rt::ClassId id = rt::ClassRegistry::get().find(className);
    if (!id) {
        rt::log("GameSingleton: cannot show '" + className + "': no screen class of that name");
        return;
    }
    changeScreenTo(id, type);
}

void GameSingleton::gameBegin() {
    // From here screenShotData gives an empty bitmap until a new picture is set.
    screenshotSaved = false;
    GameEvent e(GameEvent::GAME_BEGIN);
    dispatchEvent(e);
}

void GameSingleton::handleHUD() {
    GameEvent e(GameEvent::GAME_END);
    dispatchEvent(e);
}

void GameSingleton::meow() {
    ScreenEvent e(ScreenEvent::MEOW);
    dispatchEvent(e);
}

void GameSingleton::stopMusic() {
    ScreenEvent e(ScreenEvent::STOP_MUSIC);
    dispatchEvent(e);
}

void GameSingleton::playMusic() {
    ScreenEvent e(ScreenEvent::PLAY_MUSIC);
    dispatchEvent(e);
}

void GameSingleton::trackPage(const std::string& pageName) {
    if (pageName.empty()) return;
    GameEvent e(GameEvent::TRACK_PAGE);
    e.trackPage = pageName;
    dispatchEvent(e);
}

void GameSingleton::trackEvent(const std::string& category, const std::string& action, const std::string& label,
                               double value) {
    // Category and action are both required; the label may be empty.
    if (category.empty() || action.empty()) return;
    GameEvent e(GameEvent::TRACK_EVENT);
    e.trackCategory = category;
    e.trackAction = action;
    e.trackLabel = label;
    e.trackValue = value;
    dispatchEvent(e);
}

void GameSingleton::showRatingPopup() {
    _debug.show("dispatching event to show rating popup");
    dispatchEvent(SHOW_EXIT);
}

void GameSingleton::showLoader() {
    if (!main || !loaderAnim) return;
    loaderAnim->name = "loaderAnim";
    if (main->contains(loaderAnim.get()) && loaderAnim->parent() == main)
        main->setChildIndex(loaderAnim.get(), main->numChildren() - 1);
    else main->addChild(loaderAnim);
}

void GameSingleton::hideLoader() {
    if (main) main->removeLoaderAnim();
}

void GameSingleton::hideHUD() {
    if (textField) textField->visible = false;
}

void GameSingleton::showHUD() {
    if (textField) textField->visible = true;
}

void GameSingleton::stopMiniGame() { dispatchEvent(STOP_MINI_GAME); }

// Never gives null: without a saved picture the caller gets a bitmap of 0 by 0.
std::shared_ptr<rt::BitmapData> GameSingleton::screenShotData() const {
    if (screenshotSaved && screenShot_) return screenShot_;
    return std::make_shared<rt::BitmapData>(0, 0);
}

void GameSingleton::setScreenShotData(std::shared_ptr<rt::BitmapData> bmp) {
    screenShot_ = std::move(bmp);
    screenshotSaved = true;
}

std::string GameSingleton::strReplace(const std::string& str, const std::string& search, const std::string& replace) {
    // An empty search would match at every position without moving on, and the loop would not end.
    if (search.empty()) return str;
    std::string out;
    size_t pos = 0;
    for (;;) {
        size_t hit = str.find(search, pos);
        if (hit == std::string::npos) break;
        out.append(str, pos, hit - pos);
        out += replace;
        // Goes on behind the match, so matches do not overlap and inserted text is not searched
        // again: "aaa" with "aa" replaced by "b" gives "ba".
        pos = hit + search.size();
    }
    out.append(str, pos, std::string::npos);
    return out;
}

// Keeps the first two words: "Ten Hints Pack" becomes "Ten Hints". A title without a blank comes
// back unchanged, and two blanks in a row make the second word empty.
std::string GameSingleton::stripIAPTitle(const std::string& title) {
    size_t blank = title.find(' ');
    if (blank == std::string::npos) return title;
    std::string first = title.substr(0, blank);
    size_t next = title.find(' ', blank + 1);
    std::string second = title.substr(blank + 1, next == std::string::npos ? std::string::npos : next - blank - 1);
    return first + " " + second;
}

void GameSingleton::flurryEventLogg(const std::string&) {}

void GameSingleton::fbLogin(const std::string&, const std::string&) {}

void GameSingleton::facebookInit() { FBHelper::init(); }

void GameSingleton::facebookLogin() { FBHelper::login(); }

// ---- episode and level flow ---------------------------------------------------------

void GameSingleton::startFromEpisode(int index) {
    if (textField && textField->hint_icon) textField->hint_icon->gotoAndStop(1);
    _currentEpisode = index;
    // No controller and no tap count for the episode both end in the same early return, before a
    // pending level is dropped or the tap count changes.
    std::optional<int> taps = _levelController ? _levelController->getTapsForEpisode(index) : std::nullopt;
    if (!taps) {
        _debug.show("TAP COUNT RETURNED UNDEFINED");
        return;
    }
    // A restart drops a next level still pending from a find.
    if (transitionTimeOut) {
        rt::clearTimeout(transitionTimeOut);
        transitionTimeOut = 0;
    }
    catFoundThisLevel = false;
    // Has to be set before loadNextLevel, which writes it to the HUD and sends it to the
    // analytics.
    clickCount = *taps;
    _levelController->setEpisodeNum(index);
    // Episodes count from 0 in the code and from 1 in the analytics, so index 0 is sent as 1.
    if (analytics) analytics->sendEpisodeStart(index + 1, *taps);
    loadNextLevel();
    // loadNextLevel has already dispatched GAME_BEGIN once; this sends it again 10 ms later, after
    // the screen change has been dispatched.
    rt::setTimeout(
        [this] {
            GameEvent e(GameEvent::GAME_BEGIN);
            dispatchEvent(e);
        },
        10, this);
}

void GameSingleton::loadNextLevel() {
    // The timer that led here is spent, so its handle is cleared; otherwise catFound or
    // changeScreenTo would try to cancel it.
    transitionTimeOut = 0;
    hudNeededWhenGameResumed = true;
    // While the popup for used-up taps is open the controller is not advanced, so the player stays
    // on the same level.
    if (taps_finish_popup_visible) {
        screenshotSaved = false;
        return;
    }
    catFoundThisLevel = false;
    gameBegin();
    if (!_levelController) {
        rt::log("GameSingleton: no episodes have been read; no level to show");
        screenshotSaved = false;
        return;
    }
    // Moves the controller on, so it must come before episodeOver, currentLevel and levelHasHints,
    // which are meant for the new level.
    level = _levelController->getNextLevel();
    levelIsEndScreen = _levelController->episodeOver();
    if (textField) {
        if (textField->clicksCount) textField->clicksCount->setText(std::to_string(clickCount));
        // The level shown is one less than currentLevel(): a value of 4 in an episode of 10 levels
        // reads "3/10". The analytics calls subtract the same one.
        if (textField->episode)
            textField->episode->setText(std::to_string(currentLevel() - 1) + "/" +
                                        std::to_string(_levelController->getTotalLevelsInCurrentEpisode()));
    }
    if (analytics) analytics->sendLevelStart(currentEpisode() + 1, currentLevel() - 1, clickCount);
    // The end screen counts as a level too: play is closed here, but the code still goes on to
    // show GameScreen.
    if (levelIsEndScreen) {
        if (analytics) analytics->sendEpisodeComplete(currentEpisode() + 1, clickCount);
        game_on = false;
        ScreenEvent noHint(ScreenEvent::LEVEL_HAS_NO_HINT);
        dispatchEvent(noHint);
        GameEvent end(GameEvent::GAME_END);
        dispatchEvent(end);
    }
    changeScreenTo(classNamed("GameScreen"));
    removeTransitionsLater();
    // A negative height means showHintText has not run yet, so the stage's own height is used
    // instead.
    if (hintVisible) hideHintText(hintPanelStageHeight_ >= 0 ? hintPanelStageHeight_ : rt::Stage::HEIGHT);
    ScreenEvent hint(_levelController->levelHasHints() ? ScreenEvent::LEVEL_HAS_HINT : ScreenEvent::LEVEL_HAS_NO_HINT);
    dispatchEvent(hint);
    screenshotSaved = false;
}

void GameSingleton::removeTransitionsLater() {
    if (!transitionHolder || transitionHolder->numChildren() == 0) return;
    // Only the clips present now are noted, so a transition added by a quick next find is not cut
    // short. Weak pointers keep the timer from prolonging the life of the clips or of the holder.
    std::vector<std::weak_ptr<rt::DisplayObject>> clips;
    for (const auto& c : transitionHolder->children()) clips.push_back(c);
    std::weak_ptr<rt::Object> holderWatch = transitionHolder->weak_from_this();
    rt::DisplayObjectContainer* holderPtr = transitionHolder;
    rt::setTimeout(
        [clips, holderWatch, holderPtr] {
            // The holder may be gone when the timer fires; this check must come before holderPtr
            // is used.
            if (holderWatch.expired()) return;
            for (const auto& w : clips)
                if (auto c = w.lock())
                    if (c->parent() == holderPtr) holderPtr->removeChild(c.get());
        },
        1800, this);
}

void GameSingleton::catFound(double, double) {
    rt::setTimeout([this] { game_on = false; }, 50, this);
    catFoundThisLevel = true;
    if (transitionHolder) {
        transitionHolder->addChild(rt::make<rt::MovieClip>("FullScreenTransition"));
        rt::Stage* stage = stageRef ? stageRef : &rt::stage();
        // The transition is placed at the pointer, not at the coordinates passed in.
        transitionHolder->x = stage->pointer.x;
        transitionHolder->y = stage->pointer.y;
    }
    wrongClickCount = 0;
    if (textField && textField->hint_icon) textField->hint_icon->gotoAndStop(1);
    if (analytics)
        analytics->sendLevelComplete(currentEpisode() + 1, currentLevel() - 1, clickCount, true, getUserHintCount());
    // A second find within the 1600 ms replaces the timer, so the game moves on by one level and
    // not two.
    if (transitionTimeOut) rt::clearTimeout(transitionTimeOut);
    transitionTimeOut = rt::setTimeout([this] { loadNextLevel(); }, 1600, this);
}

void GameSingleton::loadNextEpisode() {
    toyFoundFlag = false;
    if (isNextEpisodeUnlocked()) startFromEpisode(currentEpisode() + 1);
    else _debug.show("ERROR: next level is not unlocked. cannot open next episode");
}

bool GameSingleton::isNextEpisodeUnlocked() const {
    return _levelController && !_levelController->isEpisodeUnlocked(currentEpisode() + 1);
}

void GameSingleton::unlockEpisodes(int index, std::optional<int> taps) {
    if (_levelController) _levelController->unlockEpisode(index, taps);
}

void GameSingleton::giveFreeTaps(int taps) {
    if (_levelController) _levelController->addNewTapsToLatestEpisode(taps);
}

// Shows the current level's class again without advancing the controller and keeps the remaining
// taps. Unless that class is GameScreen, changeScreenTo also cancels a pending next level.
void GameSingleton::reloadLevel() {
    if (!_levelController) return;
    rt::ClassId current = _levelController->getCurrentLevel();
    if (textField && textField->clicksCount) textField->clicksCount->setText(std::to_string(clickCount));
    changeScreenTo(current);
    screenshotSaved = false;
    GameEvent e(GameEvent::GAME_BEGIN);
    dispatchEvent(e);
}

void GameSingleton::allEpisodeComplete(rt::ClassId screen) {
    GameEvent e(GameEvent::GAME_END);
    dispatchEvent(e);
    changeScreenTo(screen);
}

std::vector<EpisodeInfo>& GameSingleton::getEpisodeData() {
    static std::vector<EpisodeInfo> none;
    if (!_levelController) {
        // The empty list is shared between calls, so it is cleared in case an earlier caller added
        // to it.
        none.clear();
        return none;
    }
    return _levelController->getEpisodeInfo();
}

std::optional<std::string> GameSingleton::getHintForCurrentLevel() const {
    return _levelController ? _levelController->getHintForCurrentLevel() : std::nullopt;
}

// Falls back to 1, so that the level number "currentLevel() - 1" comes out as 0 and not negative.
int GameSingleton::currentLevel() const { return _levelController ? _levelController->currentLevel() : 1; }

void GameSingleton::handlePause() {
    if (main) main->handleHUD();
}

json GameSingleton::getMiniGameData() const {
    if (!_levelController || currentEpisode() >= _levelController->episodeCount() - 1) return false;
    json data = json::object();
    for (const auto& [key, value] : _levelController->getEpisodeInfo()[currentEpisode() + 1].miniGame)
        data[key] = value;
    return data;
}

void GameSingleton::loadMiniGame() { changeScreenTo("CatNDogRain"); }

void GameSingleton::showHintText(double stageHeight) {
    // Only the first height is remembered, even when there is no panel yet; loadNextLevel uses it
    // to hide the panel.
    if (hintPanelStageHeight_ < 0) hintPanelStageHeight_ = stageHeight;
    if (!hintTextDisplayRef) return;
    hintVisible = true;
    rt::TweenVars v;
    v.y = stageHeight;
    rt::Tween::to(hintTextDisplayRef, 0.5, v);
}

void GameSingleton::hideHintText(double stageHeight) {
    if (!hintTextDisplayRef) {
        hintVisible = false;
        return;
    }
    hintVisible = false;
    rt::TweenVars v;
    // Moves the panel past the lower edge by its own height and 100 more: a stage height of 800
    // and a panel of 120 give y = 1020.
    v.y = stageHeight + hintTextDisplayRef->height() + 100;
    rt::Tween::to(hintTextDisplayRef, 0.5, v);
}

// ---- data files ---------------------------------------------------------------------

void GameSingleton::gameConfig(const FirstRunFile& config) {
    if (analytics) analytics->sendGameInstallEvent();
    for (const auto& con : config.entries) {
        const std::string& n = con.name;
        if (n == "ep_0_tap_count") {
            // Wrapped in a list because configureEpisodes expects the tap counts as an array: a
            // value of "30" is stored as [30].
            lsd->write("ep_taps", json::array({numberValue(con.value)}));
        } else if (n == "first_play_timestamp") {
            // The entry only asks for the stamp; its own value is ignored and the device's current
            // time is written.
            lsd->write("first_play_timestamp", rt::Runtime::get().platform().device->formatDateTime(rt::wallTimeMs()));
        } else if (n == "user_rated") {
            lsd->write("user_rated", con.value);
        } else if (n == "minigame_cat_multiplier" || n == "minigame_dog_multiplier") {
            lsd->write(n, numberValue(con.value));
        } else if (n == "starting_hints") {
            // Stored under the key that hintCount reads, not under the entry's name.
            lsd->write(HINTS, numberValue(con.value));
        } else if (n == "max_lives") {
            lsd->write("maxLives", numberValue(con.value));
        } else {
            lsd->write(n, con.value);
        }
    }
    // Written last, so the mark is set only once all entries have been stored.
    lsd->write("configured", true);
}

void GameSingleton::configureEpisodes(const EpisodesFile& episodes) {
    // A file that could not be read leaves an earlier controller in place.
    if (!episodes.ok()) {
        rt::log("GameSingleton: " + episodes.error);
        return;
    }
    // The controller gets a plain pointer to the store, so the store has to outlive its use there.
    _levelController = std::make_shared<LevelController>(episodes.episodes, lsd.get());
    json taps = lsd->read(LocallyStoredData::KEY_VALUE, "ep_taps");
    // Anything stored that is not a list counts as no tap counts.
    _levelController->setEp_taps(taps.is_array() ? taps : json::array());
}

void GameSingleton::handleToyInfo(const ToysFile& toys) {
    if (!toys.ok()) {
        rt::log("GameSingleton: " + toys.error);
        return;
    }
    toyList.clear();
    json stored = lsd->read(LocallyStoredData::KEY_VALUE, TOYS);
    for (size_t i = 0; i < toys.toys.size(); ++i) {
        ToyInfo toy = toys.toys[i];
        toy.status = ToyInfo::LOCKED;
        // Stored entries are matched by position, not by name, so reordering the toys in the file
        // would give their statuses to other toys.
        if (stored.is_array() && i < stored.size() && stored[i].is_object()) {
            const json& s = stored[i].value("status", json());
            if (s.is_string()) {
                const std::string& st = s.get_ref<const std::string&>();
                // Only the three known statuses are taken over; with any other value the toy stays
                // locked.
                if (st == ToyInfo::AVAILABLE || st == ToyInfo::UNLOCKED || st == ToyInfo::LOCKED) toy.status = st;
            }
        }
        toyList.push_back(std::move(toy));
    }
    // Opens the way for toyFound and unlockGift, which store nothing until a list has been read.
    toyListRead = true;
    writeToys();
}

void GameSingleton::writeToys() {
    // Stored entries past the file's toys are kept as they are.
    json list = lsd->read(LocallyStoredData::KEY_VALUE, TOYS);
    // A missing or malformed value is replaced by a fresh list.
    if (!list.is_array()) list = json::array();
    for (size_t i = 0; i < toyList.size(); ++i) {
        if (i < list.size()) list[i] = toyList[i].toJson();
        else list.push_back(toyList[i].toJson());
    }
    lsd->write(TOYS, list);
}

// ---- toys, hints and lives ----------------------------------------------------------

void GameSingleton::toyFound() {
    toyFoundFlag = true;
    if (!toyListRead) {
        rt::log("GameSingleton: a toy was found but no toy list has been read; nothing stored");
    } else {
        for (auto& toy : toyList) {
            // currentEpisode() counts from 0 and the toys' episode ids from 1, so index 3 looks
            // for episode 4. Only the first match is changed.
            if (!sameEpisodeNumber(toy.episode_id, currentEpisode() + 1)) continue;
            // No longer "locked", so the toy's clip does not arm its button when its frame 1 next
            // asks.
            toy.status = ToyInfo::AVAILABLE;
            if (analytics) analytics->sendToyFound(currentEpisode(), currentLevel() - 1, toy.instance);
            break;
        }
        writeToys();
    }
    if (textField) textField->showHUDMessage("The key to the gift box is waiting on the home screen.");
}

// Stays empty if no toy belongs to the episode or no list has been read. Should several toys
// match, the last one counts.
std::optional<std::string> GameSingleton::checkIfToyCollectedForEP(int episodeNumber) const {
    std::optional<std::string> status;
    for (const auto& toy : toyList)
        if (sameEpisodeNumber(toy.episode_id, episodeNumber)) status = toy.status;
    return status;
}

// Returns the instance name of the first toy in that box, or nothing if no toy has it. The new
// status is stored at once, so the gift stays unlocked after a restart.
std::optional<std::string> GameSingleton::unlockGift(const std::string& giftBoxName) {
    if (!toyListRead) {
        rt::log("GameSingleton: no toy list has been read; the gift box '" + giftBoxName + "' stays closed");
        return std::nullopt;
    }
    std::optional<std::string> found;
    for (auto& toy : toyList) {
        if (toy.gift_box != giftBoxName) continue;
        toy.status = ToyInfo::UNLOCKED;
        found = toy.instance;
        break;
    }
    writeToys();
    return found;
}

std::optional<std::string> GameSingleton::getLockTextForToyName(const std::string& toyName) const {
    const ToyInfo* match = nullptr;
    for (const auto& toy : toyList)
        if (toy.instance == toyName) match = &toy;
    if (!match) return std::nullopt;
    const std::string& ids = match->lockedTextID;
    size_t cut = ids.find('_');
    std::string first = ids.substr(0, cut);
    // Takes the part between the first and the second underscore, or up to the end: both "12_34"
    // and "12_34_56" give "34". Without an underscore the second id is empty.
    std::string second = cut == std::string::npos ? "" : ids.substr(cut + 1, ids.find('_', cut + 1) - cut - 1);
    return Localise::getText(first) + " '" + Localise::getText(second) + "'";
}

int GameSingleton::hintCount() const { return toInt(storedNumber(lsd->read(LocallyStoredData::KEY_VALUE, HINTS))); }

// The one place here that writes the count in play, which keeps the cached number and the stored
// one equal.
void GameSingleton::setHintCount(int value) {
    _cachedHintCount = value;
    lsd->write(HINTS, value);
}

// Refreshes the cache from the store, so a count written there directly, as gameConfig does, is
// picked up.
int GameSingleton::getUserHintCount() {
    _cachedHintCount = hintCount();
    return _cachedHintCount;
}

// Starts from the stored count rather than the cached one, so the sum is not based on an old
// number.
void GameSingleton::giveHints(int hints) { setHintCount(getUserHintCount() + hints); }

// Read from the store each time, with no cached copy to keep in step.
int GameSingleton::life() const { return toInt(storedNumber(lsd->read(LocallyStoredData::KEY_VALUE, LIFE))); }

void GameSingleton::setLife(int value) { lsd->write(LIFE, value); }

// Made on request and not in getInstance; a further call replaces the earlier timer. resetForTests
// releases it.
void GameSingleton::initOT() { OT = std::make_shared<OfflineTimer>(); }

void GameSingleton::initNotifications() { notification = std::make_shared<LocalNotification>(); }
