// The reveal clips of the trigger scenes, and the two clips of that family's shape whose
// reports differ (the bird of Level4, the mirror of Level34): each rests on frame 1 until its
// scene plays it, and reports at fixed frames.
#include "clips/trigger/SceneClip.h"

namespace {

using S = ClipStep;
constexpr const char* FOUND = "kittyFound";
constexpr const char* LOST = "kittyLost";

const ClipSteps kSymbol49_1674 = {{1, S::STOP}, {99, S::STOP, FOUND}};
const ClipSteps kSymbol2_1696 = {{1, S::STOP}, {24, S::NONE, FOUND}, {75, S::NONE, LOST}, {77, S::REST}};
const ClipSteps klevel17_1698 = {{1, S::STOP}, {34, S::STOP, FOUND}};
const ClipSteps kTOYS_ASSETS_Symbol1_1712 = {{1, S::STOP}, {93, S::STOP, FOUND}};
const ClipSteps klevel20_Symbol1_1733 = {{1, S::STOP}, {108, S::NONE, FOUND}, {150, S::STOP}};
const ClipSteps kSLIDEPARK_ASSETS_Symbol1_1746 = {{1, S::STOP}, {46, S::STOP, FOUND}};
const ClipSteps kRAIN_ASSETS_Symbol3_1759 = {{1, S::STOP}, {23, S::NONE, FOUND}, {44, S::STOP}};
// Back at rest first, then the loss is reported, so the holder sees the clip at rest.
const ClipSteps kCHRISTMAS_ASSETS_Symbol1_1773 = {{1, S::STOP}, {16, S::NONE, FOUND}, {51, S::REST, LOST}};
const ClipSteps kFISHBOWL_ASSETS_Symbol1_1788 = {{1, S::STOP}, {42, S::STOP, FOUND}};
const ClipSteps kmilk_Symbol1_1888 = {{1, S::STOP}, {55, S::NONE, FOUND}, {84, S::STOP}};
const ClipSteps ktableFan_1897 = {{1, S::STOP}, {44, S::NONE, FOUND}, {45, S::STOP}};
const ClipSteps k_1_1977 = {{1, S::STOP}, {71, S::STOP, FOUND}};
const ClipSteps kdorel11_2_2163 = {{1, S::STOP}, {81, S::STOP, FOUND}};
const ClipSteps ktoaster_level_2177 = {{1, S::STOP}, {44, S::STOP, FOUND}};
const ClipSteps ktorch_level_2192 = {{1, S::STOP}, {68, S::STOP, FOUND}};
const ClipSteps k_16_2256 = {{1, S::STOP}, {85, S::STOP, FOUND}};

const ClipSteps klevel_04_1638 = {{1, S::STOP}, {83, S::STOP, "catFound"}};
const ClipSteps kmirror_Symbol1_1918 = {{1, S::STOP}, {19, S::STOP, "activateMirror"}, {66, S::STOP, FOUND}};

}  // namespace

STEP_CLIP(Symbol49_1674);
STEP_CLIP(Symbol2_1696, {{"kittyBtn", 24}, {"kittyBtn", 75}});
STEP_CLIP(level17_1698);
STEP_CLIP(TOYS_ASSETS_Symbol1_1712);
STEP_CLIP(level20_Symbol1_1733, {{"kittyBtn", 108}});
STEP_CLIP(SLIDEPARK_ASSETS_Symbol1_1746, {{"kittyBtn", 46}});
STEP_CLIP(RAIN_ASSETS_Symbol3_1759, {{"kittyBtn", 23}});
STEP_CLIP(CHRISTMAS_ASSETS_Symbol1_1773, {{"kittyBtn", 16}, {"kittyBtn", 1}});
STEP_CLIP(FISHBOWL_ASSETS_Symbol1_1788);
STEP_CLIP(milk_Symbol1_1888);
STEP_CLIP(tableFan_1897, {{"fan", 1}, {"lamp", 1}, {"fan", 45}, {"lamp", 45}});
STEP_CLIP(_1_1977);
STEP_CLIP(dorel11_2_2163);
STEP_CLIP(toaster_level_2177);
STEP_CLIP(torch_level_2192);
STEP_CLIP(_16_2256);

STEP_CLIP(level_04_1638);
STEP_CLIP(mirror_Symbol1_1918, {}, {"flipMirror"});
