// The selection frame: the one-pixel outline that marks the selected unit on the map and the
// current row of a list.
#pragma once

#include <cstdint>

#include "screen/rect.h"
#include "screen/window_rect.h"

namespace screen {

// Draws the outline of `box` (edges included: right and bottom are its last column and row) in
// `colour`, cut to the target.
void DrawSelectionFrame(const WindowRect& target, const Rect& box, uint16_t colour);

}  // namespace screen
