#pragma once
// What a screen shows: the stage, and over it, while the simulated video plays, the video's
// cover (a device's video covers the whole app).
#include "runtime/Geometry.h"

namespace rt {

class BitmapData;
class Runtime;

void drawScreen(Runtime& rt, BitmapData& into, Color background = 0xFF000000);

}  // namespace rt
