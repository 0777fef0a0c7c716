// Distances between squares and units, squared and counted in squares, and the range test.
#pragma once

#include <cstdint>

namespace world {

class UNITINFO;

// The squared distance answered for a unit that is not there.
constexpr int32_t kNoDistance = 0x7FFF;

// dx² + dy², held at the largest 32-bit value.
int32_t VectorLengthSquared(int dx, int dy);
// Between two packed squares.
int32_t PointDistanceSquared(uint32_t a, uint32_t b);
// From the unit's square to a packed square; kNoDistance for no unit.
int32_t UnitPointDistanceSquared(const UNITINFO* unit, uint32_t square);
// Between the squares of two units; kNoDistance when either is missing. On a map of at most
// 112 x 112 squares it fits 16 bits (24642 at most).
int32_t UnitDistanceSquared(const UNITINFO* a, const UNITINFO* b);
// Square (x, y) lies within `range` squares of the unit, the range being at least the diagonal
// neighbours (a squared distance of 2). A direct-fire unit also needs a clear line of fire from
// the middle of its square to the middle of the target's, at the terrain heights there.
bool IsSquareInRange(UNITINFO* unit, int x, int y, int range);

}  // namespace world
