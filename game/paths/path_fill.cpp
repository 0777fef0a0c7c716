// Reachable squares of a cost map.
#include "game/paths/path_fill.h"

#include "game/paths/path_cost_map.h"

namespace game {

PathFill::PathFill(world::ByteGrid& costs)
    : QORFloodFill(0, 0, costs.Width(), costs.Height(), true), costs_(costs) {}

bool PathFill::Fillable(int x, int y) const {
  const uint8_t cell = costs_.At(x, y);
  return (cell & kPathCostBits) != 0 && (cell & kPathReached) == 0;
}

int PathFill::SpanStart(int x, int y, int limit) {
  while (y > limit && Fillable(x, y - 1)) --y;
  return y;
}

int PathFill::SpanEnd(int x, int y, int limit) {
  while (y < limit && Fillable(x, y)) ++y;
  return y;
}

int PathFill::SkipBlocked(int x, int y, int limit) {
  while (y < limit && !Fillable(x, y)) ++y;
  return y;
}

void PathFill::MarkSpan(int x, int y0, int y1) {
  for (int y = y0; y < y1; ++y) {
    costs_.Cell(x, y) |= kPathReached;
  }
}

}  // namespace game
