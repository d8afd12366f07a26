#include "screens/StoreScreen.h"

#include "analytics/ZefAnalytics.h"
#include "comms/GameSingleton.h"
#include "localisation/Localise.h"
#include "runtime/ArtContract.h"
#include "runtime/Platform.h"
#include "runtime/Runtime.h"
#include "screens/ClickText.h"
#include "screens/GenericPopup.h"

namespace {
const rt::ArtContract<StoreScreen> kArt{{
                                            {"txt", &StoreScreen::txt},
                                            {"home_btn", &StoreScreen::home_btn},
                                            {"hints_ad", &StoreScreen::hints_ad},
                                            {"hints_ad/title_text", &StoreScreen::hints_title_text},
                                            {"hints_ad/watchad_text", &StoreScreen::hints_watchad_text},
                                        },
                                        1};
}  // namespace

RT_REGISTER_CLASS_ART(StoreScreen, kArt);

StoreScreen::StoreScreen() : rt::MovieClip("StoreScreen"), video_(RewardedVideo::DEFAULT, this) {
    standIns_ = kArt.bind(*this);
    video_.onRewarded = [this](const RewardNotice& n) { onRewarded(n); };
    addEventListener(rt::Event::ADDED_TO_STAGE, this, &StoreScreen::onAddedToStage);
}

StoreScreen::~StoreScreen() = default;

void StoreScreen::onAddedToStage(rt::Event&) {
    removeEventListener(rt::Event::ADDED_TO_STAGE, this, &StoreScreen::onAddedToStage);
    if (built_) return;
    built_ = true;
    init();
}

void StoreScreen::init() {
    txt->setText(Localise::getText("10"));
    home_btn->addEventListener(rt::Event::CLICK, this, &StoreScreen::handleHomeClick);
    // Two sources are asked: the platform's answer decides whether the tile is armed, and either
    // one saying no dims it. A tile that is armed but dimmed still takes a tap, and answers with
    // the popup unless adLoaded has been set by then.
    if (RewardedVideo::ads().isRewardedVideoAvailable()) {
        hints_ad_item = std::make_shared<ItemStoreDetail>("ad_1", "1 Hint Free", "", "0");
        hints_title_text->setText(Localise::getText("28"));
        hints_watchad_text->setText(Localise::getText("7"));
        armTile(true);
    } else {
        debug_.show("no rewarded video available");
        hints_ad->alpha = DIMMED_ALPHA;
    }
    if (!RewardedVideo::available()) hints_ad->alpha = DIMMED_ALPHA;
}

bool StoreScreen::tileArmed() const {
    return hints_ad->hasListener(rt::Event::CLICK, this, &StoreScreen::handleTileClick);
}

void StoreScreen::armTile(bool on) {
    if (on) hints_ad->addEventListener(rt::Event::CLICK, this, &StoreScreen::handleTileClick);
    else hints_ad->removeEventListener(rt::Event::CLICK, this, &StoreScreen::handleTileClick);
}

void StoreScreen::handleHomeClick(rt::MouseEvent&) {
    auto keep = self();
    GameSingleton::getInstance()->changeScreenTo("HomeScreen");
}

void StoreScreen::handleTileClick(rt::MouseEvent&) {
    if (!hints_ad_item || hints_ad_item->itemType != ItemStoreDetail::TYPE_AD) return;
    if (RewardedVideo::available()) {
        // Disarmed while the video is out, so further taps do not request another.
        armTile(false);
        video_.request();
    } else {
        GenericPopup::oneGenericPopUpPlease(NO_AD_TEXT, NO_AD_TITLE);
        hints_ad->alpha = DIMMED_ALPHA;
    }
}

void StoreScreen::onRewarded(const RewardNotice& n) {
    if (!video_.isOwn(n)) return;
    auto* gs = GameSingleton::getInstance();
    // Read before the grant because analytics gets the old count: with 4 hints and a reward of 3
    // it is sent 3 and 4, and the count becomes 7.
    int before = gs->hintCount();
    if (gs->analytics) gs->analytics->sendHintsEarned(static_cast<double>(n.amount), before);
    gs->setHintCount(addClamped(before, n.amount));
    if (gs->textField) gs->textField->updateAllFields();
    // The "1" in text 29 gives way to the amount earned, so a reward of 3 puts a 3 there.
    std::string message = GameSingleton::strReplace(Localise::getText("29"), "1", std::to_string(n.amount));
    GenericPopup::oneGenericPopUpPlease(message, rt::upperCase(Localise::getText("28"), Localise::user_lang));
    armTile(true);
}
