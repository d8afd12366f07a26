#pragma once
#include <string>

#include "runtime/Display.h"
#include "utils/debug/Debug.h"

// The clips that animate the tappable objects of the location scenes. Every report is a
// plain event on the clip itself, sent last by the frame script that stops the clip.

// A clip that plays once and, on its end frame, stops and reports one plain event.
// endFrame 0 means the symbol's last frame.
class EndReportClip : public rt::MovieClip {
public:
    EndReportClip(const std::string& symbol, int endFrame, std::string report);
    int endFrame() const { return end_; }

private:
    int end_;
    std::string report_;
};

// Frame 2 of a tappable object: reports "animComplete" at its end.
class EmptyAnimationClip : public EndReportClip {
public:
    static constexpr const char* ANIM_COMPLETE = "animComplete";
    EmptyAnimationClip(const std::string& symbol, int endFrame) : EndReportClip(symbol, endFrame, ANIM_COMPLETE) {}
};

// Frame 3 of a hiding object whose cat hides again: reports "reset" at its end.
class ResetCatClip : public EndReportClip {
public:
    static constexpr const char* RESET = "reset";
    ResetCatClip(const std::string& symbol, int endFrame) : EndReportClip(symbol, endFrame, RESET) {}
};

// BedroomMumbai3's wardrobe with the cat: opens to frame 18 and waits there for a tap
// anywhere on itself; that tap plays it on to frame 76, where it rests with the cat shown.
class LEVEL_BEDROOM_01_WARDROBE_WITH_CAT_SET_2_1144 : public rt::MovieClip {
public:
    static constexpr int WAIT_FRAME = 18;
    static constexpr int END_FRAME = 76;
    LEVEL_BEDROOM_01_WARDROBE_WITH_CAT_SET_2_1144();

private:
    void clothesHandler(rt::MouseEvent& e);
};

// FishMarketLevel5's crow with the cat: the crow can be shooed once while it comes in
// (frames 1-71, back to frame 2), rests at 72, flies off from "crowFly" at a tap, rests at 150.
class Market_crowPickingfish_2326 : public rt::MovieClip {
public:
    static constexpr int REST_FRAME = 72;
    static constexpr int END_FRAME = 150;
    Market_crowPickingfish_2326();

private:
    void handleCrowFirstClick(rt::MouseEvent& e);
    void handleCrowClick(rt::MouseEvent& e);
    void armCrow(void (Market_crowPickingfish_2326::*handler)(rt::MouseEvent&));
};

// Fish falling off a market basket with the cat: its own cat button reports "catFound"
// on the clip at every tap (nothing listens for it); rests at 30.
class Market_fishFall_2286 : public rt::MovieClip {
public:
    static constexpr int END_FRAME = 30;
    Market_fishFall_2286();

private:
    void handleCatClick(rt::MouseEvent& e);
    Debug _debug;
};
