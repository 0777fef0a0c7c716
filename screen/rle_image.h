// Run-length pictures with their own palette (backgrounds, screens, panels). On file: int16 x, y,
// width, height (little-endian), 768 bytes of red, green, blue, then `height` rows, each a run of
// int16 codes until the row is full: -n and one byte repeated n times, n and n literal bytes, 0
// adding nothing. Bytes are palette indexes.
#pragma once

#include <cstddef>
#include <cstdint>

#include "core/resource_colors.h"
#include "screen/window_rect.h"

namespace screen {

// Decodes the picture at (x, y) of a target with `pitch`, shrunk to targetWidth x targetHeight
// (0: the picture's own size) by dropping evenly spaced columns and rows; never enlarged. Writes
// stay inside the target's width x height and reads inside the block: a damaged picture draws
// what it can. False when the block is too short for its header.
bool DrawRleImageScaled(const uint8_t* image, size_t size, const core::PixelMasks& masks,
                        uint16_t* pixels, int x, int y, int pitch, int targetWidth,
                        int targetHeight, int width, int height);

// Draws picture resource `id` into the target at (x, y), or at the picture's own position when
// both are -1, and redraws the target's window when `refresh` is set. False when it is absent.
bool DrawResourceImage(int id, const WindowRect& target, bool refresh, int x, int y);

}  // namespace screen
