#include "comms/Store_Item_Display.h"

#include "comms/GameSingleton.h"
#include "runtime/ArtContract.h"
#include "runtime/Runtime.h"

Store_Item_Display::Store_Item_Display(std::shared_ptr<ItemStoreDetail> record) : item(std::move(record)) {
    setClassName("Store_Item_Display");
    build();
}

void Store_Item_Display::build() {
    if (!item) {
        debug_.show("no record to show");
        return;
    }
    if (item->itemType != ItemStoreDetail::TYPE_AD) {
        debug_.show("no listing clip for the type '" + item->itemType + "'");
        return;
    }
    auto clip = rt::make<rt::MovieClip>(AD_LISTING);
    clip->scaleX = clip->scaleY = LISTING_SCALE;
    if (auto* title = rt::lookupChild<rt::TextField>(*clip, "title_text"))
        title->setText(GameSingleton::stripIAPTitle(item->title));
    auto* gs = GameSingleton::instance;
    if (!(gs && gs->adLoaded)) clip->alpha = DIMMED_ALPHA;
    if (auto* price = rt::lookupChild<rt::TextField>(*clip, "price_text")) price->setText(item->price);
    listing_ = add(clip);
}
