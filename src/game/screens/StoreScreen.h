#pragma once
#include <memory>

#include "comms/ItemStoreDetail.h"
#include "runtime/ArtContract.h"
#include "runtime/Display.h"
#include "screens/RewardedVideo.h"
#include "utils/debug/Debug.h"

// The shop: a free hint for a rewarded video of the placement "DefaultRewardedVideo", and
// the way back to the home screen. It builds itself when it is added to the stage.
class StoreScreen : public rt::MovieClip {
public:
    static constexpr double DIMMED_ALPHA = 0.5;
    static constexpr const char* NO_AD_TEXT = "Rewarded Ads are not Available this time";
    static constexpr const char* NO_AD_TITLE = "Sorry";

    StoreScreen();
    ~StoreScreen() override;

    rt::TextField* txt = nullptr;
    rt::SimpleButton* home_btn = nullptr;
    rt::MovieClip* hints_ad = nullptr;  // the free-hint tile
    rt::TextField* hints_title_text = nullptr;
    rt::TextField* hints_watchad_text = nullptr;

    // The free-hint record, attached to the tile when the tile is armed (null before).
    std::shared_ptr<ItemStoreDetail> hints_ad_item;

    bool tileArmed() const;
    bool waitingForReward() const { return video_.waiting(); }

private:
    void onAddedToStage(rt::Event& e);
    void init();
    void armTile(bool on);
    void handleHomeClick(rt::MouseEvent& e);
    void handleTileClick(rt::MouseEvent& e);
    void onRewarded(const RewardNotice& n);

    RewardedVideo video_;
    bool built_ = false;
    Debug debug_{"StoreScreen", true};
    rt::ArtStandIns standIns_;
};
