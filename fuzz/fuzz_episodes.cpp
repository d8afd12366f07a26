// episodes.xml: the parser must take any text.
#include <cstddef>
#include <cstdint>
#include <string>

#include "levels/EpisodeInfo.h"

// Parses arbitrary bytes as episode text, walks the result, and traps if a file reported as bad
// still carries episodes.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    EpisodesFile f = parseEpisodesXml(std::string(reinterpret_cast<const char*>(data), size));
    std::size_t levels = 0;
    for (auto& e : f.episodes) levels += e.levels.size();
    if (!f.ok() && !f.episodes.empty()) __builtin_trap();
    return levels > 0 ? 0 : 0;
}
