// The ring walk of a new map's population: ring i around a square starts one square left of and
// one below the previous ring's start (the square itself for ring 0) and runs north, east, south
// and west for 2i squares each, each square tested after the step onto it. Every ring square is
// visited once, the ring's start corner last.
#pragma once

#include <functional>
#include <optional>

#include "world/point.h"

namespace game {

// The first square on rings 1 to `rings` around (x, y) that lies on the map and passes `test`;
// none when no square does.
std::optional<world::Point> WalkRings(int x, int y, int rings,
                                      const std::function<bool(world::Point)>& test);

// The bound of a search over the whole map: its larger side.
int WholeMapRings();

}  // namespace game
