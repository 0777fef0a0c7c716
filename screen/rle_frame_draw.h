// One frame of a frame set drawn pixel for pixel into a drawing target through a colour table,
// its transparent runs and colour-table zeros left out (icons, list pictures).
#pragma once

#include <cstddef>
#include <cstdint>

#include "screen/window_rect.h"

namespace screen {

// Draws frame `index` of the frame set (kind 2 or 9) with its hot spot at (x, y) of the target,
// cut to the target's writable size. False when the frame does not exist or nothing of it shows.
bool DrawRleFrame(const uint8_t* set, size_t size, int kind, int index, int x, int y,
                  const uint16_t* colours, const WindowRect& target);

}  // namespace screen
