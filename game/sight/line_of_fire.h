// Whether terrain blocks a shot between two squares.
#pragma once

#include <cstdint>

namespace game {

// True when a shot of `unitType` from the packed square `from` (ground height fromHeight) to `to`
// (toHeight) is not blocked: along a 16.16 line from kEyeHeight above the middle of `from` to the
// same height above `to`, no square's ground rises above the line. Ships and submarines also
// need water or coast under every step and are tested even while the setting line_of_sight is
// off; every other type is tested only while it is on.
bool IsLineOfFireClear(uint32_t from, int16_t fromHeight, uint32_t to, int16_t toHeight,
                       int unitType);

}  // namespace game
