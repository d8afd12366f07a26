#pragma once
#include <optional>
#include <string>

#include "runtime/Registry.h"

// One level of an episode: its scene class and its hint text id.
struct LevelInfo {
    rt::ClassId level_class = nullptr;    // nullptr when the id names no registered class
    std::string id;                       // the level id of episodes.xml (the class name)
    std::optional<std::string> hintText;  // present exactly when the level has a hint
};
