// Two signed 16-bit values: a square (x, y), or an amount pair (x gold, y material).
#pragma once

#include <cstdint>

namespace world {

struct Point {
  int16_t x = 0;
  int16_t y = 0;

  friend bool operator==(const Point&, const Point&) = default;
};

}  // namespace world
