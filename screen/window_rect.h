// A drawing target: a rectangle of 16-bit pixels inside a library window's buffer.
#pragma once

#include <cstdint>

namespace screen {

struct WindowRect {
  int32_t left;
  int32_t top;
  int32_t right;   // inclusive
  int32_t bottom;  // inclusive
  int16_t pitch;   // pixels per row of the buffer
  int32_t window;  // the library window that holds the pixels
  uint16_t* pixels;  // the pixel at (left, top)

  int32_t Width() const { return right - left + 1; }
  int32_t Height() const { return bottom - top + 1; }
};

}  // namespace screen
