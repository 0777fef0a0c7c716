// Coverage cells: 8-bit counts of the scanners that cover a square, as the saved team maps keep
// them. Every add is matched by a remove of the same unit, radius and team, so a count never
// passes 255 or goes below 0; debug builds check it.
#pragma once

#include <cassert>
#include <cstdint>

namespace game {

// The new count.
inline uint8_t CountUp(uint8_t& cell) {
  assert(cell != 0xFF && "more than 255 scanners on one square");
  return ++cell;
}

inline uint8_t CountDown(uint8_t& cell) {
  assert(cell != 0 && "a coverage removed that was never added");
  return --cell;
}

}  // namespace game
