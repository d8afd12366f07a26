#pragma once
#include <memory>

#include "runtime/ArtContract.h"
#include "runtime/Display.h"
#include "screens/RewardedVideo.h"
#include "utils/debug/Debug.h"

class Store_Item_Display;

// The hint shop overlay: a free hint for watching a rewarded video (placement "Hint").
// The shell makes it, adds it as "hintStore" and removes it on "HINTSTORE_CLOSE".
class HintStoreScreen : public rt::MovieClip {
public:
    static constexpr const char* HINTSTORE_CLOSE = "HINTSTORE_CLOSE";
    static constexpr const char* TILE_NAME = "ad_1";
    static constexpr double LEFT_MARGIN = 118;
    static constexpr double TOP_MARGIN = 184;
    static constexpr double DIMMED_ALPHA = 0.5;

    enum class TileState { NONE, DEAD, ARMED, WAITING };

    HintStoreScreen();
    ~HintStoreScreen() override;

    // Editor children.
    rt::TextField* txt = nullptr;
    rt::DisplayObject* close_btn = nullptr;
    rt::DisplayObject* hint_ad_btn = nullptr;

    // The free-hint tile, made once the overlay is on the stage.
    Store_Item_Display* tile() const { return tile_; }
    TileState tileState() const { return state_; }

private:
    void onAdded();
    void onRemoved();
    void onClose(rt::MouseEvent& e);
    void onTileTap(rt::MouseEvent& e);
    void onReward(const RewardNotice& n);
    void armTile(bool on);

    Store_Item_Display* tile_ = nullptr;
    TileState state_ = TileState::NONE;
    RewardedVideo video_{RewardedVideo::HINT, this};
    Debug debug_{"HintStoreScreen", true};
    rt::ArtStandIns standIns_;
};
