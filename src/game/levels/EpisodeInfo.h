#pragma once
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "levels/LevelInfo.h"
#include "runtime/Registry.h"

// One episode of episodes.xml.
struct EpisodeInfo {
    rt::ClassId icon = nullptr;  // the tile class named by `icon` (nullptr when unregistered)
    std::string iconName;        // the `icon` attribute as written
    std::optional<int> taps;     // the tap budget; none when the attribute is missing or not a number
    std::string name;            // the English title
    std::string langid;          // text id of the title
    bool locked = true;
    std::vector<LevelInfo> levels;
    // The minigame settings written on the record ("cat", "dog", "duration", "interval"), as
    // written; the minigame checks them.
    std::map<std::string, std::string> miniGame;
};

// episodes.xml, parsed. On a parse error `episodes` is empty and `error` says why.
struct EpisodesFile {
    std::vector<EpisodeInfo> episodes;
    std::string error;
    bool ok() const { return error.empty(); }
};

// Text in, episodes out (class names resolved through the registry, every episode locked).
EpisodesFile parseEpisodesXml(const std::string& text);
