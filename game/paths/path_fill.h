// The flood fill of the path finder's cost maps: from a square, every square the unit can reach
// at all gets the reached bit. Squares join eight ways, as the search steps diagonally.
#pragma once

#include "game/grid/flood_fill.h"
#include "world/player_map_grids.h"

namespace game {

class PathFill : public QORFloodFill {
 public:
  // Over the whole map.
  explicit PathFill(world::ByteGrid& costs);

 protected:
  int SpanStart(int x, int y, int limit) override;
  int SpanEnd(int x, int y, int limit) override;
  int SkipBlocked(int x, int y, int limit) override;
  void MarkSpan(int x, int y0, int y1) override;

 private:
  uint8_t* Column(int x);

  world::ByteGrid& costs_;
};

}  // namespace game
