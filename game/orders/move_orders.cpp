// Starting a move.
#include "game/orders/move_orders.h"

#include "game/directions.h"
#include "game/paths/air_path.h"
#include "game/paths/path_cost_map.h"
#include "game/paths/request_path.h"
#include "world/net_services.h"
#include "world/unit.h"
#include "world/unit_flags.h"
#include "world/unit_groups.h"
#include "world/unit_orders.h"
#include "world/unit_screen_events.h"
#include "world/unit_type_ids.h"

namespace game {
namespace {

using world::UNITINFO;

// A special move keeps its own pair of states: 26 asks for the path and 27 waits for it, so the
// wait stays apart from an ordinary move's kStatePathPending.
constexpr int32_t kStateStartSpecialMove = 26;
constexpr int32_t kStateSpecialMoveWaiting = 27;

constexpr bool IsSeaTransport(int type) {
  return type == world::kSeaTransport || type == world::kAlienSeaTransport;
}

bool IsAircraft(const UNITINFO& unit) { return (unit.flags & world::kMobileAirUnit) != 0; }

// The leader is the unit at the head of its group's list. A null or empty list is ruled out before
// ListUnit reads the node.
bool LeadsGroup(const UNITINFO& unit) {
  return unit.group_list != nullptr && unit.group_list->Head() != nullptr &&
         world::ListUnit(unit.group_list->Head()) == &unit;
}

// When RequestPath answers false the state is not touched here, and StartMove's later test of
// kStateMoveBegins sees whatever state the unit then has.
void RequestPathThen(UNITINFO& unit, uint32_t flags, bool makeGoalPassable, int32_t pendingState) {
  if (RequestPath(unit, flags, makeGoalPassable)) {
    unit.state = pendingState;
  }
}

// State 0: a lone unit's move begins.
void BeginMove(UNITINFO& unit) {
  // A flight leaves the unit in state 0, which StartMove's tail takes as "the path is there" and
  // sets it advancing in the same call. An attacking aircraft goes on to a path request like a
  // ground unit.
  if (IsAircraft(unit) && unit.orders != world::kOrderAttacking) {
    unit.path = MakeAirPath(unit);
    unit.WakeReferringTasks();
    return;
  }
  unit.waypoints.Clear();
  if (IsSeaTransport(unit.unit_type) && unit.GetPriorOrder() == world::kOrderUnloading) {
    // A sea transport on its way to set its cargo down may go among enemies.
    RequestPathThen(unit, kPathAllUnitsBlock, true, world::kStatePathPending);
    return;
  }
  // StartMove sends group leaders to StartGroupMove first, so a unit with a group list here is not
  // at its head.
  RequestPathThen(unit, unit.group_list != nullptr ? kPathEnemiesBlock : kPathAllUnitsBlock, false,
                  world::kStatePathPending);
}

// State 24: a move over waypoint legs begins; an aircraft's legs are flights made at once.
void BeginWaypointMove(UNITINFO& unit) {
  if (!IsAircraft(unit)) {
    RequestPathThen(unit, 0, false, world::kStateWaypointsWaiting);
    return;
  }
  // The new flight goes behind the legs already listed, and the unit then starts on leg 0. With no
  // new flight it simply flies the legs it has.
  if (core::SmartPointer leg = MakeAirPath(unit); leg != 0) {
    if (world::IsNetworkGame()) {
      world::Services<world::NetServices>().SendUnitMovePacket(unit, 1);
    }
    unit.waypoints.PushBack(leg.Get());
  }
  unit.path = unit.waypoints[0];
  unit.next_waypoint = 0;
  unit.state = world::kStateWaypointsWaiting;
}

}  // namespace

// The projectile test comes before the remote one, so a remote team's projectile gets its path
// here and does not wait for a packet.
bool StartMove(UNITINFO& unit) {
  unit.Invalidate();
  unit.path = nullptr;
  const bool projectile = (unit.flags & world::kMissileUnit) != 0;
  if (projectile) {
    unit.path = MakeDirectAirPath(unit);
  } else if (world::IsRemoteTeamUnit(unit)) {
    unit.state = world::kStatePathPending;  // its owner sends its path
  } else if (unit.state == kStateStartSpecialMove) {
    if (IsAircraft(unit) && unit.orders != world::kOrderAttacking) {
      unit.path = MakeAirPath(unit);
      unit.PopOrder();
    } else {
      RequestPathThen(unit, kPathAllUnitsBlock, false, kStateSpecialMoveWaiting);
    }
  } else if ((unit.state == world::kStateMoveBegins || unit.state == world::kStateWaypointsBegin) &&
             LeadsGroup(unit)) {
    world::StartGroupMove(unit, true);
  } else if (unit.state == world::kStateMoveBegins) {
    BeginMove(unit);
  } else if (unit.state == world::kStateWaypointsBegin) {
    BeginWaypointMove(unit);
  }

  // A granted path request has already moved the state on to 39, 27 or 25, so those units skip
  // this block and answer false until their path arrives.
  if (unit.state == world::kStateMoveBegins) {
    // The path came at once: the unit sets out.
    unit.FollowIfSelected();
    unit.CentreOnSquare();
    if (projectile) {
      unit.SetAngle(Direction16FromDelta(unit.target_grid_x - unit.grid_x,
                                         unit.target_grid_y - unit.grid_y, unit.unit_type));
    }
    unit.state = world::kStateAdvancing;
    // The state is already advancing here, yet the answer is false, so a caller must not read
    // false as "the move failed".
    if (world::IsNetworkGame() && IsAircraft(unit)) {
      world::Services<world::NetServices>().SendUnitMovePacket(unit, 0);
      return false;
    }
  }
  return unit.state == world::kStateAdvancing;
}

}  // namespace game
