// Run-length pictures with their own palette (backgrounds, screens, panels). On file: int16 x, y,
// width, height (little-endian), 768 bytes of red, green, blue, then `height` rows, each a run of
// int16 codes until the row is full: -n and one byte repeated n times, n and n literal bytes, 0
// adding nothing. Bytes are palette indexes; index 0 is a colour like any other.
//
// Every decoder here keeps its writes inside the target it is given and its reads inside the
// block: a damaged picture draws what it can. A run longer than the rest of its row is cut at the
// row's end, and the next row starts behind the whole run.
#pragma once

#include <cstddef>
#include <cstdint>

#include "core/resource_colors.h"
#include "screen/window_rect.h"

namespace screen {

constexpr size_t kRleImageHeaderBytes = 776;  // position, size and palette

struct RleImageHeader {
  int x;
  int y;
  int width;
  int height;
};

// False when the block is too short for its header.
bool ReadRleImageHeader(const uint8_t* image, size_t size, RleImageHeader* header);

// Decodes the picture at (x, y) of a target with `pitch`, shrunk to targetWidth x targetHeight
// (0: the picture's own size) by dropping evenly spaced columns and rows; never enlarged. Only
// the clipWidth x clipHeight pixels of the target are written. False when the block is too short
// for its header.
bool DrawRleImageScaled(const uint8_t* image, size_t size, const core::PixelMasks& masks,
                        uint16_t* pixels, int x, int y, int pitch, int targetWidth,
                        int targetHeight, int clipWidth, int clipHeight);

// Decodes columns x0 to x0 + width - 1 of rows y0 to y0 + height - 1 into `pixels`, packed with
// pitch `width`. Pixels outside the picture are left as they are. False as above.
bool DecodeRleRect(const uint8_t* image, size_t size, const core::PixelMasks& masks,
                   uint16_t* pixels, int x0, int y0, int width, int height);

// Draws picture resource `id` into the target at (x, y), or at the picture's own position when
// both are -1, shrunk to (right - left + 1) x (bottom - top + 1), and redraws the target's window
// when `refresh` is set. The picture is read anew each time. False when it is absent.
bool DrawResourceImage(int id, const WindowRect& target, bool refresh, int x, int y);

}  // namespace screen
