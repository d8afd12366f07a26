#pragma once
// The game's icon: the happy cat of the game's art on a rounded tile.
#include "runtime/Render.h"

namespace catgame {

// Needs a running Runtime with the art loaded; without the art the tile alone shows.
rt::BitmapData drawIcon(int size);

}  // namespace catgame
