#pragma once
#include <string>

#include "runtime/Event.h"
#include "runtime/Registry.h"

// Screen-level requests on the game state's bus.
class ScreenEvent : public rt::Event {
public:
    static constexpr const char* CHANGE_SCREEN = "CHANGE_SCREEN";
    static constexpr const char* STOP_MUSIC = "STOP_MUSIC";
    static constexpr const char* PLAY_MUSIC = "PLAY_MUSIC";
    static constexpr const char* MEOW = "MEOW";
    static constexpr const char* LEVEL_HAS_HINT = "LEVEL_HAS_HINT";
    static constexpr const char* LEVEL_HAS_NO_HINT = "LEVEL_HAS_NO_HINT";

    explicit ScreenEvent(std::string type, bool bubbles = false, bool cancelable = false)
        : rt::Event(std::move(type), bubbles, cancelable) {}

    // The screen class to show; set for CHANGE_SCREEN only.
    rt::ClassId jumptToScreen = nullptr;
};
