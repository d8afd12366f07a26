#include "screens/HomeScreen.h"

#include "analytics/ZefAnalytics.h"
#include "aux/FBHelper.h"
#include "comms/GameSingleton.h"
#include "localisation/Localise.h"
#include "runtime/ArtContract.h"
#include "runtime/Platform.h"
#include "runtime/Runtime.h"
#include "screens/ClickText.h"
#include "screens/GenericPopup.h"
#include "utils/random/RandomNumber.h"

namespace {
constexpr int PLAY_DELAY_MS = 1000;
constexpr int TOY_REST_FRAME = 5;
constexpr const char* SOCIAL_PAGE_SETTING = "social_page_url";

// Asked before creating the shelf controller or opening the shop, since either class may be absent
// from a build.
bool registered(const char* name) { return rt::ClassRegistry::get().find(name) != nullptr; }

const rt::ArtContract<HomeScreen> kArt{{"play_btn", &HomeScreen::play_btn},
                                       {"store_btn", &HomeScreen::store_btn},
                                       {"settings_btn", &HomeScreen::settings_btn},
                                       {"ad_btn", &HomeScreen::ad_btn},
                                       {"title", &HomeScreen::title},
                                       {"title/play_ad_btn", &HomeScreen::play_ad_btn},
                                       {"cat_idle", &HomeScreen::cat_idle},
                                       {"cat_jump", &HomeScreen::cat_jump},
                                       {"like", &HomeScreen::like},
                                       {"invite_btn", &HomeScreen::invite_btn},
                                       {"toys", &HomeScreen::toys},
                                       {"gifts", &HomeScreen::gifts},
                                       {"locked_toy_popup", &HomeScreen::locked_toy_popup}};
}  // namespace

RT_REGISTER_CLASS_ART(HomeScreen, kArt);

HomeScreen::HomeScreen() : rt::MovieClip("HomeScreen"), video_(RewardedVideo::HOME_TV, this) {
    standIns_ = kArt.bind(*this);
    // Set before init arms the TV button, so the handler is in place before a tap can request a
    // video.
    video_.onRewarded = [this](const RewardNotice& n) { onTVReward(n); };
    init();
}

HomeScreen::~HomeScreen() = default;

void HomeScreen::init() {
    rt::stage().inputMode = "touchPoint";
    // Hidden first, because addUIButtonEvents shows it again when a video is available. The other
    // way round it would stay hidden.
    play_ad_btn->visible = false;
    locked_toy_popup->visible = false;
    addUIButtonEvents();
    // The toy shelf and the gift boxes.
    shelfObject_ = registered(HomeShelfControl::CLASS_NAME)
                       ? rt::ClassRegistry::get().create(HomeShelfControl::CLASS_NAME)
                       : nullptr;
    // A typed view of the object that shelfObject_ holds. It is null when the class is not
    // registered or is of another type, which is why each use tests it.
    shelfControl_ = dynamic_cast<HomeShelfControl*>(shelfObject_.get());
    if (shelfControl_) shelfControl_->attach(*this);
}

void HomeScreen::addUIButtonEvents() {
    play_btn->addEventListener(rt::Event::CLICK, this, &HomeScreen::handlePlayClick);
    store_btn->addEventListener(rt::Event::CLICK, this, &HomeScreen::handleStoreClick);
    settings_btn->addEventListener(rt::Event::CLICK, this, &HomeScreen::handleSettingsClick);
    locked_toy_popup->addEventListener(rt::Event::CLICK, this, &HomeScreen::handlePopupTap);
    cat_idle->addEventListener(rt::Event::CLICK, this, &HomeScreen::handleIdleCatClick);
    like->addEventListener(rt::Event::CLICK, this, &HomeScreen::handleLikeClick);
    // Availability is read at this moment only. Without a video, ad_btn gets no listener and
    // play_ad_btn stays hidden, even if a video turns up later.
    if (RewardedVideo::available()) {
        ad_btn->addEventListener(rt::Event::CLICK, this, &HomeScreen::onTVClick);
        play_ad_btn->visible = true;
    }
}

// Covers the two buttons whose handlers call this, and the shelf, so that they cannot act again
// while the screen is on its way out. The other listeners stay on.
void HomeScreen::removeAllListeners() {
    play_btn->removeEventListener(rt::Event::CLICK, this, &HomeScreen::handlePlayClick);
    store_btn->removeEventListener(rt::Event::CLICK, this, &HomeScreen::handleStoreClick);
    if (shelfControl_) shelfControl_->detach();
}

void HomeScreen::handlePlayClick(rt::MouseEvent&) {
    for (auto& c : toys->children()) {
        auto* clip = dynamic_cast<rt::MovieClip*>(c.get());
        // Only a toy past its rest frame is sent back: one on frame 9 goes to 5, while one on
        // frame 3 stays. Children that are not movie clips are passed over.
        if (clip && clip->currentFrame() > TOY_REST_FRAME) clip->gotoAndStop(TOY_REST_FRAME);
    }
    cat_jump->play();
    cat_idle->visible = false;
    // Done at once, because the screen stays up for another second and a further tap on play would
    // start a second timer.
    removeAllListeners();
    // The switch is the game state's: it happens even if this screen is gone by then, but
    // it never pulls the player out of a level started in the meantime.
    rt::setTimeout(
        [] {
            // Read when the timer fires and tested for null, as the game state may be gone by
            // then.
            auto* gs = GameSingleton::instance;
            if (gs && !isClassNamed(gs->currentScreen, "GameScreen")) gs->changeScreenTo("MenuScreen");
        },
        PLAY_DELAY_MS);
    auto* gs = GameSingleton::getInstance();
    if (gs->analytics) gs->analytics->sendMainMenuNavigation("Play");
    gs->meow();
}

void HomeScreen::handleStoreClick(rt::MouseEvent&) {
    auto keep = self();
    auto* gs = GameSingleton::getInstance();
    // Tested before the listeners come off, so that without a shop the home screen stays usable.
    if (!registered("StoreScreen")) {
        debug_.show("no shop in this build");
        return;
    }
    removeAllListeners();
    if (gs->analytics) gs->analytics->sendMainMenuNavigation("Store");
    gs->changeScreenTo("StoreScreen");
    gs->meow();
}

void HomeScreen::handleSettingsClick(rt::MouseEvent&) {
    auto keep = self();
    auto* gs = GameSingleton::getInstance();
    if (gs->analytics) gs->analytics->sendMainMenuNavigation("Settings");
    gs->changeScreenTo("SettingsScreen");
}

// The tap only asks for the video; hints are added in onTVReward, once a notice arrives.
void HomeScreen::onTVClick(rt::MouseEvent&) { video_.request(); }

void HomeScreen::onTVReward(const RewardNotice& n) {
    auto* gs = GameSingleton::getInstance();
    // A notice for another request adds no hints and opens no box, but the loader is still taken
    // down below.
    if (video_.isOwn(n)) {
        int before = gs->hintCount();
        if (gs->analytics) gs->analytics->sendHintsEarned(1, before);
        gs->setHintCount(addClamped(before, n.amount));
        if (gs->textField) gs->textField->updateAllFields();
        // The "1" in the localised text gives way to the amount, so a reward of 3 puts a 3 in its
        // place.
        std::string message = GameSingleton::strReplace(Localise::getText("29"), "1", std::to_string(n.amount));
        // Upper-casing is given the language because case rules differ: in Turkish, for one, a
        // small dotted i becomes a dotted capital.
        GenericPopup::oneGenericPopUpPlease(message, rt::upperCase(Localise::getText("28"), Localise::user_lang));
    }
    gs->hideLoader();
}

void HomeScreen::handleLikeClick(rt::MouseEvent&) {
    std::string page = rt::setting(SOCIAL_PAGE_SETTING);
    // An unset page never reaches the device, and it ends in the same message as an address that
    // could not be opened.
    bool opened = !page.empty() && rt::Runtime::get().platform().device->openURL(page);
    if (!opened) GenericPopup::oneGenericPopUpPlease(Localise::getText("248"), Localise::getText("22"));
}

void HomeScreen::onInviteClicked() {
    auto box = GenericPopup::oneGenericPopUpPlease("Get a free hint upon inviting a friend", "Free Hint");
    // The invitation waits for OK. A box closed through GenericPopup::hide sends no close event,
    // so nobody is invited then.
    box->addEventListener(GenericPopup::ON_CLOSE, this, &HomeScreen::onInvitePopupClosed);
}

void HomeScreen::onInvitePopupClosed(rt::Event&) { FBHelper::inviteUser(); }

void HomeScreen::addLikeButton() { FBHelper::createLikeButton(LIKE_X, LIKE_Y, rt::setting(SOCIAL_PAGE_SETTING)); }

void HomeScreen::handleIdleCatClick(rt::MouseEvent&) {
    // This test also guards the loop below, which with a single frame could never draw a different
    // one and would not end.
    if (cat_idle->totalFrames() < 2) return;  // one pose: it stays
    // Starts equal to the frame shown, so the loop draws at least once and goes on until the pose
    // differs: with frame 2 up, a draw of 2 is thrown away and a draw of 3 is taken.
    int frame = cat_idle->currentFrame();
    while (frame == cat_idle->currentFrame()) frame = RandomNumber::randomNumWithin(1, cat_idle->totalFrames());
    cat_idle->gotoAndStop(frame);
}

void HomeScreen::handlePopupTap(rt::MouseEvent&) { locked_toy_popup->visible = false; }

// Passes the box on unchanged; without a shelf controller the call does nothing.
void HomeScreen::handleGiftOpenAnimationComplete(rt::DisplayObject* giftBox) {
    if (shelfControl_) shelfControl_->giftOpenAnimationComplete(giftBox);
}
