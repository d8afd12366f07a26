#pragma once
#include <memory>

#include "comms/ItemStoreDetail.h"
#include "runtime/Display.h"
#include "utils/debug/Debug.h"

// The tile of one shop offer: the listing clip of its record ("Store_Ad" for the free
// hint) at 0.75 scale with the title and, where the clip has one, the price. The tile arms
// no tap of its own: its holder names it, places it, arms it and sets its opacity.
class Store_Item_Display : public rt::Sprite {
public:
    static constexpr const char* AD_LISTING = "Store_Ad";
    static constexpr double LISTING_SCALE = 0.75;
    static constexpr double DIMMED_ALPHA = 0.5;

    explicit Store_Item_Display(std::shared_ptr<ItemStoreDetail> record);

    std::shared_ptr<ItemStoreDetail> item;

    // The listing clip, the tile's only child (nullptr for a record that has none).
    rt::MovieClip* listing() const { return listing_; }

private:
    void build();
    rt::MovieClip* listing_ = nullptr;
    Debug debug_{"StoreItemDisplay", true};
};
