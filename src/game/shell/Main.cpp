#include "shell/Main.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "LocalNotification/LocalNotification.h"
#include "analytics/ZefAnalytics.h"
#include "clips/ui/LabelClips.h"
#include "comms/GameSingleton.h"
#include "comms/LocallyStoredData.h"
#include "display/ContentLoader.h"
#include "events/GameEvent.h"
#include "events/ScreenEvent.h"
#include "levels/LevelController.h"
#include "localisation/Localise.h"
#include "runtime/ArtContract.h"
#include "runtime/Log.h"
#include "runtime/Runtime.h"
#include "screens/ClickText.h"
#include "screens/GamePause.h"
#include "screens/GenericPopup.h"
#include "screens/TapsFinished.h"
#include "screens/VARNLoader.h"
#include "utils/random/RandomNumber.h"

namespace {
using K = LocallyStoredData;

GameSingleton& gs() { return *GameSingleton::getInstance(); }

// Accepts a JSON boolean and nothing else, so a stored string "true" reads as false here. The
// licence and sign-in answers are stored as strings and are compared separately.
bool storedTrue(const nlohmann::json& v) { return v.is_boolean() && v.get<bool>(); }

bool muted() { return storedTrue(gs().lsd->read(K::KEY_VALUE, "audio_mute")); }

// Art may lack a button, so a null object is passed over and the callers need no check of their
// own.
void onTap(rt::DisplayObject* obj, Main* owner, void (Main::*fn)(rt::Event&)) {
    if (obj) obj->addEventListener(rt::Event::CLICK, owner, fn);
}

rt::DisplayObjectContainer* asContainer(rt::DisplayObject* o) { return dynamic_cast<rt::DisplayObjectContainer*>(o); }

// Gives null for a null parent and for one that holds no children; setText ignores null in turn,
// so the two can be nested without checks.
rt::DisplayObject* childOf(rt::DisplayObject* parent, const char* name) {
    auto* c = asContainer(parent);
    return c ? rt::lookupChild(*c, name) : nullptr;
}

void setText(rt::DisplayObject* field, const std::string& text) {
    if (auto* tf = dynamic_cast<rt::TextField*>(field)) tf->setText(text);
}

bool named(rt::ClassId id, const char* name) { return isClassNamed(id, name); }
}  // namespace

// Names of objects that cost no tap. gameOn compares them with the exact name of the object
// tapped, not with its parents, so renaming one of these in the art makes a tap on it count.
const std::vector<std::string>& Main::freeTapNames() {
    static const std::vector<std::string> names = {"buy_hint_btn", "hint_btn", "pause_btn", "ad_btn",
                                                   "close_btn",    "play_btn", "bg",        "hand"};
    return names;
}

namespace {
// The dialogs stay null when the art lacks them: the game then goes on without them.
const rt::ArtContract<Main> kArt{{
    {"eula_mc", &Main::eula_mc, rt::nullWhenMissing},
    {"rate_exit", &Main::rate_exit, rt::nullWhenMissing},
    {"exit", &Main::exit, rt::nullWhenMissing},
    {"hint_available_popup", &Main::hint_available_popup, rt::nullWhenMissing},
    {"clicker", &Main::clicker},
    {"mask_mc", &Main::mask_mc},
    {"eula_mc/accept", 1},
    {"eula_mc/dismiss", 1},
    {"eula_mc/policy_btn", 1},
    {"rate_exit/rate", 1},
    {"rate_exit/exit", 1},
    {"rate_exit/close_btn", 1},
    {"exit/exit", 1},
    {"exit/cancle", 1},
    {"exit/txt", 1, rt::ArtKind::TEXT},
    {"exit/exit/txt", 1, rt::ArtKind::TEXT},
    {"exit/cancle/txt", 1, rt::ArtKind::TEXT},
    {"rate_exit/txt1", 1, rt::ArtKind::TEXT},
    {"rate_exit/txt2", 1, rt::ArtKind::TEXT},
    {"rate_exit/rate/txt", 1, rt::ArtKind::TEXT},
    {"rate_exit/exit/txt", 1, rt::ArtKind::TEXT},
    {"hint_available_popup/yes_btn", 1},
    {"hint_available_popup/no_btn", 1},
}};
}  // namespace

RT_REGISTER_CLASS_ART(Main, kArt);

Main::Main() : rt::MovieClip("Main"), _debug("purr", true) {
    standIns_ = kArt.bind(*this);
    rt::Stage& stage = rt::stage();
    stage.setAspectRatio("landscape");
    stage.setOrientation(rt::Stage::Orientation::ROTATED_RIGHT);
    stage.addEventListener(rt::Event::ORIENTATION_CHANGING, this, &Main::onOrientationChanging);
    stage.inputMode = "touchPoint";

    GameSingleton& game = gs();
    game.game_web_url = rt::setting("store_web_url");
    game.game_market_url = "market://details?id=" + rt::setting("store_app_id");
    // The game state keeps a bare pointer to this object; the destructor has to take it back.
    game.main = this;

    // The answer is stored as a string. A missing value and the "false" written on dismissal both
    // differ from "true", so the panel is shown again at the next start.
    nlohmann::json eula = game.lsd->read(K::KEY_VALUE, "eula_accepted");
    EULA_ACCEPTED = eula.is_string() ? eula.get<std::string>() : "";

    for (rt::DisplayObject* d : {static_cast<rt::DisplayObject*>(rate_exit), static_cast<rt::DisplayObject*>(exit),
                                 static_cast<rt::DisplayObject*>(hint_available_popup)})
        if (d) d->visible = false;
    clicker->stop();
    // The marker is moved to the spot of each counted tap. Were it open to the mouse, it would
    // become the target of the next tap there.
    clicker->mouseEnabled = false;
    clicker->mouseChildren = false;

    if (EULA_ACCEPTED == "true") {
        if (eula_mc) eula_mc->visible = false;
        initGame();
    } else {
        if (eula_mc) {
            onTap(rt::lookupChild(*eula_mc, "accept"), this, &Main::onEulaAccept);
            onTap(rt::lookupChild(*eula_mc, "dismiss"), this, &Main::onEulaDismiss);
            onTap(rt::lookupChild(*eula_mc, "policy_btn"), this, &Main::onEulaPolicy);
            eula_mc->visible = true;
        } else {
            rt::log("purr: the art has no EULA panel; starting without it");
            initGame();
        }
    }
}

Main::~Main() {
    // Each pointer is cleared only if it still refers to this object's own parts, so a Main that
    // has since taken over keeps its entries. The instance is null when there is no game state
    // left to clean.
    if (auto* game = GameSingleton::instance) {
        if (game->main == this) game->main = nullptr;
        if (game->textField == clicks) game->textField = nullptr;
        if (game->transitionHolder == transitionHolder) game->transitionHolder = nullptr;
    }
}

// ---- start-up -------------------------------------------------------------------------

void Main::onOrientationChanging(rt::Event& e) {
    auto* o = e.as<rt::OrientationEvent>();
    if (!o) return;
    // Refusing the two upright positions leaves the change between the landscape ones open.
    if (o->afterOrientation == rt::Stage::Orientation::DEFAULT ||
        o->afterOrientation == rt::Stage::Orientation::UPSIDE_DOWN)
        e.preventDefault();
}

void Main::onEulaAccept(rt::Event&) {
    // The answer is written before the game starts, so the next start goes straight past the
    // panel.
    gs().lsd->write("eula_accepted", "true");
    if (eula_mc) eula_mc->visible = false;
    initGame();
}

void Main::onEulaDismiss(rt::Event&) {
    gs().lsd->write("eula_accepted", "false");
    rt::Runtime::get().app().exit(0);
}

void Main::onEulaPolicy(rt::Event&) {
    std::string url = rt::setting("privacy_policy_url");
    if (!rt::Runtime::get().platform().device->openURL(url))
        rt::log("purr: the privacy policy page could not be opened");
}

void Main::initGame() {
    // A second tap on accept would otherwise build another loader and another tap display and
    // start the boot chain again.
    if (gameStarted_) return;
    gameStarted_ = true;
    GameSingleton& game = gs();

    contentLoader = add(rt::make<ContentLoader>());
    contentLoader->name = "contentLoader";
    contentLoader->addEventListener(ContentLoader::CONTENT_LOADED, this, &Main::onContentLoaded);
    // The boot screen goes in directly, not through a CHANGE_SCREEN event, whose listener is added
    // further down.
    contentLoader->loadObject(rt::classOf<VARNLoader>());

    clicks = add(rt::make<ClickText>());
    clicks->name = "clicks";
    clicks->visible = false;
    onTap(clicks->pause_btn, this, &Main::onPauseTap);
    onTap(clicks->hint_btn, this, &Main::handleHint);
    onTap(clicks->buy_hint_btn, this, &Main::onBuyHintTap);
    game.textField = clicks;

    // Made here but not put on the stage; handleHUD adds it when the player pauses, and the same
    // object serves each pause.
    gamePause = rt::make<GamePause>();
    gamePause->name = "gamePause";

    game.stageRef = &rt::stage();

    game.addEventListener(ScreenEvent::CHANGE_SCREEN, this, &Main::handleChangeScreen);
    game.addEventListener(ScreenEvent::PLAY_MUSIC, this, &Main::onPlayMusic);
    game.addEventListener(ScreenEvent::STOP_MUSIC, this, &Main::onStopMusic);
    game.addEventListener(ScreenEvent::MEOW, this, &Main::playMeow);
    game.addEventListener(GameEvent::GAME_BEGIN, this, &Main::handleGameBegin);
    game.addEventListener(GameEvent::GAME_END, this, &Main::onGameEnd);
    game.addEventListener(GameEvent::TRACK_PAGE, this, &Main::onTrackPage);
    game.addEventListener(GameEvent::TRACK_EVENT, this, &Main::onTrackEvent);
    game.addEventListener(ScreenEvent::LEVEL_HAS_HINT, this, &Main::handleShowHint);
    game.addEventListener(ScreenEvent::LEVEL_HAS_NO_HINT, this, &Main::handleHideHint);
    game.addEventListener(GameSingleton::SHOW_EXIT, this, &Main::showRateScreen);

    rt::Application& app = rt::Runtime::get().app();
    app.addEventListener(rt::Event::KEY_DOWN, this, &Main::handleKeyDown);

    if (rate_exit) {
        onTap(rt::lookupChild(*rate_exit, "rate"), this, &Main::handleRateClick);
        onTap(rt::lookupChild(*rate_exit, "exit"), this, &Main::handleNoRateClose);
        onTap(rt::lookupChild(*rate_exit, "close_btn"), this, &Main::handleNoRateClose);
    }
    if (exit) {
        onTap(rt::lookupChild(*exit, "exit"), this, &Main::handleExitClick);
        onTap(rt::lookupChild(*exit, "cancle"), this, &Main::handleExitCancleClick);
    }
    if (hint_available_popup) {
        onTap(rt::lookupChild(*hint_available_popup, "yes_btn"), this, &Main::handleHintUseAction);
        onTap(rt::lookupChild(*hint_available_popup, "no_btn"), this, &Main::handleHintUseCancel);
    }

    app.addEventListener(rt::Event::DEACTIVATE, this, &Main::onDeactivate);
    app.addEventListener(rt::Event::ACTIVATE, this, &Main::onActivate);

    meowArray = {"Meow1", "Meow2", "Meow3", "Meow4", "Meow5", "Meow6"};
    playMenuMusic();

    transitionHolder = add(rt::make<rt::Sprite>());
    transitionHolder->name = "transitionHolder";
    // This layer lies over the screens, so it has to let taps through to them.
    transitionHolder->mouseEnabled = false;
    transitionHolder->mouseChildren = false;
    game.transitionHolder = transitionHolder;

    startAds();

    game.initOT();
    game.initNotifications();

    signInGameServices();
}

void Main::onContentLoaded(rt::Event&) { _debug.show("content loaded"); }

void Main::handleChangeScreen(rt::Event& e) {
    auto* se = e.as<ScreenEvent>();
    if (!se || !contentLoader) return;
    contentLoader->loadObject(se->jumptToScreen);
    // Brings the mask back to the top after a load. The parent is checked first because an index
    // can be set only for a child of this clip.
    if (mask_mc->parent() == this) setChildIndex(mask_mc, numChildren() - 1);
}

// ---- tap counting -----------------------------------------------------------------------

void Main::handleGameBegin(rt::Event&) {
    GameSingleton& game = gs();
    if (!clicks) return;
    // Between a find and the next level nothing resumes play: the next level begins it.
    if (game.catFoundThisLevel) return;
    if (clicks->clicksCount) clicks->clicksCount->setText(std::to_string(game.clickCount));
    if (!game.hudNeededWhenGameResumed) game.hideHUD();
    else clicks->visible = true;
    if (clicks->hintCount) clicks->hintCount->setText(std::to_string(game.hintCount()));
    if (game._levelController && game._levelController->levelHasHints()) clicks->enableHints();
    game.game_on = true;
    clicks->updateAllFields();
    rt::clearTimeout(countTapsTimer_);
    countTapsTimer_ = rt::setTimeout(
        [this] {
            countTapsTimer_ = 0;
            rt::stage().addEventListener(rt::Event::CLICK, this, &Main::gameOn);
        },
        10, this);
}

void Main::onGameEnd(rt::Event&) { handleGameEnd(); }

// Undoes handleGameBegin at whichever stage it has reached: a timer still pending is cancelled, a
// listener already added is removed. Called directly as well as through the GAME_END event.
void Main::handleGameEnd(rt::Event*) {
    gs().game_on = false;
    // A game that ends within 10 ms of its start (the last level's end) arms no counter.
    rt::clearTimeout(countTapsTimer_);
    countTapsTimer_ = 0;
    rt::stage().removeEventListener(rt::Event::CLICK, this, &Main::gameOn);
    if (clicks) clicks->visible = false;
}

void Main::gameOn(rt::Event& tap) {
    GameSingleton& game = gs();
    // While the hint shop is open no tap is the scene's, whatever began a game under it.
    if (!game.game_on || game.hintStoreOpen) return;
    auto* target = dynamic_cast<rt::DisplayObject*>(tap.target());
    const std::string name = target ? target->name : std::string();
    const auto& free = freeTapNames();
    if (std::find(free.begin(), free.end(), name) != free.end()) return;
    // An alert box is not the scene: nothing on it costs a tap.
    for (auto* o = target; o; o = o->parent())
        if (dynamic_cast<GenericPopup*>(o)) return;

    setChildIndex(clicker, numChildren() - 1);
    auto* m = tap.as<rt::MouseEvent>();
    rt::Point p = m ? globalToLocal({m->stageX, m->stageY}) : rt::Point{};
    clicker->x = p.x;
    clicker->y = p.y;
    clicker->gotoAndPlay(1);
    game.wrongClickCount += 1;
    game.clickCount -= 1;
    if (clicks && clicks->clicksCount) clicks->clicksCount->setText(std::to_string(game.clickCount));
    if (clicks) {
        if (game.clickCount <= 5) {
            if (clicks->tap_icon) clicks->tap_icon->gotoAndStop(2);
            clicks->showAdButton();
        } else {
            if (clicks->tap_icon) clicks->tap_icon->gotoAndStop(1);
            clicks->hideAdButton();
        }
        if (clicks->hint_icon) clicks->hint_icon->gotoAndStop(game.wrongClickCount >= 5 ? 2 : 1);
    }
    if (game.clickCount != 0) return;

    takeScreenShotBeforeGameOver();
    std::string progress = clicks && clicks->episode ? clicks->episode->text() : std::string();
    size_t slash = progress.find('/');
    std::string position = progress.substr(0, slash);
    std::string total = slash == std::string::npos ? std::string() : progress.substr(slash + 1);
    if (game.catFoundThisLevel && position != total) {
        noTapsPopupTimer_ = rt::setTimeout(
            [this] {
                noTapsPopupTimer_ = 0;
                // The player may have left play in the meantime: no popup then.
                if (!named(gs().currentScreen, "GameScreen")) return;
                showNoTapsPopup();
                handleGameEnd();
            },
            1700, this);
    } else if (!game.catFoundThisLevel) {
        showNoTapsPopup();
        handleGameEnd();
    }
}

void Main::showNoTapsPopup() {
    GameSingleton& game = gs();
    // While this is set, the back key does not open the pause overlay over the popup.
    game.taps_finish_popup_visible = true;
    auto popup = rt::make<TapsFinished>();
    // onTapsFinishedPopUpClose finds the popup by this name, so the two must stay the same.
    popup->name = "no_taps_iap";
    popup->x = 400;
    popup->y = 240;
    popup->addEventListener(TapsFinished::CLOSE_TAPS_IAP_POPUP, this, &Main::onTapsFinishedPopUpClose);
    if (game.analytics)
        game.analytics->sendLevelComplete(game.currentEpisode(), game.currentLevel() - 1, game.clickCount, false,
                                          game.getUserHintCount());
    addChild(popup);
}

void Main::onTapsFinishedPopUpClose(rt::Event&) {
    // Runs inside the popup's own dispatch; once it returns, the popup goes on to change the
    // screen to GameOver.
    gs().taps_finish_popup_visible = false;
    if (auto* p = getChildByName("no_taps_iap")) removeChild(p);
}

void Main::takeScreenShotBeforeGameOver() {
    rt::Stage& stage = rt::stage();
    // A new bitmap for each picture, so one handed to the game state earlier is not drawn over.
    // Both sides share ownership.
    bitmapData = std::make_shared<rt::BitmapData>(static_cast<int>(stage.stageWidth()),
                                                  static_cast<int>(stage.stageHeight()));
    bitmapData->draw(stage);
    gs().setScreenShotData(bitmapData);
}

// ---- hints and pause --------------------------------------------------------------------

void Main::handleShowHint(rt::Event&) {
    if (clicks) clicks->enableHints();
}

void Main::handleHideHint(rt::Event&) {
    if (clicks) clicks->disableHints();
}

// After a find the next level is on its way, and after a last tap on the cat the popup: what a
// control opened now would lie under them or outlast play.
bool Main::controlsAnswer() const { return !gs().catFoundThisLevel && !noTapsPopupTimer_; }

void Main::onPauseTap(rt::Event&) { handleHUD(); }

void Main::handleHUD(rt::Event*) {
    if (!gamePause || !controlsAnswer()) return;
    gamePause->isPaused = true;
    addChild(gamePause);
    gs().handleHUD();
}

void Main::handleHint(rt::Event&) {
    if (!controlsAnswer()) return;
    GameSingleton& game = gs();
    handleGameEnd();
    game.handleHUD();
    int count = game.hintCount();
    if (contentLoader) contentLoader->visible = false;
    auto* offer = dynamic_cast<HintsUsePopup_11*>(hint_available_popup);
    if (count > 0 && hint_available_popup) {
        setText(childOf(hint_available_popup, "txt2"), Localise::getText("65"));
        setText(childOf(hint_available_popup, "txt3"), Localise::getText("67"));
        setText(childOf(hint_available_popup, "count_txt"),
                Localise::getText("66") + " " + std::to_string(count) + " " + Localise::getText("68") + "s");
        if (offer && offer->yes_btn) offer->yes_btn->updateLabels();
        if (offer && offer->no_btn) offer->no_btn->updateLabels();
        hint_available_popup->visible = true;
    } else {
        openHintStorePopup();
    }
}

void Main::handleHintUseAction(rt::Event&) {
    GameSingleton& game = gs();
    std::optional<std::string> hintId = game.getHintForCurrentLevel();
    if (!hintId) {
        // A level without a hint text costs no hint.
        _debug.show("no hint text for this level; no hint spent");
        if (hint_available_popup) hint_available_popup->visible = false;
        if (contentLoader) contentLoader->visible = true;
        // Even with nothing to show, play has to be handed back, because handleHint stopped it.
        rt::setTimeout([] { gs().gameBegin(); }, 10, this);
        return;
    }
    game.setHintCount(game.hintCount() - 1);
    game.gameBegin();
    std::string text = Localise::getText(*hintId);
    // Cancels the 10 ms timer that a begin event may just have started, so the counter stays off
    // while the player reads the hint. hintPopupClosed starts play again.
    handleGameEnd();
    auto box = GenericPopup::oneGenericPopUpPlease(text, Localise::getText("68"));
    if (box) box->addEventListener(GenericPopup::ON_CLOSE, this, &Main::hintPopupClosed);
    if (hint_available_popup) hint_available_popup->visible = false;
    if (contentLoader) contentLoader->visible = true;
    if (clicks && clicks->hint_icon) clicks->hint_icon->gotoAndStop(1);
    if (game.analytics)
        game.analytics->sendHintsSpent(game.currentEpisode(), game.currentLevel(), 1, game.getUserHintCount());
}

void Main::hintPopupClosed(rt::Event&) {
    // Play resumes 300 ms after the hint is closed, against 10 ms for the other dialogs, and the
    // tap that closed the box is long over by then.
    rt::setTimeout([] { gs().gameBegin(); }, 300, this);
}

void Main::handleHintUseCancel(rt::Event&) {
    // Leaves the hint count as it was; the screens hidden by handleHint come back and play
    // resumes.
    if (hint_available_popup) hint_available_popup->visible = false;
    if (contentLoader) contentLoader->visible = true;
    rt::setTimeout([] { gs().gameBegin(); }, 10, this);
}

void Main::onBuyHintTap(rt::Event&) {
    if (controlsAnswer()) openHintStorePopup();
}

void Main::openHintStorePopup(rt::Event*) {
    GameSingleton& game = gs();
    // When the shop is opened from the tap display, the stage listener stays in place. This flag
    // makes gameOn ignore the taps made in the shop.
    game.game_on = false;
    game.hintStoreOpen = true;
    // At most one shop is on the stage: one left from an earlier opening is removed by name before
    // a new one is made.
    if (auto* old = getChildByName("hintStore")) removeChild(old);
    hintStore = nullptr;
    // The shop is created by its registered name, so this code needs no header of it; null means
    // that no such class could be made.
    auto shop = rt::ClassRegistry::get().create("HintStoreScreen");
    if (!shop) {
        // Without a hint shop play goes on as if it had been closed at once.
        rt::log("purr: the hint shop is not available");
        game.hintStoreOpen = false;
        if (contentLoader) contentLoader->visible = true;
        rt::setTimeout([] { gs().gameBegin(); }, 10, this);
        return;
    }
    shop->name = "hintStore";
    hintStore = addChild(shop);
    if (contentLoader) contentLoader->visible = false;
    hintStore->addEventListener("HINTSTORE_CLOSE", this, &Main::onHintStoreClose);
}

void Main::onHintStoreClose(rt::Event&) { handleHintStorePopupClose(); }

// Reached from the shop's own close event and from the back key. It must clear the flag, or the
// back key would go on treating the shop as open and never pause the game.
void Main::handleHintStorePopupClose(rt::Event*) {
    GameSingleton& game = gs();
    game.hintStoreOpen = false;
    if (clicks) {
        // The hint controls show only on a level that has a hint.
        if (game._levelController && game._levelController->levelHasHints()) clicks->enableHints();
        else clicks->disableHints();
    }
    if (contentLoader) contentLoader->visible = true;
    // Looked up by name instead of through hintStore, so closing with no shop on the stage is
    // harmless.
    if (auto* shop = getChildByName("hintStore")) {
        shop->visible = false;
        removeChild(shop);
    }
    hintStore = nullptr;
    rt::setTimeout([] { gs().gameBegin(); }, 10, this);
}

// ---- back key and dialogs ---------------------------------------------------------------

void Main::handleKeyDown(rt::Event& e) {
    auto* key = e.as<rt::KeyboardEvent>();
    if (key && key->keyCode == rt::KeyboardEvent::BACK) {
        GameSingleton& game = gs();
        rt::ClassId screen = game.currentScreen;
        if (!screen) {
            // The boot screen: nothing to go back to.
        } else if (named(screen, "HomeScreen")) {
            handleUserExitRequest();
        } else if (GenericPopup::isShown() && !named(screen, "GameScreen")) {
            GenericPopup::hide();
        } else if (named(screen, "CatNDogRain")) {
            game.stopMiniGame();
        } else if (named(screen, "EndScreen") || named(screen, "StoreScreen")) {
            game.changeScreenTo("HomeScreen");
        } else if (named(screen, "EpisodeComplete")) {
        } else if (named(screen, "GameOver") || named(screen, "MenuScreen") || named(screen, "SettingsScreen")) {
            game.changeScreenTo("HomeScreen");
            game.handleHUD();
        } else if (gamePause && gamePause->isPaused) {
            gamePause->handlePlay();
        } else if (GenericPopup::isShown()) {
            GenericPopup::hide();
        } else if (!game.levelIsEndScreen && !game.taps_finish_popup_visible && !game.hintStoreOpen &&
                   !(hint_available_popup && hint_available_popup->visible) && controlsAnswer()) {
            handleHUD();
        } else if (game.hintStoreOpen) {
            handleHintStorePopupClose();
        }
    }
    e.preventDefault();
    e.stopPropagation();
}

void Main::setLabel(rt::DisplayObject* button, const std::string& text) { setText(childOf(button, "txt"), text); }

// Hides the screens behind the dialog, even when the dialog is null, so callers check for missing
// art first. Each call needs a closeDialog, or the screens stay hidden.
void Main::showDialog(rt::DisplayObject* dialog) {
    if (dialog) dialog->visible = true;
    if (contentLoader) contentLoader->visible = false;
}

void Main::closeDialog(rt::DisplayObject* dialog) {
    if (dialog) dialog->visible = false;
    if (contentLoader) contentLoader->visible = true;
}

void Main::handleUserExitRequest() {
    if (!exit) return;
    // The stored answer goes into the debug output and nowhere else; the same dialog is shown
    // whatever it says.
    nlohmann::json rated = gs().lsd->read(K::KEY_VALUE, "user_rated");
    _debug.show("user rated: " + (rated.is_string() ? rated.get<std::string>() : std::string("unknown")));
    setText(rt::lookupChild(*exit, "txt"), Localise::getText("249"));
    setLabel(rt::lookupChild(*exit, "exit"), Localise::getText("5"));
    setLabel(rt::lookupChild(*exit, "cancle"), Localise::getText("250"));
    showDialog(exit);
}

void Main::handleExitClick(rt::Event&) { rt::Runtime::get().app().exit(0); }

void Main::handleExitCancleClick(rt::Event&) { closeDialog(exit); }

void Main::showRateScreen(rt::Event&) {
    if (!rate_exit) return;
    setText(rt::lookupChild(*rate_exit, "txt1"), Localise::getText("223"));
    setText(rt::lookupChild(*rate_exit, "txt2"), Localise::getText("224"));
    setLabel(rt::lookupChild(*rate_exit, "rate"), Localise::getText("5"));
    setLabel(rt::lookupChild(*rate_exit, "exit"), Localise::getText("250"));
    showDialog(rate_exit);
}

void Main::handleRateClick(rt::Event&) {
    // Closed before leaving for the store, so the player comes back to a visible screen, also when
    // the page could not be opened.
    closeDialog(rate_exit);
    if (!rt::Runtime::get().platform().device->openURL(gs().game_market_url))
        rt::log("purr: the store page could not be opened");
}

void Main::handleNoRateClose(rt::Event&) { closeDialog(rate_exit); }

// ---- music, meows, tracking ----------------------------------------------------------------

void Main::onPlayMusic(rt::Event&) { playMenuMusic(); }
void Main::onStopMusic(rt::Event&) { pauseMenuMusic(); }

void Main::playMenuMusic(rt::Event*) {
    bool mute = muted();
    auto& sound = rt::Runtime::get().sound();
    // Stopping everything first keeps repeated calls, as on each return to the app, from laying
    // one copy of the music over another. With sound muted the call just silences what is playing.
    sound.stopAll();
    if (!mute) soundChannel = sound.play(homeScreenSound, 0, 1000);
}

void Main::pauseMenuMusic(rt::Event*) {
    // Stops the music's own channel and leaves other sounds, such as a meow, to finish.
    if (soundChannel) soundChannel->stop();
}

std::string Main::getRandomMeow() const {
    if (meowArray.empty()) return "";
    int i = RandomNumber::randomNumWithin(0, static_cast<double>(meowArray.size()) - 1);
    // With six names the range is 0 to 5. The clamp keeps the index inside the list even if the
    // random helper gave 6.
    i = std::clamp(i, 0, static_cast<int>(meowArray.size()) - 1);
    return meowArray[i];
}

void Main::playMeow(rt::Event&) {
    std::string meow = getRandomMeow();
    if (meow.empty() || muted()) return;
    rt::Runtime::get().sound().play(meow);
}

void Main::onTrackPage(rt::Event& e) {
    if (auto* g = e.as<GameEvent>()) trackPage(g->trackPage);
}

void Main::onTrackEvent(rt::Event& e) {
    if (auto* g = e.as<GameEvent>()) trackEvent(g->trackCategory, g->trackAction, g->trackLabel, g->trackValue);
}

void Main::trackPage(const std::string& page) { _debug.show("page: " + page); }

// Events end in the debug output, and the numeric value is dropped; an empty label is left out
// along with its separator.
void Main::trackEvent(const std::string& category, const std::string& action, const std::string& label, double) {
    _debug.show("event: " + category + " / " + action + (label.empty() ? "" : " / " + label));
}

// ---- lifecycle ------------------------------------------------------------------------------

void Main::onDeactivate(rt::Event&) {
    rt::Runtime::get().platform().ads->onPause();
    pauseMenuMusic();
}

void Main::onActivate(rt::Event&) {
    rt::Runtime::get().platform().ads->onResume();
    // Starts the music from the beginning, not from where it was paused, and reads the mute
    // setting anew, so a muted game stays silent.
    playMenuMusic();
    if (auto& n = gs().notification) n->removeAppBadge();
}

// ---- ads ----------------------------------------------------------------------------------

void Main::startAds() {
    auto& ads = *rt::Runtime::get().platform().ads;
    ads.init(rt::setting("ads_app_key"));
    ads.setAdaptersDebug(false);
    ads.addEventListener(rt::RewardedVideoAds::OPENED, this, &Main::onAdOpened);
    ads.addEventListener(rt::RewardedVideoAds::CLOSED, this, &Main::onAdClosed);
    ads.addEventListener(rt::RewardedVideoAds::AVAILABILITY_CHANGED, this, &Main::onAdAvailability);
    ads.addEventListener(rt::RewardedVideoAds::STARTED, this, &Main::onAdStarted);
    ads.addEventListener(rt::RewardedVideoAds::ENDED, this, &Main::onAdEnded);
    ads.addEventListener(rt::RewardedVideoAds::REWARDED, this, &Main::onAdRewarded);
    ads.addEventListener(rt::RewardedVideoAds::SHOW_FAILED, this, &Main::onAdShowFailed);
    ads.addEventListener(rt::InterstitialAds::SHOW_SUCCEEDED, this, &Main::onInterstitialShown);
    ads.addEventListener(rt::InterstitialAds::OPENED, this, &Main::onInterstitialOpened);
    ads.addEventListener(rt::InterstitialAds::CLOSED, this, &Main::onInterstitialClosed);
}

void Main::onInterstitialShown(rt::Event&) { _debug.show("interstitial shown"); }
// Interstitials go through the game state, while the rewarded videos below act on the menu music
// directly.
void Main::onInterstitialOpened(rt::Event&) { gs().stopMusic(); }
void Main::onInterstitialClosed(rt::Event&) { gs().playMusic(); }

void Main::onAdOpened(rt::Event&) { pauseMenuMusic(); }
// The close, the reward and a failed show each take the loader down, so it does not stay up
// whichever of them arrives.
void Main::onAdClosed(rt::Event&) { gs().hideLoader(); }
void Main::onAdStarted(rt::Event&) { pauseMenuMusic(); }
void Main::onAdEnded(rt::Event&) { playMenuMusic(); }
void Main::onAdRewarded(rt::Event&) { gs().hideLoader(); }

void Main::onAdAvailability(rt::Event& e) {
    // Availability comes as text: "true" sets the flag, and any other text clears it.
    if (auto* d = e.as<rt::DataEvent>()) gs().adLoaded = d->data == "true";
}

void Main::onAdShowFailed(rt::Event&) {
    auto box = GenericPopup::oneGenericPopUpPlease(Localise::getText("25"), Localise::getText("22"));
    // Kept in the game state so that code elsewhere can reach this particular box.
    gs().adFailGenericPopup = box;
    gs().hideLoader();
}

void Main::removeLoaderAnim() {
    GameSingleton& game = gs();
    // The animation may have been added to another clip, in which case it is not this object's to
    // remove.
    if (!game.loaderAnim || game.loaderAnim->parent() != this) return;
    if (auto* busy = getChildByName("loaderAnim")) removeChild(busy);
}

// ---- game services ----------------------------------------------------------------------------

void Main::signInGameServices() {
    auto& services = *rt::Runtime::get().platform().gameServices;
    if (!services.isSupported()) {
        _debug.show("game services are not supported on this device");
        return;
    }
    services.connect();
    // Both listeners are in place before signIn is called, so its outcome cannot be missed.
    services.addEventListener(rt::GameServices::SIGN_IN_SUCCEEDED, this, &Main::onSignInSucceeded);
    services.addEventListener(rt::GameServices::SIGN_IN_FAILED, this, &Main::onSignInFailed);
    nlohmann::json denied = gs().lsd->read(K::KEY_VALUE, "gSigninDenied");
    // One failed sign-in is enough to stop the automatic attempt at later starts, as long as the
    // stored "true" remains. The connection and the listeners are set up all the same.
    if (denied.is_string() && denied.get<std::string>() == "true") return;
    services.signIn();
}

void Main::onSignInSucceeded(rt::Event&) { _debug.show("signed in to game services"); }

void Main::onSignInFailed(rt::Event&) {
    _debug.show("game services sign-in failed");
    // Written as a string, the form signInGameServices compares with; a boolean would not be
    // recognised there.
    gs().lsd->write("gSigninDenied", "true");
}
