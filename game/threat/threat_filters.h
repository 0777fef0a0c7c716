// What the threat maps tell the path finder and the computer player's tasks about a computer
// team's unit: which squares of a grid are too dangerous to enter, and whether one square is.
#pragma once

#include <cstdint>

namespace world {
class ByteGrid;
class UNITINFO;
}  // namespace world

namespace game {

// Danger level 3 avoids any threat; the other levels above 0 only heavy ones.
constexpr int kAvoidAnyThreat = 3;

// For a computer team's unit and a level above 0: every square x0 <= x < x1, y0 <= y < y1 of the
// grid (clamped to it) whose danger for the unit reaches 1 (level 3) or 4 (other levels) gets 0.
void FilterThreatenedSquares(world::ByteGrid& grid, const world::UNITINFO& unit, int level, int x0,
                             int y0, int x1, int y1);

// For a computer team's unit and a level above 0: the danger of the packed square reaches 1
// (level 3) or 16 (other levels). False for any other unit.
bool IsSquareThreatened(const world::UNITINFO& unit, uint32_t square, int level);

}  // namespace game
