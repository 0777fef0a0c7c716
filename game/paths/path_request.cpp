// Path requests and what a move does with their answers.
#include "game/paths/path_request.h"

#include "game/orders/transport_orders.h"
#include "game/paths/ground_path.h"
#include "screen/team_pause.h"
#include "world/distances.h"
#include "world/game_flow_state.h"
#include "world/net_services.h"
#include "world/screen_services.h"
#include "world/screen_state.h"
#include "world/sound_services.h"
#include "world/unit.h"
#include "world/unit_flags.h"
#include "world/unit_groups.h"
#include "world/unit_orders.h"
#include "world/unit_screen_events.h"
#include "world/unit_values.h"

namespace game {
namespace {

using world::UNITINFO;

constexpr int kNoPathVoice = 2006;
constexpr int32_t kStateCarrierDropsOff = 46;
constexpr int32_t kStateWaitingOrder = 9;
constexpr int32_t kStateRestoreAfterPath = 27;
constexpr int32_t kOrderClearing = world::kOrderClearing;

// Tested when an answer comes in: the unit may have died or been given another order since it
// asked, and the path must then not touch it.
bool WaitsForPath(const UNITINFO& unit) {
  const int32_t order = unit.orders;
  const int32_t state = unit.state;
  return unit.hits > 0 &&
         (order == world::kOrderMoving || order == world::kOrderBuilding ||
          order == world::kOrderTaskMove || order == world::kOrderAttacking) &&
         (state == world::kStateWaypointsWaiting || state == kStateRestoreAfterPath ||
          state == world::kStatePathPending);
}

// A transport on its way to unload stops on the square before the one it unloads to.
bool StopsShortToUnload(const UNITINFO& unit) {
  // The unit's present order is the move, and the unloading it leads to is the prior order. With
  // prior state 46 the transport keeps its full path.
  const int type = unit.unit_type;
  return unit.orders == world::kOrderMoving &&
         (type == world::kApc || type == world::kSeaTransport ||
          type == world::kAlienSeaTransport) &&
         unit.GetPriorOrder() == world::kOrderUnloading &&
         unit.GetPriorState() != kStateCarrierDropsOff;
}

// The path without its last step, ending on the square before it; null without steps.
core::SmartPointer WithoutLastStep(const core::SmartPointer& path, world::Point start) {
  // An answer that is no GroundPath, null included, is handed back as it is.
  const auto* ground = dynamic_cast<const GroundPath*>(path.Get());
  if (ground == nullptr) {
    return path;
  }
  const int16_t count = ground->StepCount();
  if (count == 0) {
    return nullptr;
  }
  // A single step is kept, since cutting it would leave a path without steps.
  if (count < 2) {
    return path;
  }
  // The new end has to be known before the path is made. From (5, 5) with steps (1, 0), (1, 1),
  // (0, 1) the first two add up to the end (7, 6).
  world::Point end = start;
  for (int16_t i = 0; i + 1 < count; ++i) {
    end += world::Point{ground->StepAt(i).dx, ground->StepAt(i).dy};
  }
  auto* shorter = new GroundPath(end.x, end.y);
  for (int16_t i = 0; i + 1 < count; ++i) {
    shorter->AddStep(ground->StepAt(i).dx, ground->StepAt(i).dy);
  }
  return shorter;
}

void PlayNoPathVoiceIfSelected(const UNITINFO& unit) {
  if (world::IsSelected(unit)) {
    world::Services<world::SoundServices>().PlayVoice(kNoPathVoice, kNoPathVoice, 0);
  }
}

}  // namespace

// The unit must not be null here, as its present square is read for the start.
PathRequest::PathRequest(UNITINFO* unit_, uint32_t flags_, world::Point goal_)
    : PathRequest(unit_, flags_, {unit_->grid_x, unit_->grid_y}, goal_, false) {}

PathRequest::PathRequest(UNITINFO* unit_, uint32_t flags_, world::Point start_, world::Point goal_,
                         bool makeGoalPassable_)
    : unit(unit_),
      start(start_),
      goal(goal_),
      flags(flags_),
      makeGoalPassable(makeGoalPassable_ ? 1 : 0) {}

UNITINFO* PathRequest::Unit() const { return static_cast<UNITINFO*>(unit.Get()); }

void PathRequest::SetGoalOptions(int radius, bool lineOfSight_, bool keepAllGoals_) {
  goalRadius = static_cast<int16_t>(radius);
  lineOfSight = lineOfSight_ ? 1 : 0;
  keepAllGoals = keepAllGoals_ ? 1 : 0;
}

// A negative or unknown type removes a carrier set earlier. For a valid type the request must
// still have its unit, whose team the carrier takes.
void PathRequest::SetCarrierType(int type) {
  if (type < 0 || !world::IsUnitType(type)) {
    carrier = nullptr;
    return;
  }
  // Never placed: it stands for the carrier's movement only, and enters no list or table.
  carrier = new UNITINFO(type, Unit()->team, world::kNoUnitId, 0);
}

// A moving, task-moving or attacking unit keeps its order and goes into the waiting state; a
// building order is left as it is. The group's orders resume in either case, so that the others do
// not wait for this unit.
void PathRequest::OnCancelled() {
  UNITINFO* u = Unit();
  if (u == nullptr) {
    return;
  }
  const core::SmartPointer keep(u);
  const int32_t order = u->orders;
  if (u->hits > 0 &&
      (order == world::kOrderMoving || order == world::kOrderTaskMove ||
       order == world::kOrderAttacking) &&
      u->state == world::kStatePathPending) {
    u->ReplaceOrder(order, kStateWaitingOrder);
  }
  world::ResumeGroupOrders(u);
}

// With a path, the first matching case decides how the unit goes on: building, restoring,
// waypoints, group, or a single unit setting off. Without one, an attacker in range stands and
// attacks, and anything else has its move cancelled.
void PathRequest::OnPathFound(core::SmartPointer answer) {
  UNITINFO* u = Unit();
  if (u == nullptr || !WaitsForPath(*u)) {
    return;
  }
  // The calls below change orders, groups and tasks; this reference keeps the unit alive until the
  // end.
  const core::SmartPointer keep(u);
  world::ScreenServices& screen = world::Services<world::ScreenServices>();
  world::NetServices& net = world::Services<world::NetServices>();
  const bool network = world::IsNetworkGame();
  // The path is shortened before it is stored or sent, so nothing below sees the last step.
  if (answer.Get() != nullptr && StopsShortToUnload(*u)) {
    answer = WithoutLastStep(answer, start);
  }
  // A null answer is stored as well, which removes the unit's former path.
  u->path = answer;
  if (answer.Get() != nullptr) {
    if (u->orders == world::kOrderBuilding) {
      if (network) {
        net.SendUnitMovePacket(*u, 0);
      }
      ResumeBuilding(*u);
      screen.EndSelectPause();
    } else if (u->state == kStateRestoreAfterPath) {
      // An attacker goes back to standing in its attack; for the other orders the one beneath is
      // taken up again.
      if (u->orders == world::kOrderAttacking) {
        u->SetOrderState(world::kOrderAttacking, world::kStateStanding);
      } else {
        u->PopOrder();
      }
      screen.InvalidateMapView();
    } else if (u->state == world::kStateWaypointsWaiting) {
      if (network) {
        net.SendUnitMovePacket(*u, 1);
      }
      // The new path joins the end of the waypoints, but the unit follows the first of them, which
      // is this path only if the list was empty before.
      u->waypoints.PushBack(answer.Get());
      u->path = u->waypoints[0];
      u->next_waypoint = 0;
      if (world::IsSelected(*u)) {
        screen.InvalidateMapView();
      }
    } else if (u->group_list != nullptr) {
      if (network) {
        net.SendUnitMovePacket(*u, 0);
      }
      world::ResumeGroupOrders(u);
    } else {
      u->CentreOnSquare();
      u->SetOrderState(u->orders, world::kStateAdvancing);
      if (network) {
        net.SendUnitMovePacket(*u, 0);
      }
      u->WakeReferringTasks();
      if (screen::GamePaused()) {
        screen.InvalidateMapView();
      }
      screen.EndSelectPause();
    }
    return;
  }
  // An attacker that already has its target in range needs no path. Out of range, or without
  // values, it falls through to the cancelled move.
  if (u->orders == world::kOrderAttacking) {
    screen.EndSelectPause();
    const world::UnitValues* values = u->BaseValues();
    if (values != nullptr &&
        world::IsSquareInRange(u, u->target_grid_x, u->target_grid_y, values->range)) {
      u->ReplaceOrder(world::kOrderAttacking, world::kStateStanding);
      u->Invalidate();
      world::ResumeGroupOrders(u);
      return;
    }
  }
  // Read before CancelMove, which may change the state that decides below whether the unit leaves
  // its group.
  const int32_t stateBefore = u->state;
  u->CancelMove(false);
  if (network) {
    net.SendUnitCancelMovePacket(*u, false);
  }
  if (u->group_list != nullptr) {
    // Outside real-time play a unit that was waiting for this path leaves its group; otherwise it
    // stays and the group's orders resume.
    const bool leaves =
        (stateBefore == world::kStatePathPending || stateBefore == world::kStateWaypointsWaiting) &&
        world::GameFlow().PlayMode != world::kPlayModeRealTime;
    if (leaves) {
      u->LeaveGroup();
    } else {
      world::ResumeGroupOrders(u);
    }
  }
  // The build entry the unit could not get to is dropped, so that it does not stay first in the
  // list.
  if (u->orders == world::kOrderBuilding || u->orders == kOrderClearing) {
    u->DropFirstBuildEntry();
  }
  PlayNoPathVoiceIfSelected(*u);
}

// The plain request's handling is not called: the unit's orders and group stay as they are, and
// only the waiting bit is cleared.
void FactoryPathRequest::OnCancelled() {
  if (UNITINFO* u = Unit()) {
    u->status &= static_cast<uint16_t>(~world::kStatusAwaitingExitPath);
  }
}

// Unlike the plain request, this one takes the answer whatever the unit's order and state are, and
// starts no movement. Null removes the former path.
void FactoryPathRequest::OnPathFound(core::SmartPointer answer) {
  UNITINFO* u = Unit();
  if (u == nullptr) {
    return;
  }
  const core::SmartPointer keep(u);
  u->path = answer;
  u->status &= static_cast<uint16_t>(~world::kStatusAwaitingExitPath);
  // What follows is only display and voice for the player, so an unselected unit is done here.
  if (!world::IsSelected(*u)) {
    return;
  }
  if (answer.Get() != nullptr) {
    world::Services<world::ScreenServices>().InvalidateMapView();
  } else {
    PlayNoPathVoiceIfSelected(*u);
  }
}

}  // namespace game
