// Placing a frame of a frame set on the map view: where its scaled picture lands on the screen
// and what of it the clip rectangle lets through, as the sprite blitters' input.
#pragma once

#include <cstdint>

#include "platform/rect_list.h"
#include "platform/rle_frame_set.h"
#include "world/point.h"

namespace world {

// Places `frame` with its hot spot on world pixel `position` lifted by `elevation`, at scale s
// (2 world pixels a frame pixel over s; 4 for s of 0 or less), through the view's projection
// and placement, flattened for a unit with `flags` of ground cover. Clipped to `clip` (screen
// pixels, right and bottom exclusive, inside the drawing target), it fills the placement half of
// platform::GetSpriteBlitState(): steps, cuts, rows and the destination offset. False, the state
// untouched, when nothing of the frame shows or the frame has no area.
bool ScaledFrameRect(Point position, int elevation, const platform::RleFrame& frame, int s,
                     const platform::Rect& clip, uint32_t flags);

}  // namespace world
