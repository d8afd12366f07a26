#pragma once
// What a screen shows: the stage, and over it, while the simulated video plays, the video's
// cover (a device's video covers the whole app).
#include <cstdint>

#include "runtime/Geometry.h"

namespace rt {

class BitmapData;
class Runtime;

// `scale`: target pixels per stage unit, as Renderer::render takes it.
void drawScreen(Runtime& rt, BitmapData& into, Color background = 0xFF000000, double scale = 1);
// Changes whenever what drawScreen draws changes (the stage, or the cover and its count-down).
std::uint64_t screenSignature(Runtime& rt);

}  // namespace rt
