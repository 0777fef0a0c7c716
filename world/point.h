// Two signed 16-bit values: a square (x, y), or an amount pair (x gold, y material); and the
// packed square, one 32-bit value with x in the low and y in the high 16 bits.
#pragma once

#include <cstdint>

namespace world {

struct Point {
  int16_t x = 0;
  int16_t y = 0;

  void Clear() { x = y = 0; }
  Point& operator+=(const Point& other) {
    x = static_cast<int16_t>(x + other.x);
    y = static_cast<int16_t>(y + other.y);
    return *this;
  }
  friend bool operator==(const Point&, const Point&) = default;
};

constexpr uint32_t PackSquare(int x, int y) {
  return static_cast<uint16_t>(x) | static_cast<uint32_t>(static_cast<uint16_t>(y)) << 16;
}

constexpr Point UnpackSquare(uint32_t square) {
  return {static_cast<int16_t>(square & 0xFFFF), static_cast<int16_t>(square >> 16)};
}

}  // namespace world
