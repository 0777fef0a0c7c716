// Path requests of the units' move orders.
#include "game/paths/request_path.h"

#include <algorithm>

#include "core/smart_object.h"
#include "game/paths/path_cost_map.h"
#include "game/paths/path_manager.h"
#include "game/paths/path_request.h"
#include "world/attack_rules.h"
#include "world/net_services.h"
#include "world/team_info.h"
#include "world/unit.h"
#include "world/unit_orders.h"
#include "world/unit_path.h"
#include "world/unit_screen_events.h"
#include "world/unit_values.h"
#include "world/world_map.h"

namespace game {
namespace {

using world::UNITINFO;

// Turns a unit's current order into a queued PathRequest. The start and goal squares are settled
// first, with refusals before any request exists; then the goal options are chosen from the order
// and flags, an older pending request is cancelled, and the new one goes to the path manager.
constexpr int kMostWaypoints = 254;
// An attacker's goals lie within at least this many half squares of its target.
constexpr int kLeastAttackRadius = 3;
// A move among enemies aims at the target square or one of its eight neighbours.
constexpr int kNeighbourRadius = 3;

int16_t ValueOr0(const UNITINFO& unit, int16_t world::UnitValues::*field) {
  const world::UnitValues* values = unit.BaseValues();
  return values != nullptr ? values->*field : 0;
}

}  // namespace

bool RequestPath(UNITINFO& unit, uint32_t flags, bool makeGoalPassable) {
  const auto* target = static_cast<const UNITINFO*>(unit.first_link.Get());
  // The target's square is copied again for each request and stays in the unit's fields even when
  // the call then answers false.
  if (unit.orders == world::kOrderAttacking && target != nullptr) {
    unit.target_grid_x = target->grid_x;
    unit.target_grid_y = target->grid_y;
  }
  world::Point start{unit.grid_x, unit.grid_y};
  const world::Point goal{unit.target_grid_x, unit.target_grid_y};
  if (unit.state == world::kStateWaypointsBegin) {
    if (unit.waypoints.count > kMostWaypoints) {
      return false;
    }
    // On patrol means the unit already stands on its final target square, so the legs form a loop.
    unit.on_patrol = unit.grid_x == goal.x && unit.grid_y == goal.y ? 1 : 0;
    // A first entry that is no UnitPath leaves the start at the unit's own square.
    if (const auto* first = dynamic_cast<const world::UnitPath*>(unit.waypoints[0])) {
      start = {first->x_end, first->y_end};
    }
  }
  if (!world::IsMapSquare(goal.x, goal.y)) {
    unit.CancelMove(false);
    if (world::IsNetworkGame()) {
      world::Services<world::NetServices>().SendUnitCancelMovePacket(unit, false);
    }
    return false;
  }
  const core::SmartPointer held = new PathRequest(&unit, flags, start, goal, makeGoalPassable);
  auto& request = *static_cast<PathRequest*>(held.Get());
  request.mayEnterCarrier = unit.orders == world::kOrderTaskMove ? 1 : 0;
  if (unit.orders == world::kOrderAttacking) {
    int reach = ValueOr0(unit, &world::UnitValues::range);
    // With target range 3 and scan 5, own scan 4 and group reach 2, reach becomes 5 + 1 = 6.
    if (unit.effective_attack == 0 && target != nullptr) {
      // Without a weapon the attacker only goes where it sees its target.
      reach = std::max({int{ValueOr0(*target, &world::UnitValues::range)},
                        int{ValueOr0(*target, &world::UnitValues::scan)},
                        int{ValueOr0(unit, &world::UnitValues::scan)},
                        int{world::GetGroupMaxReach(unit)}}) +
              1;
    }
    // Reach is in squares, the radius in half squares: 6 gives 12, while 1 gives 2 and is raised
    // to 3.
    request.SetGoalOptions(std::max(2 * reach, kLeastAttackRadius), true, true);
  } else if ((flags & kPathEnemiesBlock) != 0 && unit.group_list == nullptr) {
    request.SetGoalOptions(kNeighbourRadius, false, false);
  }
  // Cancelling goes by unit, not by request, so it comes before the new request is queued.
  if (unit.state == world::kStatePathPending) {
    CancelPathRequestsForUnit(unit);
  }
  // The team number is checked before it indexes the team table; a unit outside the unit teams is
  // queued at the front.
  const bool computer =
      world::IsUnitTeam(unit.team) && world::teams[unit.team].kind == world::kTeamComputer;
  if (computer) {
    ThePathManager().Add(&request);
  } else {
    ThePathManager().PushFront(&request);
  }
  return true;
}

}  // namespace game
