// Placing a finished or stored unit out of the building that holds it, and the way it leaves.
#include <vector>

#include "net/net_state.h"
#include "world/directions.h"
#include "world/game_flow_services.h"
#include "world/move_cost.h"
#include "world/net_services.h"
#include "world/ring_search.h"
#include "world/team_info.h"
#include "world/unit.h"
#include "world/unit_flags.h"
#include "world/unit_orders.h"
#include "world/unit_path.h"
#include "world/world_map.h"

namespace world {
namespace {

// Chooses the squares on which units leave a building and stores them as target squares.
// PlaceOutOfBuilding takes the first enterable square beside the building; for a unit off the map,
// TrimExitPath may then replace it with one farther along the carrier's path before the building
// gets its order. FindFreeNeighbourSquare is a separate search that sets only the unit's own
// target.
constexpr int32_t kStateSteppingOff = 3;      // order 5: a builder steps off its building

bool CanEnter(const UNITINFO& unit, Point square, uint32_t flags) {
  return GetSquareMoveCost(unit.unit_type, unit.team, square.x, square.y, flags) != 0;
}

void SetTarget(UNITINFO& unit, Point square) {
  unit.target_grid_x = square.x;
  unit.target_grid_y = square.y;
}

}  // namespace

void UNITINFO::PlaceOutOfBuilding(UNITINFO& building, UNITINFO& unit) {
  if (!IsUnitTeam(unit.team) || teams[unit.team].kind != kTeamLocalHuman) {
    return;
  }
  const int size = (building.flags & kBuilding) != 0 ? 2 : 1;
  // The first enterable square ends the search, even when the unit is neither off the map nor
  // building and so gets no order.
  for (const Point square : RingSquaresFromWest(building.grid_x, building.grid_y, size, 1)) {
    if (!CanEnter(unit, square, kMoveEveryTeamBlocks)) {
      continue;
    }
    if ((unit.status & kStatusOffMap) != 0) {
      SetTarget(unit, square);
      SetTarget(building, square);
      building.parent_unit = &unit;
      // Runs after both targets are set, because it overwrites them only where the carrier's path
      // offers a usable square.
      TrimExitPath(unit);
      building.SetOrder(kOrderActivate, kStateLeavingBuilding);
      building.SendOrder();
    } else if (unit.orders == kOrderBuilding) {
      SetTarget(unit, square);
      unit.SetOrder(kOrderActivate, kStateSteppingOff);
      unit.SendOrder();
    }
    return;
  }
}

void UNITINFO::TrimExitPath(UNITINFO& unit) {
  auto* carrier = static_cast<UNITINFO*>(unit.parent_unit.Get());
  const auto* path = carrier != nullptr ? dynamic_cast<const UnitPath*>(carrier->path.Get()) : nullptr;
  if (path == nullptr) {
    return;
  }
  const std::vector<Point> steps = path->Steps();
  // squares[i]: where the path stands after step i.
  std::vector<Point> squares;
  squares.reserve(steps.size());
  Point square{carrier->grid_x, carrier->grid_y};
  for (const Point step : steps) {
    square += step;
    squares.push_back(square);
  }
  const std::unique_ptr<SquareReachability> reach =
      Services<GameFlowServices>().MakePathReachability(unit, kMoveOtherTeamsBlock);
  // The square after the first step is never taken: the unit has to get clear of the building.
  const Point* exit = nullptr;
  // Walks back from the path's end, so the farthest usable square wins: from (10, 10), steps (1,
  // 0), (1, 0), (0, 1) give (11, 10), (12, 10), (12, 11), and (12, 11) is tried first. An exit
  // found here also means at least two steps, which steps[1] below relies on.
  for (size_t index = squares.size(); index-- > 1;) {
    const Point candidate = squares[index];
    if (CanEnter(unit, candidate, kMoveEveryTeamBlocks) &&
        (reach == nullptr || reach->IsReachable(PackSquare(candidate.x, candidate.y)))) {
      exit = &squares[index];
      break;
    }
  }
  if (exit == nullptr) {
    return;
  }
  SetTarget(unit, *exit);
  if (net::NetworkGameActive) {
    Services<NetServices>().SendUnitMovePacket(unit, 0);
  }
  if ((unit.flags & kMobileAirUnit) != 0) {
    return;
  }
  Point carrierTarget{carrier->grid_x, carrier->grid_y};
  carrierTarget += steps[0];
  // From (10, 10) a step of (1, 0) ends on (11, 10), still inside a 2 x 2 footprint, so the second
  // step is added; a step of (-1, 0) is outside it at once.
  if (steps[0].x >= 0 && steps[0].y >= 0) {
    carrierTarget += steps[1];
  }
  if (CanEnter(unit, carrierTarget, kMoveEveryTeamBlocks)) {
    SetTarget(*carrier, carrierTarget);
  }
}

bool UNITINFO::FindFreeNeighbourSquare() {
  for (const Point step : kDirectionSteps) {
    const int squareX = grid_x + step.x;
    const int squareY = grid_y + step.y;
    if (IsMapSquare(squareX, squareY) &&
        GetSquareMoveCost(unit_type, team, squareX, squareY, kMoveEveryTeamBlocks | kMoveCountUnknown) != 0) {
      target_grid_x = static_cast<int16_t>(squareX);
      target_grid_y = static_cast<int16_t>(squareY);
      return true;
    }
  }
  return false;
}

}  // namespace world
