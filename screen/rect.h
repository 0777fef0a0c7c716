// The game's rectangle: right and bottom are one past the last column and row (the platform
// library's Rect keeps them inside). Window contexts, dirty rectangles and clipping use it.
#pragma once

#include <cstdint>

namespace screen {

struct Rect {
  int32_t left = 0;
  int32_t top = 0;
  int32_t right = 0;
  int32_t bottom = 0;

  bool Contains(int32_t x, int32_t y) const {
    return left <= x && x < right && top <= y && y < bottom;
  }
  // Becomes the overlap of a and b when it is not empty (each edge taken as a 16-bit value);
  // otherwise stays as it is. True when it changed.
  bool Intersect(const Rect& a, const Rect& b);
  int32_t Width() const { return right - left; }
  int32_t Height() const { return bottom - top; }
  bool operator==(const Rect&) const = default;
};

}  // namespace screen
