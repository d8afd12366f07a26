/*
 * Carries play-level news in one event class: the type string says what happened, and the sender
 * fills only the fields that matter for it, leaving the rest at their defaults.
 */
#pragma once
#include <cmath>
#include <string>

#include "runtime/Event.h"

// Play-level events on the game state's bus.
class GameEvent : public rt::Event {
public:
    static constexpr const char* GAME_BEGIN = "GAME_BEGIN";
    static constexpr const char* GAME_END = "GAME_END";
    static constexpr const char* TRACK_PAGE = "TRACK_PAGE";
    static constexpr const char* TRACK_EVENT = "TRACK_EVENY";
    static constexpr const char* GAME_RESULT = "GAME_RESULT";
    static constexpr const char* GAME_READY = "GAME_READY";
    static constexpr const char* GAME_PROGRESS = "GAME_PROGRESS";
    static constexpr const char* ANIM_GAME_WIN = "ANIM_GAME_WIN";
    static constexpr const char* ANIM_GAME_LOSE = "ANIM_GAME_LOSE";

    explicit GameEvent(std::string type, bool bubbles = false, bool cancelable = false)
        : rt::Event(std::move(type), bubbles, cancelable) {}

    std::string trackPage;
    std::string trackCategory;
    std::string trackAction;
    std::string trackLabel;
    // NaN means no value was given, which keeps a real 0 distinct. Test it with std::isnan, since
    // NaN compares unequal even to itself.
    double trackValue = NAN;

    int stars = 0;
    std::string time;
    bool game_win = false;
    int level = 0;
    int elapsed_sec = 0;
};
