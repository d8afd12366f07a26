// The clips of the peek scenes Level9, Level30 and Level37: a door that opens at the bell,
// a screen with an intro and seven channels, and two cats that loop and can be tapped only
// during the first part of each loop.
#include "clips/pick/PickClips.h"

namespace {
using S = ClipStep;
}

// Level9's door: shut at rest on 29, opened by frames 30 to 35.
const ClipSteps klevel_09_1667 = {{29, S::STOP}, {35, S::STOP, "movieClipStop"}};
STEP_CLIP(level_09_1667, {{"kittyBtn", 1}, {"kittyBtn", 29}, {"kittyBtn", 35}});

// Level30's screen: an intro, then the channel frames 39 to 45 that the scene shows.
const ClipSteps ktransmission_level_assets_Symbol1_1850 = {{38, S::STOP, "activateKitty"},
                                                           {39, S::STOP},
                                                           {40, S::STOP},
                                                           {41, S::STOP},
                                                           {42, S::STOP},
                                                           {43, S::STOP},
                                                           {44, S::STOP},
                                                           {45, S::STOP}};
STEP_CLIP(transmission_level_assets_Symbol1_1850, {{"kitty", 38}, {"kitty", 45}});

// A cat that walks in a loop: tappable from frame 1 up to the frame before `offFrame`.
class LoopingCatClip : public SceneClip {
public:
    static constexpr const char* KITTY_BTN = "kittyBtn";  // on frame 1 and the off frame

    LoopingCatClip(const std::string& symbol, int offFrame) : SceneClip(symbol) {
        addFrameScript(1, [this] { touchArm(KITTY_BTN, this, &LoopingCatClip::handleKittyClick); });
        addFrameScript(offFrame, [this] { touchDisarm(KITTY_BTN, this, &LoopingCatClip::handleKittyClick); });
    }

    void handleKittyClick(rt::MouseEvent&) { report("kittyFound"); }
};

ARG_CLIP(LoopingCatClip, transmission_level_assets_kittywalkcopy_1858, 19, 20, {LoopingCatClip::KITTY_BTN, 1},
         {LoopingCatClip::KITTY_BTN, 19});
ARG_CLIP(LoopingCatClip, window_level_cat_movement_1938, 23, 24, {LoopingCatClip::KITTY_BTN, 1},
         {LoopingCatClip::KITTY_BTN, 23});
