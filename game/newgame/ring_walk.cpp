// WalkRings.
#include "game/newgame/ring_walk.h"

#include <algorithm>

#include "world/directions.h"
#include "world/world_map.h"

namespace game {

// Searches outward ring by ring and stops at the first hit, so `test` sees only on-map squares and
// never the centre. `start` moves on from ring to ring while `square` walks: ring 3 begins at (x -
// 3, y + 3).
std::optional<world::Point> WalkRings(int x, int y, int rings,
                                      const std::function<bool(world::Point)>& test) {
  world::Point start{static_cast<int16_t>(x), static_cast<int16_t>(y)};
  for (int ring = 1; ring <= rings; ++ring) {
    start.x = static_cast<int16_t>(start.x - 1);
    start.y = static_cast<int16_t>(start.y + 1);
    world::Point square = start;
    for (int direction = 0; direction < world::kDirections; direction += 2) {
      for (int step = 0; step < 2 * ring; ++step) {
        square += world::DirectionStep(direction);
        if (world::IsMapSquare(square.x, square.y) && test(square)) {
          return square;
        }
      }
    }
  }
  return std::nullopt;
}

// From a centre on the map, this many rings reach every other square.
int WholeMapRings() { return std::max(world::worldMap.mapWidth, world::worldMap.mapHeight); }

}  // namespace game
