// A unit's order, its state and the stack of prior orders it returns to, and what of their
// changes the other players are sent.
#include "world/unit_orders.h"

#include <algorithm>
#include <array>

#include "core/setting_keys.h"
#include "core/settings.h"
#include "net/net_state.h"
#include "world/game_flow_services.h"
#include "world/game_flow_state.h"
#include "world/net_services.h"
#include "world/unit.h"

namespace world {
namespace {

// Keeps a unit's current order and state, with those it returns to on the prior_orders stack.
// SetOrder pushes the current pair before taking the new one, and PopOrder brings the last pair
// back. SendOrder passes the result to the other players of a network game, so a change made
// without it stays local. The status texts are indexed by order code and must keep the order of
// the codes.
constexpr std::array<const char*, kUnitOrderCount> kStatusTexts = {
    "Awaiting",  "Transforming", "Moving",    "Firing",         "Building",       "Activate Order", "Power On",
    "Power Off", "Exploding",    "Unloading", "Clearing",       "Landing",        "Taking Off",     "Loading",
    "Repairing", "Reloading",    "Transferring", "Awaiting",    "Awaiting",       "Awaiting",       "Awaiting",
    "Awaiting",  "Moving",       "Repairing", "Transferring",   "Attacking",      "Materials Needed"};

constexpr int16_t kFireDelayAfterMove = 20;  // ticks before a unit that stopped may fire in real time

}  // namespace

const char* UnitOrderStatusText(int32_t order) {
  return order >= 0 && order < kUnitOrderCount ? kStatusTexts[order] : "";
}

void UNITINFO::SetOrder(int32_t order, int32_t newState) {
  if (orders == kOrderExploding || state == kStateFinal) {
    return;
  }
  // While scaling runs, the new order goes onto the stack and is taken up when scaling is popped.
  if (orders == kOrderScaling && order != kOrderExploding) {
    PushOrder(order, newState);
    return;
  }
  // An order still waiting for its path is dropped, not saved. With awaiting beneath a pending
  // move, awaiting comes back here and is then pushed under the new order.
  if (state == kStatePathPending) {
    TakePriorOrder();
    Services<GameFlowServices>().CancelPathRequestsForUnit(*this);
  }
  // A firing unit takes no new order except exploding; others are ignored, not queued.
  if (order == kOrderExploding || orders != kOrderFiring) {
    PushOrder(orders, state);
    orders = order;
    state = newState;
  }
}

void UNITINFO::PopOrder() {
  // Read first, because TakePriorOrder overwrites the state. On an empty stack the order stays,
  // and so does its path request.
  const int32_t oldState = state;
  if (TakePriorOrder() && oldState == kStatePathPending) {
    Services<GameFlowServices>().CancelPathRequestsForUnit(*this);
  }
}

void UNITINFO::PopOrderAndSend() {
  PopOrder();
  SendOrder();
}

void UNITINFO::ReplaceOrder(int32_t order, int32_t newState) {
  // One move replaces another instead of piling up on the stack. A stacked move is the exception,
  // since it must return to the move beneath it.
  if (IsMoveOrder(orders) && IsMoveOrder(order) && newState != kStateStackedMove) {
    PopOrderAndSend();
  }
  SetOrder(order, newState);
  SendOrder();
}

void UNITINFO::RestoreAndSetOrder(int32_t order, int32_t newState) {
  PopOrderAndSend();
  ReplaceOrder(order, newState);
}

void UNITINFO::SetOrderState(int32_t order, int32_t newState) {
  // With orders on the stack the current pair is overwritten in place, without SetOrder's checks
  // for exploding, scaling, firing or a pending path.
  if (prior_orders.length == 0) {
    SetOrder(order, newState);
    return;
  }
  orders = order;
  state = newState;
}

// Forgets all prior orders, so a later PopOrder finds nothing to return to.
void UNITINFO::ResetOrder(int32_t order, int32_t newState) {
  prior_orders.length = 0;
  orders = order;
  state = newState;
}

int32_t UNITINFO::GetPriorOrder() const {
  return prior_orders.length > 0 ? prior_orders[static_cast<int16_t>(prior_orders.length - 1)].order : kNoPriorOrder;
}

int32_t UNITINFO::GetPriorState() const {
  return prior_orders.length > 0 ? prior_orders[static_cast<int16_t>(prior_orders.length - 1)].state : kNoPriorState;
}

bool UNITINFO::HasOrder(int32_t order) const {
  if (orders == order) {
    return true;
  }
  for (int16_t i = 0; i < prior_orders.length; ++i) {
    if (prior_orders[i].order == order) {
      return true;
    }
  }
  return false;
}

void UNITINFO::CancelMove(bool arrived) {
  path = nullptr;
  waypoints.Clear();
  if (state == kStatePathPending) {
    Services<GameFlowServices>().CancelPathRequestsForUnit(*this);
  }
  // An attack stays as a standing order, while other moves, and an attack still waiting for its
  // path, are popped.
  if (orders == kOrderAttacking && state != kStatePathPending) {
    state = kStateStanding;
  } else if (IsMoveOrder(orders)) {
    PopOrder();
  }
  if (core::GlobalSettings().GetSettingInt(core::SettingKey::disable_fire) == 0) {
    HoldFire();
  }
  EndMove(arrived);
}

void UNITINFO::DropLastWaypoint() {
  if (waypoints.count == 0) {
    return;
  }
  waypoints.Unlink(waypoints.Tail());
  // While waypoints remain the order and path stay as they are; dropping the last one ends the
  // move itself.
  if (waypoints.count > 0) {
    if (net::NetworkGameActive) {
      Services<NetServices>().SendUnitDropLastWaypointPacket(*this);
    }
    return;
  }
  PopOrder();
  waypoints.Clear();
  path = nullptr;
  if (net::NetworkGameActive) {
    Services<NetServices>().SendUnitMovePacket(*this, 0);
  }
}

void UNITINFO::SendOrder() {
  if (net::NetworkGameActive) {
    Services<NetServices>().SendUnitStatePacket(*this, orders, state);
  }
}

void UNITINFO::PushOrder(int32_t order, int32_t pushedState) {
  // The stack's length is 16-bit: a full stack keeps what it holds.
  prior_orders.Append(UnitState{order, pushedState});
}

bool UNITINFO::TakePriorOrder() {
  if (prior_orders.length == 0) {
    return false;
  }
  // The last entry is the newest; it is copied out before RemoveAt takes it away.
  const int16_t top = static_cast<int16_t>(prior_orders.length - 1);
  orders = prior_orders[top].order;
  state = prior_orders[top].state;
  prior_orders.RemoveAt(top);
  return true;
}

void UNITINFO::HoldFire() {
  if (GameFlow().PlayMode == kPlayModeRealTime) {
    // The longer delay wins: 5 ticks left become 20, and 35 stay 35.
    fire_delay = std::max(fire_delay, kFireDelayAfterMove);
    UpdateThreatMaps();
  } else {
    delayed_reaction = 1;
  }
}

}  // namespace world
