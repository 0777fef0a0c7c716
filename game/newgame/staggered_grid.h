// The staggered grid on which a new map's deposits and derelict bases are spread.
#pragma once

#include <algorithm>

#include "world/random.h"
#include "world/world_map.h"

namespace game {

// Calls `place` at each point of a staggered grid over the map: columns separation x 4 / 5
// apart from a random start, points `separation` apart down each column from a random start,
// every second column shifted down by half the separation.
template <typename PlacePoint>
void WalkStaggeredGrid(int separation, PlacePoint place) {
  // A separation below 2 would give a column step of 0: held to 1 so that the walk ends.
  const int step = std::max(1, separation * 4 / 5);
  const int rowStep = std::max(1, separation);
  int x = world::GameRandom().Choice(step + 1);
  const int y0 = world::GameRandom().Choice(separation / 2 + 1);
  bool shifted = false;
  for (; x < world::worldMap.mapWidth; x += step) {
    for (int y = shifted ? y0 + separation / 2 : y0; y < world::worldMap.mapHeight; y += rowStep) {
      place(x, y);
    }
    shifted = !shifted;
  }
}

// A grid point moved by a random amount of up to `spread` squares.
inline int JitterSquare(int value, int spread) {
  return value + world::GameRandom().Choice(2 * spread + 1) - spread;
}

}  // namespace game
