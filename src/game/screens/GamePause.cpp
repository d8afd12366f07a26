/*
 * Arms the overlay's buttons each time it is added to the stage and disarms them as it takes
 * itself off, so one instance can be shown again and again. Menu and home change the screen and
 * then end play, restart begins the current episode again, and resume lets the game go on after a
 * short delay. All four go through removeMe, which also clears isPaused.
 */
#include "screens/GamePause.h"

#include "comms/GameSingleton.h"
#include "localisation/Localise.h"
#include "runtime/ArtContract.h"
#include "runtime/Runtime.h"
#include "screens/ClickText.h"
#include "screens/PlayGuard.h"

namespace {
constexpr int RESUME_MS = 10;

// Leaving play: the hint icon back to normal, and the game ended even if a level loaded
// under the overlay (a pause right after a find), so that no HUD or tap counting follows.
void leavePlay() {
    auto* gs = GameSingleton::getInstance();
    // Without a HUD or its icon only the reset is skipped; the call below is made either way.
    if (gs->textField && gs->textField->hint_icon) gs->textField->hint_icon->gotoAndStop(1);
    gs->handleHUD();
}

const rt::ArtContract<GamePause> kArt{{
    {"txt", &GamePause::txt},
    {"menuBtn", &GamePause::menuBtn},
    {"homeBtn", &GamePause::homeBtn},
    {"restartBtn", &GamePause::restartBtn},
    {"playBtn", &GamePause::playBtn},
}};
}  // namespace

RT_REGISTER_CLASS_ART(GamePause, kArt);

GamePause::GamePause() : rt::MovieClip("GamePause") {
    standIns_ = kArt.bind(*this);
    addEventListener(rt::Event::ADDED_TO_STAGE, this, &GamePause::onAdded);
}

GamePause::~GamePause() = default;

void GamePause::onAdded() {
    txt->setText(Localise::getText("63"));
    rt::stage().inputMode = "touchPoint";
    arm(true);
}

void GamePause::arm(bool on) {
    if (on) {
        menuBtn->addEventListener(rt::Event::CLICK, this, &GamePause::onMenu);
        homeBtn->addEventListener(rt::Event::CLICK, this, &GamePause::onHome);
        restartBtn->addEventListener(rt::Event::CLICK, this, &GamePause::onRestart);
        // handlePlay is overloaded, so the template arguments pick the form that takes a mouse
        // event. The removal below names the same form, or it would not match this listener.
        playBtn->addEventListener<GamePause, rt::MouseEvent>(rt::Event::CLICK, this, &GamePause::handlePlay);
    } else {
        menuBtn->removeEventListener(rt::Event::CLICK, this, &GamePause::onMenu);
        homeBtn->removeEventListener(rt::Event::CLICK, this, &GamePause::onHome);
        restartBtn->removeEventListener(rt::Event::CLICK, this, &GamePause::onRestart);
        playBtn->removeEventListener<GamePause, rt::MouseEvent>(rt::Event::CLICK, this, &GamePause::handlePlay);
    }
}

void GamePause::removeMe() {
    // The flag is cleared and the buttons disarmed even when the overlay has no parent; only the
    // removal needs one.
    isPaused = false;
    arm(false);
    if (auto* p = parent()) p->removeChild(this);
}

void GamePause::onMenu(rt::MouseEvent&) {
    debug_.show("menu");
    GameSingleton::getInstance()->changeScreenTo("MenuScreen");
    leavePlay();
    removeMe();
}

void GamePause::onHome(rt::MouseEvent&) {
    debug_.show("home");
    GameSingleton::getInstance()->changeScreenTo("HomeScreen");
    leavePlay();
    removeMe();
}

void GamePause::onRestart(rt::MouseEvent&) {
    debug_.show("restart");
    auto* gs = GameSingleton::getInstance();
    // No leavePlay here, because play goes on from the start of the same episode.
    gs->startFromEpisode(gs->currentEpisode());
    removeMe();
}

void GamePause::handlePlay() {
    removeMe();
    // The overlay is already off when the 10 ms start, and the level may end within them, so the
    // test is made when the timer fires and not now.
    rt::setTimeout(
        [] {
            if (levelStillPlayed()) GameSingleton::instance->gameBegin();
        },
        RESUME_MS, this);
}
