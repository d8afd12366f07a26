#include "comms/ItemStoreDetail.h"

#include <algorithm>
#include <cctype>

#include "comms/GameSingleton.h"
#include "utils/debug/Debug.h"

namespace {
std::string asciiLower(std::string s) {
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return s;
}
}  // namespace

ItemStoreDetail::ItemStoreDetail(const std::string& id_, const std::string& title_, const std::string& desc_,
                                 const std::string& price_)
    : id(id_), title(GameSingleton::stripIAPTitle(title_)), price(price_), desc(desc_), itemType(typeOf(id_)),
      itemSize(sizeOf(desc_)) {
    Debug debug("ItemStoreDetail");
    debug.show("type " + itemType + ", size " + itemSize.value_or("none"));
}

// "ad_x" gives "ad"; without "_", find returns npos and substr keeps everything.
std::string ItemStoreDetail::typeOf(const std::string& id) { return id.substr(0, id.find('_')); }

std::optional<std::string> ItemStoreDetail::sizeOf(const std::string& desc) {
    // The order of the search decides, not the position in the text.
    std::string lower = asciiLower(desc);
    // A text such as "Large, not small" therefore gives "Small".
    if (lower.find("small") != std::string::npos) return std::string("Small");
    if (lower.find("medium") != std::string::npos) return std::string("Medium");
    if (lower.find("large") != std::string::npos) return std::string("Large");
    return std::nullopt;
}
