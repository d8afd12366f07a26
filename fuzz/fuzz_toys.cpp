// toys.xml: the parser must take any text.
#include <cstddef>
#include <cstdint>
#include <string>

#include "levels/ToyInfo.h"

// Feeds raw bytes to the toys parser; a failed parse must return no toys.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    ToysFile f = parseToysXml(std::string(reinterpret_cast<const char*>(data), size));
    // Without the replace handler, dump throws on invalid UTF-8.
    for (auto& t : f.toys) (void)t.toJson().dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    if (!f.ok() && !f.toys.empty()) __builtin_trap();
    return 0;
}
