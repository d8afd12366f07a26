// The shop item record and its tile.
#include "game/support/ShopFixture.h"

#include "comms/ItemStoreDetail.h"
#include "comms/Store_Item_Display.h"

using namespace shop_test;

namespace {
class StoreItemTest : public ShopTest {};
}  // namespace

// The type is the id up to its first underscore, or the whole id without one: "ad_1_x" gives "ad",
// "_lead" an empty type. The title keeps what stands before the second blank, so "Two  blanks"
// ends as "Two " because its second word is empty.
TEST(ItemStoreDetail, DerivesTypeSizeAndTitle) {
    struct Case {
        const char* id;
        const char* title;
        const char* desc;
        const char* type;
        const char* cutTitle;
        const char* size;  // nullptr: unset
    };
    // The size is looked for in the description regardless of case and inside longer words, as
    // "smallish" shows. Small wins over large even when it comes later in the text.
    const Case cases[] = {
        {"ad_1", "1 Hint Free", "", "ad", "1 Hint", nullptr},
        {"ad_1_x", "Free Hint", "a Medium pack", "ad", "Free Hint", "Medium"},
        {"hints", "Gratistipp", "MEDIUM", "hints", "Gratistipp", "Medium"},
        {"pack_9", "Big box of hints", "LARGE box, then a small one", "pack", "Big box", "Small"},
        {"pack_10", "x", "the large one", "pack", "x", "Large"},
        {"_lead", "", "nothing", "", "", nullptr},
        {"", "Two  blanks", "smallish", "", "Two ", "Small"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.id);
        ItemStoreDetail item(c.id, c.title, c.desc, "0");
        EXPECT_EQ(item.id, c.id);
        EXPECT_EQ(item.itemType, c.type);
        EXPECT_EQ(item.title, c.cutTitle);
        EXPECT_EQ(item.desc, c.desc);
        EXPECT_EQ(item.price, "0");
        // A missing size compares as "<unset>" here, so the case fails with a readable message
        // instead of reading an empty optional.
        if (c.size) EXPECT_EQ(item.itemSize.value_or("<unset>"), c.size);
        else EXPECT_FALSE(item.itemSize.has_value());
    }
}

TEST_F(StoreItemTest, TheTileShowsItsListingScaledAndDimmedWithoutVideo) {
    for (bool loaded : {true, false}) {
        SCOPED_TRACE(loaded ? "video loaded" : "no video loaded");
        // Set before the tile is built, because the alpha is checked with nothing run in between.
        gs->adLoaded = loaded;
        // The title gets extra words on purpose: the tile must show the same as the stripped text
        // 28 alone.
        auto tile = std::make_shared<Store_Item_Display>(
            std::make_shared<ItemStoreDetail>("ad_1", text("28") + " and more", "", text("7")));
        ASSERT_EQ(tile->numChildren(), 1);
        rt::MovieClip* listing = tile->listing();
        ASSERT_NE(listing, nullptr);
        EXPECT_EQ(listing->className(), Store_Item_Display::AD_LISTING);
        EXPECT_DOUBLE_EQ(listing->scaleX, 0.75);
        EXPECT_DOUBLE_EQ(listing->scaleY, 0.75);
        EXPECT_EQ(listing->child<rt::TextField>("title_text")->text(), GameSingleton::stripIAPTitle(text("28")));
        EXPECT_EQ(listing->child<rt::TextField>("price_text")->text(), text("7"));
        EXPECT_DOUBLE_EQ(listing->alpha, loaded ? 1.0 : 0.5);
        // Its holder may dim the tile too; the two multiply on screen.
        tile->alpha = 0.5;
        // Being on the stage must leave the listing's own alpha as it was: 1.0 * 0.5 gives 0.5 and
        // 0.5 * 0.5 gives 0.25.
        runtime->stage().addChild(tile);
        EXPECT_DOUBLE_EQ(listing->alpha * tile->alpha, loaded ? 0.5 : 0.25);
        EXPECT_EQ(tile->item->itemType, "ad");
        // The stage outlives the loop pass, so the tile is taken off before the next one is built.
        runtime->stage().removeChild(tile.get());
    }
}

TEST_F(StoreItemTest, ATileOfAnotherTypeOrNoRecordIsEmpty) {
    auto other = std::make_shared<Store_Item_Display>(std::make_shared<ItemStoreDetail>("iap_3", "3 Hints", "", "$1"));
    EXPECT_EQ(other->numChildren(), 0);
    EXPECT_EQ(other->listing(), nullptr);
    auto none = std::make_shared<Store_Item_Display>(nullptr);
    EXPECT_EQ(none->numChildren(), 0);
}
