#pragma once
#include <optional>
#include <string>

#include "runtime/Display.h"
#include "utils/debug/Debug.h"

// A collectible toy, the child "toy_click" of a toy scene. On frame 1 it stops and asks the
// game state for the status of the toy of its fixed episode number; only a "locked" toy
// arms "toy_button", whose tap reports "toy_found" on the clip and plays the collect
// animation to the end frame.
class CollectibleToyClip : public rt::MovieClip {
public:
    static constexpr const char* TOY_FOUND = "toy_found";

    // endFrame 0: the clip has no end script of its own.
    CollectibleToyClip(const std::string& symbol, int episodeNumber, int endFrame);

    int episodeNumber() const { return episode_; }
    // The status read on frame 1 ("locked", "available", "unlocked"; empty: no such toy).
    std::optional<std::string> toyCollected;
    // Whether toy_button is armed.
    bool armed() const;

protected:
    virtual void playAnim(rt::MouseEvent& e);
    Debug _debug;

private:
    void checkToy();
    int episode_;
};

// Backyard4's belt: the clip stays on frame 1; the tap plays its chair child instead.
class Backyard4_10_1048 : public CollectibleToyClip {
public:
    Backyard4_10_1048();

protected:
    void playAnim(rt::MouseEvent& e) override;
};

// The chair beside Backyard4's belt: rests on frame 1; played, it stops at 82 and reports
// "toy_found" on itself (nobody passes it on).
class Backyard4_6_1051 : public rt::MovieClip {
public:
    static constexpr int END_FRAME = 82;
    Backyard4_6_1051();
};

// SlideMumbai2's octopus: three taps; it rests on frames 2 and 3 and reports as it enters 4.
class SlideMumbai2_60_2566 : public CollectibleToyClip {
public:
    SlideMumbai2_60_2566();

protected:
    void playAnim(rt::MouseEvent& e) override;
};
