/*
 * Uses up a life when the screen first reaches the stage, arms three buttons, and shows the last
 * screenshot at half size behind a mask or closes the buttons up without one. Replay depends on
 * the lives left after that; menu and home do not. Each handler disarms the buttons once it has
 * led away, while a refused replay leaves them armed. Sharing runs apart from this, as a delayed
 * upload whose callbacks use only the game state.
 */
#include "screens/GameOver.h"

#include "OfflineTimerSystem/OfflineTimer.h"
#include "aux/FBHelper.h"
#include "aux/SaveImageToServer.h"
#include "clips/ui/LabelClips.h"
#include "comms/GameSingleton.h"
#include "localisation/Localise.h"
#include "runtime/ArtContract.h"
#include "runtime/Render.h"
#include "runtime/Runtime.h"
#include "screens/GenericPopup.h"

namespace {
constexpr double SHOT_SCALE = 0.5;
// The visible area in this screen's own units. At half scale a shot of 800 by 480 fills it
// exactly, and whatever a larger shot has beyond that is cut off.
constexpr double MASK_W = 400, MASK_H = 240;

const rt::ArtContract<GameOver> kArt{{
    {"replay_btn", &GameOver::replay_btn},
    {"menu_btn", &GameOver::menu_btn},
    {"home_btn", &GameOver::home_btn},
    {"screenshotHolder", &GameOver::screenshotHolder},
    {"askForHelp_btn", &GameOver::askForHelp_btn},
}};
}  // namespace

RT_REGISTER_CLASS_ART(GameOver, kArt);

GameOver::GameOver() : rt::MovieClip("GameOver") {
    standIns_ = kArt.bind(*this);
    addEventListener(rt::Event::ADDED_TO_STAGE, this, &GameOver::onAdded);
}

GameOver::~GameOver() = default;

void GameOver::onAdded() {
    // The stage event comes again if the screen is put back. The flag also keeps the buttons from
    // being armed twice and a second mask from being added.
    if (used_) return;  // a life is used once per screen
    used_ = true;
    replay_btn->addEventListener(rt::Event::CLICK, this, &GameOver::onReplay);
    menu_btn->addEventListener(rt::Event::CLICK, this, &GameOver::onMenu);
    home_btn->addEventListener(rt::Event::CLICK, this, &GameOver::onHome);

    auto* gs = GameSingleton::getInstance();
    // Comes before the life count is logged, so the log shows what is left after this game.
    if (gs->OT) gs->OT->gameOver();
    debug_.show("life now " + std::to_string(gs->life()));
    askForHelp_btn->visible = false;

    std::shared_ptr<rt::BitmapData> shot = gs->screenshotSaved ? gs->screenShotData() : nullptr;
    if (!shot || shot->empty() || !screenshotHolder) {
        // No picture (or an empty one): the buttons close up.
        screenshotHolder->visible = false;
        replay_btn->x = REPLAY_X_NO_SHOT;
        menu_btn->x = MENU_X_NO_SHOT;
        home_btn->x = HOME_X_NO_SHOT;
        return;
    }
    // The picture is drawn at its full size and the holder is scaled afterwards, so the bitmap
    // itself is not resampled here.
    auto& g = screenshotHolder->graphics();
    g.beginBitmapFill(shot);
    g.drawRect(0, 0, shot->width(), shot->height());
    g.endFill();
    screenshotHolder->scaleX = SHOT_SCALE;
    screenshotHolder->scaleY = SHOT_SCALE;
    auto mask = std::make_shared<rt::Sprite>();
    // The colour is never seen: as a mask, the shape only lends its filled area.
    mask->graphics().beginFill(0xFF0000);
    mask->graphics().drawRect(0, 0, MASK_W, MASK_H);
    mask->graphics().endFill();
    // The mask is added on top of the children already there, so it must not take their taps.
    mask->mouseEnabled = false;
    // The mask is a sibling of the holder, not its child. It therefore needs the holder's position
    // copied, and the holder's half scale does not shrink it.
    mask->x = screenshotHolder->x;
    mask->y = screenshotHolder->y;
    screenshotMask = addChild(mask);
    screenshotHolder->setMask(mask);
}

void GameOver::removeAllListeners() {
    replay_btn->removeEventListener(rt::Event::CLICK, this, &GameOver::onReplay);
    menu_btn->removeEventListener(rt::Event::CLICK, this, &GameOver::onMenu);
    home_btn->removeEventListener(rt::Event::CLICK, this, &GameOver::onHome);
}

void GameOver::shareScreenShot() {
    FBHelper::init();
    GameSingleton::getInstance()->showLoader();
    // The loader is up during the delay and the upload; the success and the failure callback each
    // take it down, before the share or the message follows.
    rt::Runtime::get().scheduler().setTimeout(
        [] {
            // The answer may come after the screen has gone: it touches only the game state.
            auto shot = GameSingleton::getInstance()->screenShotData();
            SaveImageToServer::saveImage(
                *shot,
                [](const std::string& imgID) {
                    GameSingleton::getInstance()->hideLoader();
                    FBHelper::shareImage(imgID);
                },
                [] {
                    GameSingleton::getInstance()->hideLoader();
                    GenericPopup::oneGenericPopUpPlease(Localise::getText("227"));
                });
        },
        SHARE_UPLOAD_DELAY_MS);
}

void GameOver::onReplay(rt::MouseEvent&) {
    // The listeners come off after the game state has moved on, so the screen has to outlive that
    // call.
    auto keep = self();
    auto* gs = GameSingleton::getInstance();
    // A count of 0 still allows a replay and -1 does not, since the life for this game has already
    // been taken.
    if (gs->life() > -1) {
        gs->startFromEpisode(gs->currentEpisode());
        removeAllListeners();
    } else {
        GenericPopup::oneGenericPopUpPlease(Localise::getText("231"), Localise::getText("232"));
    }
}

void GameOver::onMenu(rt::MouseEvent&) {
    auto keep = self();
    GameSingleton::getInstance()->changeScreenTo("MenuScreen");
    removeAllListeners();
}

void GameOver::onHome(rt::MouseEvent&) {
    auto keep = self();
    GameSingleton::getInstance()->changeScreenTo("HomeScreen");
    removeAllListeners();
}
