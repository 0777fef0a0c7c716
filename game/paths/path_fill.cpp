// Reachable squares of a cost map.
#include "game/paths/path_fill.h"

#include "game/paths/path_cost_map.h"

namespace game {

PathFill::PathFill(world::ByteGrid& costs)
    : QORFloodFill(0, 0, costs.Width(), costs.Height(), true), costs_(costs) {}

namespace {

// Passable (a cost) and not reached yet.
bool Fillable(uint8_t cell) { return (cell & kPathCostBits) != 0 && (cell & kPathReached) == 0; }

}  // namespace

// The fill keeps within the map, so each column is read directly.
uint8_t* PathFill::Column(int x) {
  return costs_.Data() + static_cast<size_t>(x) * costs_.Height();
}

int PathFill::SpanStart(int x, int y, int limit) {
  const uint8_t* column = Column(x);
  while (y > limit && Fillable(column[y - 1])) --y;
  return y;
}

int PathFill::SpanEnd(int x, int y, int limit) {
  const uint8_t* column = Column(x);
  while (y < limit && Fillable(column[y])) ++y;
  return y;
}

int PathFill::SkipBlocked(int x, int y, int limit) {
  const uint8_t* column = Column(x);
  while (y < limit && !Fillable(column[y])) ++y;
  return y;
}

void PathFill::MarkSpan(int x, int y0, int y1) {
  uint8_t* column = Column(x);
  for (int y = y0; y < y1; ++y) {
    column[y] |= kPathReached;
  }
}

}  // namespace game
