// first-run.xml: the parser must take any text.
#include <cstddef>
#include <cstdint>
#include <string>

#include "comms/GameSingletonConfig.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FirstRunFile f = parseFirstRunXml(std::string(reinterpret_cast<const char*>(data), size));
    if (!f.ok() && !f.entries.empty()) __builtin_trap();
    return 0;
}
