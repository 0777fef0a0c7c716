// A free square beside a unit, and the move there.
#include "world/next_to_unit.h"

#include <algorithm>
#include <cstdlib>
#include <vector>

#include "world/game_flow_services.h"
#include "world/move_cost.h"
#include "world/point.h"
#include "world/ring_search.h"
#include "world/unit.h"
#include "world/unit_orders.h"
#include "world/world_map.h"

namespace world {
namespace {

constexpr int kFarthest = 32767;

int FootprintSize(const UNITINFO& unit) { return (unit.flags & kBuilding) != 0 ? 2 : 1; }

// How far a square lies from the unit for the walk beside another: diagonal steps count less
// than a straight run, and the longer axis twice.
int StepDistance(const UNITINFO& unit, int x, int y) {
  const int dx = std::abs(x - unit.grid_x);
  const int dy = std::abs(y - unit.grid_y);
  return std::min(dx, dy) + 2 * std::max(dx, dy);
}

}  // namespace

bool FindFreeSquareNextToUnit(const UNITINFO& unit, const UNITINFO& target, SquareReachability* query, int16_t& x,
                              int16_t& y) {
  std::vector<Point> ring = RingSquaresFromWest(target.grid_x, target.grid_y, FootprintSize(target), 1);
  // The walk starts at the south-west corner, which that order gives last.
  std::rotate(ring.rbegin(), ring.rbegin() + 1, ring.rend());
  int best = kFarthest;
  bool found = false;
  for (const Point square : ring) {
    if (!IsMapSquare(square.x, square.y) ||
        GetSquareMoveCost(unit.unit_type, unit.team, square.x, square.y, kMoveEveryTeamBlocks) <= 0) {
      continue;
    }
    const int distance = StepDistance(unit, square.x, square.y);
    if (distance >= best || (query != nullptr && !query->IsReachable(PackSquare(square.x, square.y)))) {
      continue;
    }
    best = distance;
    x = square.x;
    y = square.y;
    found = true;
  }
  return found;
}

bool MoveNextToUnit(UNITINFO& unit, const UNITINFO& target) {
  const auto query = Services<GameFlowServices>().MakePathReachability(unit, kNextToUnitReachMode);
  int16_t x = 0;
  int16_t y = 0;
  if (!FindFreeSquareNextToUnit(unit, target, query.get(), x, y)) {
    return false;
  }
  unit.target_grid_x = x;
  unit.target_grid_y = y;
  // A move in progress is given up for this one (ReplaceOrder restores what it had saved).
  unit.ReplaceOrder(kOrderMoving, 0);
  return true;
}

}  // namespace world
