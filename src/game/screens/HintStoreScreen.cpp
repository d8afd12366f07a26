/*
 * Offers a tile that trades a rewarded video for hints. The tile starts armed or dead, depending
 * on whether a video can be had when the overlay is first added. A tap disarms it and either sets
 * it waiting or, if no video is left, makes it dead; the reward arms it again. Removing the
 * overlay cancels the request. Closing only sends an event, and taking the overlay away is left to
 * whoever listens.
 */
#include "screens/HintStoreScreen.h"

#include "analytics/ZefAnalytics.h"
#include "comms/GameSingleton.h"
#include "comms/ItemStoreDetail.h"
#include "comms/Store_Item_Display.h"
#include "localisation/Localise.h"
#include "runtime/ArtContract.h"
#include "runtime/Platform.h"
#include "runtime/Runtime.h"
#include "screens/ClickText.h"
#include "screens/GenericPopup.h"

namespace {
constexpr const char* kSorryTitle = "Sorry";
constexpr const char* kSorryText = "Rewarded Ads are not Available at this moment.\n Please try again in some time.";
constexpr const char* kRewardTitle = "FREE HINT";
constexpr const char* kRewardSuffix = " Hint added";

const rt::ArtContract<HintStoreScreen> kArt{{
    {"txt", &HintStoreScreen::txt},
    {"close_btn", &HintStoreScreen::close_btn},
    {"hint_ad_btn", &HintStoreScreen::hint_ad_btn},
}};
}  // namespace

RT_REGISTER_CLASS_ART(HintStoreScreen, kArt);

HintStoreScreen::HintStoreScreen() : rt::MovieClip("HintStoreScreen") {
    standIns_ = kArt.bind(*this);
    video_.onRewarded = [this](const RewardNotice& n) { onReward(n); };

    txt->setText(Localise::getText("64"));
    hint_ad_btn->visible = false;
    close_btn->addEventListener(rt::Event::CLICK, this, &HintStoreScreen::onClose);
    addEventListener(rt::Event::ADDED_TO_STAGE, this, &HintStoreScreen::onAdded);
    addEventListener(rt::Event::REMOVED_FROM_STAGE, this, &HintStoreScreen::onRemoved);
}

HintStoreScreen::~HintStoreScreen() = default;

void HintStoreScreen::onAdded() {
    if (tile_) return;  // the tile is built once per overlay
    auto record = std::make_shared<ItemStoreDetail>(TILE_NAME, Localise::getText("28"), "", Localise::getText("7"));
    auto tile = rt::make<Store_Item_Display>(record);
    tile->name = TILE_NAME;
    tile->x = LEFT_MARGIN;
    tile->y = TOP_MARGIN;
    tile->mouseChildren = false;  // the tile is one tap target

    auto& ads = RewardedVideo::ads();
    // Both conditions must hold: a video available now, and a Hint placement that has not reached
    // its cap.
    bool offered = ads.isRewardedVideoAvailable() && !ads.isPlacementCapped(RewardedVideo::HINT);
    tile_ = add(tile);
    if (offered) {
        armTile(true);
    } else {
        // No listener is added on this path, so the dimmed tile does not answer taps.
        tile_->alpha = DIMMED_ALPHA;
        state_ = TileState::DEAD;
    }
    debug_.show(offered ? "free hint offered" : "no video to offer");
}

void HintStoreScreen::onRemoved() {
    // A closed shop waits for no reward.
    video_.cancel();
}

// Arming sets the state as well, but disarming leaves it alone: the caller knows whether WAITING
// or DEAD comes next and sets it.
void HintStoreScreen::armTile(bool on) {
    if (!tile_) return;
    if (on) {
        tile_->addEventListener(rt::Event::CLICK, this, &HintStoreScreen::onTileTap);
        state_ = TileState::ARMED;
    } else {
        tile_->removeEventListener(rt::Event::CLICK, this, &HintStoreScreen::onTileTap);
    }
}

void HintStoreScreen::onClose(rt::MouseEvent&) {
    auto keep = self();
    dispatchEvent(HINTSTORE_CLOSE);
}

void HintStoreScreen::onTileTap(rt::MouseEvent&) {
    auto keep = self();
    // Comes first, so that a second tap cannot ask for another video while one is awaited.
    armTile(false);
    // Asked again because a video that was there when the tile was built may be gone by the time
    // of the tap.
    if (RewardedVideo::available()) {
        // Set before the request, so that an answer given within that call is not overwritten with
        // WAITING afterwards.
        state_ = TileState::WAITING;
        video_.request();
        return;
    }
    GenericPopup::oneGenericPopUpPlease(kSorryText, kSorryTitle);
    if (tile_) tile_->alpha = DIMMED_ALPHA;
    state_ = TileState::DEAD;
}

void HintStoreScreen::onReward(const RewardNotice& n) {
    // A notice that belongs to another request changes nothing here, and the loader is left alone
    // too.
    if (!video_.isOwn(n)) return;
    GameSingleton* gs = GameSingleton::getInstance();
    int before = gs->hintCount();
    if (gs->analytics) gs->analytics->sendHintsEarned(1, before);
    // Added to the count read above: with 3 hints and an amount of 2 the new count is 5, and the
    // box below says "2 Hint added".
    gs->setHintCount(addClamped(before, n.amount));
    if (gs->textField) gs->textField->updateAllFields();
    GenericPopup::oneGenericPopUpPlease(std::to_string(n.amount) + kRewardSuffix, kRewardTitle);
    // The tile listens again only if it is still a child of this overlay. If no tile was built,
    // both sides are null and armTile returns at once.
    if (getChildByName(TILE_NAME) == tile_) armTile(true);
    gs->hideLoader();
}
