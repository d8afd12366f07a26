// levels/location.json: the table reader must take any text, keep only sound rows and make a
// class for each row that hides its cat in an object it lists.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>

#include "levels/location/LocationScene.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    auto problems = locationScenes.load(std::string(reinterpret_cast<const char*>(data), size), "fuzz.json");
    for (const auto& r : locationScenes.rows()) {
        if (r.id.empty() || r.listed.empty()) __builtin_trap();
        bool listed = std::find(r.listed.begin(), r.listed.end(), r.hiding) != r.listed.end();
        if (!r.hiding.empty() && !listed) __builtin_trap();
        if (!r.hiding.empty() && !rt::ClassRegistry::get().find(r.id)) __builtin_trap();
    }
    (void)problems;
    return 0;
}
