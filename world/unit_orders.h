// A unit's orders: the order codes, the states the world model sets or tests, and the status text
// shown for each order. Orders and states travel in saved games and packets: never renumber.
#pragma once

#include <cstdint>

namespace world {

constexpr int32_t kOrderAwaiting = 0;
constexpr int32_t kOrderTransforming = 1;
constexpr int32_t kOrderMoving = 2;
constexpr int32_t kOrderFiring = 3;
constexpr int32_t kOrderBuilding = 4;
constexpr int32_t kOrderActivate = 5;
constexpr int32_t kOrderPowerOn = 6;
constexpr int32_t kOrderPowerOff = 7;
constexpr int32_t kOrderExploding = 8;  // final: no later order change takes
constexpr int32_t kOrderUnloading = 9;
constexpr int32_t kOrderClearing = 10;
constexpr int32_t kOrderLanding = 11;
constexpr int32_t kOrderTakingOff = 12;
constexpr int32_t kOrderLoading = 13;
constexpr int32_t kOrderRepairing = 14;
constexpr int32_t kOrderReloading = 15;
constexpr int32_t kOrderTransferring = 16;
constexpr int32_t kOrderBuildHalted = 17;
constexpr int32_t kOrderScaling = 18;  // new orders queue under it until it ends
constexpr int32_t kOrderTapePositioning = 19;
constexpr int32_t kOrderAutoAttackMode4 = 20;
constexpr int32_t kOrderAutoAttackMode3 = 21;
constexpr int32_t kOrderTaskMove = 22;  // a move given by the computer player's tasks
constexpr int32_t kOrderRepairIdle = 23;
constexpr int32_t kOrderLayingMines = 24;
constexpr int32_t kOrderAttacking = 25;  // move toward a target and fire
constexpr int32_t kOrderMaterialsNeeded = 26;
constexpr int kUnitOrderCount = 27;

// What a prior-order query answers on an empty stack: outside the order and state ranges.
constexpr int32_t kNoPriorOrder = 27;
constexpr int32_t kNoPriorState = 48;

constexpr int32_t kStateMoveBegins = 0;  // a move whose path is still to be requested
constexpr int32_t kStateStanding = 1;  // a move order kept while the unit stands
constexpr int32_t kStateAdvancing = 2;  // at a square's end: the path takes its next step
constexpr int32_t kStateMoving = 3;     // between two squares
constexpr int32_t kStateResume = 4;     // a group member whose path came: it moves on
constexpr int32_t kStateFinal = 11;    // the unit takes no further order change
constexpr int32_t kStateWaypointsBegin = 24;    // a move over waypoint legs begins
constexpr int32_t kStateWaypointsWaiting = 25;  // its legs wait (an aircraft for its group)
constexpr int32_t kStateAwaitingPlacement = 28;  // built, waiting to be placed out
constexpr int32_t kStateRaiseBridge = 35;
constexpr int32_t kStateLowerBridge = 36;
constexpr int32_t kStateLeavingBuilding = 1;  // order 5: a building leads its unit out
constexpr int32_t kStateKilled = 23;  // destroyed outright: the unit blows up
constexpr int32_t kStatePathPending = 39;  // a path request waits at the path manager
constexpr int32_t kStateStackedMove = 40;  // a move stacked over a saved move (group moves)
constexpr int32_t kStateStoppedByMine = 45;  // with order 0: an enemy mine stopped the move

// Moving, the computer player's move and attacking: the rules treat them as one group.
constexpr bool IsMoveOrder(int32_t order) {
  return order == kOrderMoving || order == kOrderTaskMove || order == kOrderAttacking;
}

// The status panel's text for an order; empty for a number that is no order.
const char* UnitOrderStatusText(int32_t order);

}  // namespace world
