/*
 * Turns three events from the end-of-game body into a way back to the menu, a fresh game or a
 * store link. The constructor binds the art, which fills endScreen, and init relies on that once
 * the screen reaches the stage. Menu and restart take the listeners off before the game state
 * moves on; rating leaves them on, so the player can still choose one of the others afterwards.
 */
#include "screens/EndScreen.h"

#include "clips/more/EndScreenNew_198.h"
#include "comms/GameSingleton.h"
#include "runtime/ArtContract.h"
#include "runtime/Platform.h"
#include "runtime/Runtime.h"

namespace {
const rt::ArtContract<EndScreen> kArt{{
    {"endScreen", &EndScreen::endScreen},
}};
}  // namespace

RT_REGISTER_CLASS_ART(EndScreen, kArt);

EndScreen::EndScreen() : rt::MovieClip("EndScreen") {
    standIns_ = kArt.bind(*this);
    addEventListener(rt::Event::ADDED_TO_STAGE, this, &EndScreen::init);
}

EndScreen::~EndScreen() = default;

void EndScreen::init() {
    GameSingleton* gs = GameSingleton::getInstance();
    gs->trackPage("GameEnd");
    gs->trackEvent("Game", "complete");
    endScreen->addEventListener(EndScreenNew_198::MENU, this, &EndScreen::handleMenubtn);
    endScreen->addEventListener(EndScreenNew_198::RESTART, this, &EndScreen::handleRestartbtn);
    endScreen->addEventListener(EndScreenNew_198::RATE, this, &EndScreen::handleRatebtn);
}

// Takes off the stage listener too, so putting the same screen back afterwards neither records the
// page again nor arms the body.
void EndScreen::removeAllListeners() {
    removeEventListener(rt::Event::ADDED_TO_STAGE, this, &EndScreen::init);
    endScreen->removeEventListener(EndScreenNew_198::MENU, this, &EndScreen::handleMenubtn);
    endScreen->removeEventListener(EndScreenNew_198::RESTART, this, &EndScreen::handleRestartbtn);
    endScreen->removeEventListener(EndScreenNew_198::RATE, this, &EndScreen::handleRatebtn);
}

void EndScreen::handleMenubtn() {
    // Keeps this screen alive until the handler returns, even if the change of screen drops the
    // last reference held elsewhere.
    auto keep = self();
    removeAllListeners();
    GameSingleton* gs = GameSingleton::getInstance();
    gs->changeScreenTo("MenuScreen");
    gs->handleHUD();
}

void EndScreen::handleRestartbtn() {
    auto keep = self();
    removeAllListeners();
    // The tutorial starts once the restart tap has been delivered, so that the shell's tap
    // counter, re-armed after the episode's end, does not count that tap against its budget.
    GameSingleton* gs = GameSingleton::getInstance();
    rt::scheduler().post(
        [] {
            // The instance is read when the task runs, not captured earlier, so a game state that
            // is gone by then is skipped.
            if (auto* g = GameSingleton::instance) g->startFromEpisode(0);
        },
        gs);
}

void EndScreen::handleRatebtn() {
    const std::string& url = GameSingleton::getInstance()->game_market_url;
    // The empty test comes first, so the device is asked only when there is an address. Either
    // failure ends in a debug line, with no message for the player.
    if (url.empty() || !rt::Runtime::get().platform().device->openURL(url))
        debug_.show("the store page could not be opened");
}
