#pragma once
#include <optional>
#include <string>

// One offer of the shops: id, title, description and price text; its type and size are
// derived from the id and the description when it is made, and never change afterwards.
class ItemStoreDetail {
public:
    static constexpr const char* TYPE_AD = "ad";

    // The description comes before the price.
    ItemStoreDetail(const std::string& id, const std::string& title, const std::string& desc, const std::string& price);

    std::string id;
    std::string title;  // the given title cut to its first two words
    std::string price;
    std::string desc;
    std::string itemType;                 // the id before its first "_" (the whole id without one)
    std::optional<std::string> itemSize;  // "Small", "Medium", "Large" or unset

    // The size named by a description: "small", then "medium", then "large", in any case.
    static std::optional<std::string> sizeOf(const std::string& desc);
    // The text of an id before its first "_".
    static std::string typeOf(const std::string& id);
};
