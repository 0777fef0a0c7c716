// The least forms of the screen parts still to come.
#include "screen/screen_stand_ins.h"

#include "world/game_flow_services.h"
#include "world/screen_state.h"
#include "world/unit.h"
#include "world/unit_flags.h"
#include "world/unit_orders.h"

namespace screen {

bool IsBuildMenuOpen() { return false; }
void OpenBuildMenu(world::UNITINFO& /*builder*/) {}

void CloseBuildMenus() {
  world::ScreenState& screen = world::GameScreenState();
  const core::SmartPointer placement = screen.PlacementUnit;
  screen.PlacementUnit = nullptr;
  if (auto* unit = static_cast<world::UNITINFO*>(placement.Get())) {
    world::Services<world::GameFlowServices>().DestroyUnitObject(*unit);
  }
}

void DrawUnitInfoPane(world::UNITINFO* /*unit*/) {}

void UpdateSpyCamSlotButtons() {}

void UpdateMinimapZoomOrigin(bool /*follow*/) {}

bool UnitWantsOrders(const world::UNITINFO& unit) {
  constexpr uint16_t kCannotAct =
      world::kStatusDisabled | world::kStatusFrozen | world::kStatusOffMap | world::kStatusSkipped;
  if ((unit.status & kCannotAct) != 0 || unit.orders == world::kOrderExploding ||
      unit.state == world::kStateFinal || unit.orders == world::kOrderBuilding ||
      unit.orders == world::kOrderClearing || unit.orders == world::kOrderMaterialsNeeded) {
    return false;
  }
  return unit.speed > 0;
}

}  // namespace screen
