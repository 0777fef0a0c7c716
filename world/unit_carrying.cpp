// Units going into carriers and buildings, and a carrier setting its passengers down one by one
// from its activation list.
#include "world/game_flow_services.h"
#include "world/move_cost.h"
#include "world/screen_services.h"
#include "world/screen_state.h"
#include "world/team_info.h"
#include "world/unit.h"
#include "world/unit_orders.h"
#include "world/unit_type_ids.h"

namespace world {
namespace {

constexpr int32_t kStateEntering = 30;  // order 18: the unit shrinks into its carrier

// The APC and the two sea transports set their passengers down beside them; other carriers
// stand on the square.
bool UnloadsBeside(int type) {
  return type == kApc || type == kSeaTransport || type == kAlienSeaTransport;
}

UNITINFO* FirstWaiting(const core::SmartList& list) {
  return list.Head() != nullptr ? ListUnit(list.Head()) : nullptr;
}

}  // namespace

void UNITINFO::SetOffMap(bool on) {
  status = on ? static_cast<uint16_t>(status | kStatusOffMap)
              : static_cast<uint16_t>(status & ~(kStatusOffMap | kStatusBeingBuilt));
}

void UNITINFO::SetEntering(bool on) {
  status = on ? static_cast<uint16_t>(status | kStatusEntering)
              : static_cast<uint16_t>(status & ~kStatusEntering);
}

void UNITINFO::StartEntering(UNITINFO& carrier) {
  SetEntering(true);
  parent_unit = &carrier;
  path = nullptr;
  Services<GameFlowServices>().StartScaling(*this, kStateEntering);
  if (IsSelected(*this)) {
    GameScreenState().deferredEvents.SelectUnit(&carrier);
  }
}

void UNITINFO::ClearActivationList() {
  if (activation_list == nullptr) {
    return;
  }
  // The list may be shared with a copy of the carrier: it goes for both.
  const std::shared_ptr<core::SmartList> list = activation_list;
  for (core::ListNode* node = list->Head(); node != nullptr; node = node->Next()) {
    const UNITINFO* waiting = ListUnit(node);
    RemoveTapeAt(waiting->target_grid_x, waiting->target_grid_y);
  }
  list->Clear();
  activation_list = nullptr;
}

void UNITINFO::DropFirstActivation() {
  if (activation_list == nullptr) {
    PopOrderAndSend();
    return;
  }
  if (UNITINFO* first = FirstWaiting(*activation_list)) {
    RemoveTapeAt(first->target_grid_x, first->target_grid_y);
    activation_list->Unlink(activation_list->Head());
  }
  if (activation_list->count == 0) {
    activation_list = nullptr;
  }
}

void UNITINFO::CancelActivation() {
  ClearActivationList();
  path = nullptr;
  waypoints.Clear();
  pixel_fractions_moved = 0;
  velocity = 0;
  if (IsSelected(*this) && team == GameScreenState().ViewingTeam) {
    Services<ScreenServices>().OpenTransportActivateMenu(*this);
  }
  PopOrder();
}

void UNITINFO::MoveToUnloadSite() {
  SetOrderState(kOrderUnloading, 0);
  if (IsMoveOrder(orders)) {
    PopOrderAndSend();
  }
  SetOrder(kOrderMoving, 0);
  SendOrder();
}

void UNITINFO::ActivateNextUnit() {
  // Computer and remote teams set their passengers down through their own code.
  if (!IsUnitTeam(team) || teams[team].kind != kTeamLocalHuman) {
    return;
  }
  UNITINFO* waiting = activation_list != nullptr ? FirstWaiting(*activation_list) : nullptr;
  if (waiting == nullptr) {
    PopOrderAndSend();
    return;
  }
  const int16_t siteX = waiting->target_grid_x;
  const int16_t siteY = waiting->target_grid_y;
  target_grid_x = siteX;
  target_grid_y = siteY;
  const int type = waiting->unit_type;
  if (GetSquareMoveCost(type, waiting->team, siteX, siteY, kMoveEveryTeamBlocks) != 0) {
    waiting->parent_unit = this;
    parent_unit = waiting;
    LeaveGroup();
    const int dx = siteX - grid_x;
    const int dy = siteY - grid_y;
    if (UnloadsBeside(unit_type)) {
      if (dx * dx + dy * dy >= 3) {
        MoveToUnloadSite();
      }
    } else if (dx != 0 || dy != 0) {
      SetOrderState(kOrderUnloading, 0);
      ReplaceOrder(kOrderMoving, 0);
    }
    return;
  }
  if (GetSquareMoveCost(type, waiting->team, siteX, siteY, kMoveOtherTeamsBlock) == 0) {
    DropFirstActivation();
    PopOrderAndSend();
    return;
  }
  if (siteX == grid_x && siteY == grid_y) {
    if (FindFreeNeighbourSquare()) {
      MoveToUnloadSite();
    } else {
      DropFirstActivation();
      PopOrderAndSend();
    }
    return;
  }
  // Own units hold the square: try again.
  SetOrderState(kOrderUnloading, 0);
}

}  // namespace world
