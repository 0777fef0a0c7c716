// The order routines of map clicks: IssueMapOrder, GiveUnitOrder, StartHeldOrders.
#include "screen/input/map_orders.h"

#include <vector>

#include "net/net_state.h"
#include "screen/input/unit_popup.h"
#include "screen/map/map_invalidation.h"
#include "sound/sound_manager.h"
#include "world/attack_rules.h"
#include "world/game_flow_services.h"
#include "world/net_services.h"
#include "world/screen_state.h"
#include "world/sound_services.h"
#include "world/unit.h"
#include "world/unit_flags.h"
#include "world/unit_groups.h"
#include "world/unit_orders.h"

namespace screen {
namespace {

// States of the orders that GiveUnitOrder takes off and stacks again.
constexpr int32_t kStateBuildStart = 0;
// Together with kStateBuildStart, the states in which IsInterruptible lets a build order be taken
// off; in any other state the build stays on the unit.
constexpr int32_t kStateBuildQueued = 47;
constexpr int32_t kStateBuildResume = 10;
constexpr int32_t kStateUnloadResume = 46;
// StartHeldOrders puts the order a unit already has into this state, which is how a held order is
// set going.
constexpr int32_t kStateHeldStarts = 4;
// Unit voice groups: an attack ordered, a move ordered.
constexpr int kVoiceAttack = 2;
constexpr int kVoiceMove = 4;
constexpr int32_t kStateUnitMove = 26;

// Tells the loop in GiveUnitOrder whether the unit's current order may be popped. The loop ends at
// the first order that fails this test, so an order added here also needs a branch there if it is
// to be resumed; otherwise it is dropped.
bool IsInterruptible(const world::UNITINFO& unit) {
  switch (unit.orders) {
    case world::kOrderMoving:
    case world::kOrderTaskMove:
    case world::kOrderAttacking:
    case world::kOrderFiring:
    case world::kOrderUnloading:
    case world::kOrderAutoAttackMode4:
    case world::kOrderAutoAttackMode3:
      return true;
    case world::kOrderBuilding:
      return unit.state == kStateBuildStart || unit.state == kStateBuildQueued;
    default:
      return false;
  }
}

// The members of the unit's group, held, so that an order that dissolves the group does not pull
// the list from under the walk.
std::vector<core::SmartPointer> GroupMembers(const world::UNITINFO& unit) {
  std::vector<core::SmartPointer> members;
  // A unit without a group gives an empty list, so the walk in StartHeldOrders does nothing.
  if (unit.group_list != nullptr) {
    for (core::ListNode* node = unit.group_list->Head(); node != nullptr; node = node->Next()) {
      members.emplace_back(node->payload);
    }
  }
  return members;
}

}  // namespace

void IssueMapOrder(int32_t order, int32_t state, world::UNITINFO& unit, int x, int y) {
  if (state != world::kStateWaypointsBegin) {
    unit.waypoints.Clear();
  }
  if (order == world::kOrderAttacking) {
    world::UNITINFO* target = world::FindAttackTargetAtSquare(&unit, x, y, false);
    if (target == nullptr) {
      target = world::FindGroupTargetAtSquare(&unit, x, y);
    }
    // With no target but shots left the order still goes ahead: the link is set to null and the
    // attack is aimed at the square stored below. Without shots nothing is ordered, and the links
    // and target square keep their values.
    if (target == nullptr && unit.shots == 0) {
      return;
    }
    unit.second_link = nullptr;
    unit.first_link = target;
  }
  // Set before GiveUnitOrder, which passes the unit to the order packet in a network game.
  unit.target_grid_x = static_cast<int16_t>(x);
  unit.target_grid_y = static_cast<int16_t>(y);
  if (order == world::kOrderTaskMove) {
    // Comes before the group test below, so that test sees the unit as it stands after leaving.
    unit.LeaveGroup();
  }
  GiveUnitOrder(unit, order, state);
  if (unit.group_list != nullptr && unit.group_list->count > 0) {
    world::StartGroupMove(unit, true);
  }
  sound::GlobalSoundManager().PlayActionMusicTag(unit);
}

void GiveUnitOrder(world::UNITINFO& unit, int32_t order, int32_t state) {
  bool resumeMove = false;
  bool resumeFire = false;
  bool resumeBuild = false;
  bool resumeUnload = false;
  int32_t fireState = 0;
  // Starts as the current pair, so the packet has a valid order and state even when nothing is
  // popped.
  int32_t poppedOrder = unit.orders;
  int32_t poppedState = unit.state;
  // Each pop must change the pair, or a stack that holds the same order again and again (or an
  // empty one) would keep the loop turning.
  for (int guard = 0; IsInterruptible(unit) && guard < 64; ++guard) {
    poppedOrder = unit.orders;
    poppedState = unit.state;
    if (world::IsMoveOrder(unit.orders)) {
      // A move counts for resuming if it was under way or itself stacked; a move in another state
      // is popped and not put back. The "or" keeps a move found on an earlier turn of the loop.
      resumeMove =
          resumeMove || unit.state == world::kStateMoving || unit.state == world::kStateStackedMove;
    } else if (unit.orders == world::kOrderFiring) {
      resumeFire = true;
      // A later pop overwrites this, so of several firing orders the deepest one's state is
      // restored.
      fireState = unit.state;
    } else if (unit.orders == world::kOrderBuilding) {
      resumeBuild = true;
    } else if (unit.orders == world::kOrderUnloading) {
      resumeUnload = true;
    }
    // Read before the pop. At 0 nothing lies beneath the current order, so the loop ends after
    // this pop.
    const int16_t depth = unit.prior_orders.length;
    unit.PopOrder();
    if (depth == 0) {
      break;
    }
  }
  CloseUnitPopup(false, true);
  // Orders are set in the reverse of the sequence they run in, the last set being on top. A unit
  // moving with a queued build beneath it that gets an attack is set to build, attack, move: it
  // finishes the move, attacks, then builds. Moving one of these blocks changes what the unit does
  // first.
  if (resumeBuild) {
    unit.SetOrder(world::kOrderBuilding, kStateBuildResume);
  }
  if (resumeUnload) {
    unit.SetOrder(world::kOrderUnloading, kStateUnloadResume);
  }
  unit.SetOrder(order, state);
  if (resumeMove) {
    unit.SetOrder(world::kOrderMoving, world::kStateStackedMove);
  }
  if (resumeFire) {
    unit.SetOrder(world::kOrderFiring, fireState);
  }
  if (net::NetworkGameActive != 0) {
    world::Services<world::NetServices>().SendUnitOrderPacket(unit, order, state, poppedOrder,
                                                              poppedState, resumeMove, resumeBuild);
  }
  if (world::IsSelected(unit)) {
    world::GameScreenState().deferredEvents.flags |= world::kDeferredStatusPanel;
    // The attack voice ignores the state, while the move voice stays silent for waypoint states
    // and state 26.
    if (order == world::kOrderAttacking) {
      world::Services<world::SoundServices>().PlayUnitVoice(unit, kVoiceAttack);
    } else if ((order == world::kOrderMoving || order == world::kOrderRepairing ||
                order == world::kOrderTaskMove) &&
               state != world::kStateWaypointsBegin && state != kStateUnitMove) {
      world::Services<world::SoundServices>().PlayUnitVoice(unit, kVoiceMove);
    }
  }
}

void StartHeldOrders(world::UNITINFO& unit) {
  if (unit.group_list != nullptr) {
    // A group that does not resume ends the call: neither the members nor the unit are given the
    // start state.
    if (!world::ResumeGroupOrders(&unit)) {
      return;
    }
    for (const core::SmartPointer& held : GroupMembers(unit)) {
      auto* member = static_cast<world::UNITINFO*>(held.Get());
      if (member == &unit) {
        continue;
      }
      if (unit.orders == world::kOrderAttacking) {
        // The target is copied before ReplaceOrder, so the member has it when its attack starts.
        member->first_link = unit.first_link;
      }
      member->ReplaceOrder(unit.orders, kStateHeldStarts);
    }
  } else if (world::Services<world::GameFlowServices>().IsPathRequestQueued(unit)) {
    return;
  }
  unit.ReplaceOrder(unit.orders, kStateHeldStarts);
  InvalidateMapView();
}

bool IsSquareNextToUnit(const world::UNITINFO& unit, int x, int y) {
  // The far edge lies `size` squares on from the unit's own. At grid_x 10 a building accepts x
  // from 9 to 12 and any other unit 9 to 11. The unit's own squares pass too.
  const int size = (unit.flags & world::kBuilding) != 0 ? 2 : 1;
  return x >= unit.grid_x - 1 && x <= unit.grid_x + size && y >= unit.grid_y - 1 &&
         y <= unit.grid_y + size;
}

}  // namespace screen
