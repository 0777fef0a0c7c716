// The small pictures drawn over the map (markers and status icons), scaled for the view and kept,
// so that a redraw scales each picture once per size rather than once per frame.
#pragma once

#include "screen/sprite.h"

namespace screen {

// Sprite resource `id` at `zoom` (16.16; kFullZoom unchanged); null when it is missing or cannot
// be scaled.
const Sprite* MapSprite(int id, int zoom = kFullZoom);

}  // namespace screen
