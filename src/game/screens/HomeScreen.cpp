#include "screens/HomeScreen.h"

#include "analytics/ZefAnalytics.h"
#include "aux/FBHelper.h"
#include "comms/GameSingleton.h"
#include "localisation/Localise.h"
#include "runtime/Platform.h"
#include "runtime/Runtime.h"
#include "screens/ClickText.h"
#include "screens/GenericPopup.h"
#include "utils/random/RandomNumber.h"

namespace {
constexpr int PLAY_DELAY_MS = 1000;
constexpr int TOY_REST_FRAME = 5;
constexpr const char* SOCIAL_PAGE_SETTING = "social_page_url";

bool registered(const char* name) { return rt::ClassRegistry::get().find(name) != nullptr; }
}  // namespace

HomeScreen::HomeScreen() : rt::MovieClip("HomeScreen"), video_(RewardedVideo::HOME_TV, this) {
    play_btn = child<rt::SimpleButton>("play_btn");
    store_btn = child<rt::SimpleButton>("store_btn");
    settings_btn = child<rt::SimpleButton>("settings_btn");
    ad_btn = child<rt::SimpleButton>("ad_btn");
    title = child<rt::MovieClip>("title");
    play_ad_btn = title ? title->getChildByName("play_ad_btn") : nullptr;
    cat_idle = child<rt::MovieClip>("cat_idle");
    cat_jump = child<rt::MovieClip>("cat_jump");
    like = child<rt::SimpleButton>("like");
    invite_btn = child<rt::SimpleButton>("invite_btn");
    toys = child<rt::MovieClip>("toys");
    gifts = child<rt::MovieClip>("gifts");
    locked_toy_popup = child<rt::MovieClip>("locked_toy_popup");
    video_.onRewarded = [this](const RewardNotice& n) { onTVReward(n); };
    init();
}

HomeScreen::~HomeScreen() = default;

void HomeScreen::init() {
    rt::stage().inputMode = "touchPoint";
    if (play_ad_btn) play_ad_btn->visible = false;
    if (locked_toy_popup) locked_toy_popup->visible = false;
    addUIButtonEvents();
    // The toy shelf and the gift boxes.
    shelfObject_ = registered(HomeShelfControl::CLASS_NAME)
                       ? rt::ClassRegistry::get().create(HomeShelfControl::CLASS_NAME)
                       : nullptr;
    shelfControl_ = dynamic_cast<HomeShelfControl*>(shelfObject_.get());
    if (shelfControl_) shelfControl_->attach(*this);
}

void HomeScreen::addUIButtonEvents() {
    if (play_btn) play_btn->addEventListener(rt::Event::CLICK, this, &HomeScreen::handlePlayClick);
    if (store_btn) store_btn->addEventListener(rt::Event::CLICK, this, &HomeScreen::handleStoreClick);
    if (settings_btn) settings_btn->addEventListener(rt::Event::CLICK, this, &HomeScreen::handleSettingsClick);
    if (locked_toy_popup) locked_toy_popup->addEventListener(rt::Event::CLICK, this, &HomeScreen::handlePopupTap);
    if (cat_idle) cat_idle->addEventListener(rt::Event::CLICK, this, &HomeScreen::handleIdleCatClick);
    if (like) like->addEventListener(rt::Event::CLICK, this, &HomeScreen::handleLikeClick);
    if (RewardedVideo::available()) {
        if (ad_btn) ad_btn->addEventListener(rt::Event::CLICK, this, &HomeScreen::onTVClick);
        if (play_ad_btn) play_ad_btn->visible = true;
    }
}

void HomeScreen::removeAllListeners() {
    if (play_btn) play_btn->removeEventListener(rt::Event::CLICK, this, &HomeScreen::handlePlayClick);
    if (store_btn) store_btn->removeEventListener(rt::Event::CLICK, this, &HomeScreen::handleStoreClick);
    if (shelfControl_) shelfControl_->detach();
}

void HomeScreen::handlePlayClick(rt::MouseEvent&) {
    if (toys) {
        for (auto& c : toys->children()) {
            auto* clip = dynamic_cast<rt::MovieClip*>(c.get());
            if (clip && clip->currentFrame() > TOY_REST_FRAME) clip->gotoAndStop(TOY_REST_FRAME);
        }
    }
    if (cat_jump) cat_jump->play();
    if (cat_idle) cat_idle->visible = false;
    removeAllListeners();
    // The switch is the game state's: it happens even if this screen is gone by then, but
    // it never pulls the player out of a level started in the meantime.
    rt::setTimeout(
        [] {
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

void HomeScreen::onTVClick(rt::MouseEvent&) { video_.request(); }

void HomeScreen::onTVReward(const RewardNotice& n) {
    auto* gs = GameSingleton::getInstance();
    if (video_.isOwn(n)) {
        int before = gs->hintCount();
        if (gs->analytics) gs->analytics->sendHintsEarned(1, before);
        gs->setHintCount(addClamped(before, n.amount));
        if (gs->textField) gs->textField->updateAllFields();
        std::string message = GameSingleton::strReplace(Localise::getText("29"), "1", std::to_string(n.amount));
        GenericPopup::oneGenericPopUpPlease(message, rt::upperCase(Localise::getText("28"), Localise::user_lang));
    }
    gs->hideLoader();
}

void HomeScreen::handleLikeClick(rt::MouseEvent&) {
    std::string page = rt::setting(SOCIAL_PAGE_SETTING);
    bool opened = !page.empty() && rt::Runtime::get().platform().device->openURL(page);
    if (!opened) GenericPopup::oneGenericPopUpPlease(Localise::getText("248"), Localise::getText("22"));
}

void HomeScreen::onInviteClicked() {
    auto box = GenericPopup::oneGenericPopUpPlease("Get a free hint upon inviting a friend", "Free Hint");
    box->addEventListener(GenericPopup::ON_CLOSE, this, &HomeScreen::onInvitePopupClosed);
}

void HomeScreen::onInvitePopupClosed(rt::Event&) { FBHelper::inviteUser(); }

void HomeScreen::addLikeButton() {
    FBHelper::createLikeButton(LIKE_X, LIKE_Y, rt::setting(SOCIAL_PAGE_SETTING));
}

void HomeScreen::handleIdleCatClick(rt::MouseEvent&) {
    if (!cat_idle || cat_idle->totalFrames() < 2) return;  // one pose: it stays
    int frame = cat_idle->currentFrame();
    while (frame == cat_idle->currentFrame()) frame = RandomNumber::randomNumWithin(1, cat_idle->totalFrames());
    cat_idle->gotoAndStop(frame);
}

void HomeScreen::handlePopupTap(rt::MouseEvent&) {
    if (locked_toy_popup) locked_toy_popup->visible = false;
}

void HomeScreen::handleGiftOpenAnimationComplete(rt::DisplayObject* giftBox) {
    if (shelfControl_) shelfControl_->giftOpenAnimationComplete(giftBox);
}

RT_REGISTER_CLASS(HomeScreen, {.minFrames = 0, .labels = {}, .children = {{"play_btn", 1}, {"store_btn", 1}, {"settings_btn", 1}, {"ad_btn", 1},
                                            {"title", 1}, {"cat_idle", 1}, {"cat_jump", 1}, {"like", 1},
                                            {"invite_btn", 1}, {"toys", 1}, {"gifts", 1}, {"locked_toy_popup", 1}}});
