// The search outward from a square, ring by ring, for a square that passes a test.
#pragma once

#include <cstdint>
#include <vector>

#include "world/point.h"

namespace world {

class UNITINFO;

// What the ring search looks for.
constexpr int kRingSearchEnterable = 0;  // a square `type` may enter while every mobile unit blocks
constexpr int kRingSearchTarget = 1;     // a square holding a target of `unit` within its range

// Walks up to `rings` rings around the footprint at (x, y), whose size less one is `size` (0 for
// one square, 1 for 2 x 2). Each ring starts at its top-left corner and runs east, south, west
// and north, skipping squares off the map; the ring's side grows by 2 each time. Answers 1 with
// (x, y) on the first square found, or 0 with (x, y) on the last ring's corner.
int SearchRingsAroundSquare(int type, UNITINFO* unit, int16_t& x, int16_t& y, int rings, int size, int mode);
// The same search for an enterable square for a unit of `team` that is not made yet: the squares
// are judged with what that team knows (the mines it has spotted block), where a search without a
// unit judges as the observer, who sees no mine.
int SearchRingsForTeam(int type, int team, int16_t& x, int16_t& y, int rings, int size);

// The squares of ring `ring` (1 the nearest) around the footprint of `size` squares a side whose
// top-left square is (x, y), clockwise from the west: up the west side from the square above the
// south-west corner, along the north side, down the east side and back along the south side, the
// south-west corner last. Squares off the map are included.
std::vector<Point> RingSquaresFromWest(int x, int y, int size, int ring);

}  // namespace world
