// The map-sized byte grid of the path finder and the computer player, indexed [x][y]: a column
// grid made for the map of the moment, every byte 0, which keeps its size for its whole life.
#pragma once

#include "world/player_map_grids.h"
#include "world/world_map.h"

namespace game {

class ByteMap : public world::ByteGrid {
 public:
  ByteMap() : ByteMap(world::worldMap.mapWidth, world::worldMap.mapHeight) {}
  ByteMap(int width, int height) {
    Allocate(static_cast<int16_t>(width), static_cast<int16_t>(height));
  }
};

}  // namespace game
