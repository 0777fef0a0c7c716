// HaltUnitConstruction and CancelMapInput.
#include "screen/input/unit_menus.h"

#include "screen/input/map_input_state.h"
#include "screen/input/unit_popup.h"
#include "screen/map/map_invalidation.h"
#include "screen/messages/message_box.h"
#include "screen/screen_stand_ins.h"
#include "world/game_flow_services.h"
#include "world/screen_state.h"
#include "world/unit.h"
#include "world/unit_orders.h"

namespace screen {
namespace {

// The unit sound of a stopped construction.
constexpr int32_t kSoundConstructionHalted = 16;
constexpr int32_t kStateBuildHalted = 10;

}  // namespace

void DestroyPlacementUnit() {
  world::ScreenState& screen = world::GameScreenState();
  // The local smart pointer holds the unit while the shared slot is emptied, so code that runs
  // during the destruction no longer finds a placement unit.
  const core::SmartPointer placement = screen.PlacementUnit;
  screen.PlacementUnit = nullptr;
  if (auto* unit = static_cast<world::UNITINFO*>(placement.Get())) {
    world::Services<world::GameFlowServices>().DestroyUnitObject(*unit);
  }
}

void HaltUnitConstruction(world::UNITINFO& unit) {
  ClearMessageArea();
  DestroyPlacementUnit();
  // The message area and the placement unit are cleared whatever the unit is doing; only these
  // three orders are then halted.
  if (unit.orders != world::kOrderBuilding && unit.orders != world::kOrderClearing &&
      unit.orders != world::kOrderMaterialsNeeded) {
    return;
  }
  // The target returns to the unit's own square first, so that the halted order does not keep the
  // build site as its destination.
  unit.target_grid_x = unit.grid_x;
  unit.target_grid_y = unit.grid_y;
  unit.PopOrderAndSend();
  unit.ReplaceOrder(world::kOrderBuilding, kStateBuildHalted);
  if (world::IsSelected(unit)) {
    world::GameScreenState().deferredEvents.QueueUnitSound(&unit, kSoundConstructionHalted, 0);
  }
}

void CancelMapInput() {
  MapInputState& input = GameMapInput();
  // The drag state is tested before it is reset below; only a band in progress calls for a redraw.
  if (input.dragState == kBandDrag) {
    InvalidateMapView();
  }
  input.dragState = kNoDrag;
  input.bandNeedsRedraw = false;
  CloseUnitPopup(false, true);
  CloseBuildMenus();
  ClearMessageArea();
}

}  // namespace screen
