// A unit stored in a depot, hangar or dock (or their alien kin) is repaired and upgraded there,
// then placed out again.
#include <algorithm>
#include <cstdint>
#include <memory>

#include "world/game_flow_services.h"
#include "world/net_services.h"
#include "world/next_to_unit.h"
#include "world/point.h"
#include "world/unit.h"
#include "world/unit_orders.h"
#include "world/unit_screen_events.h"
#include "world/unit_values.h"
#include "world/unit_visibility.h"

namespace world {
namespace {

// The unit has fewer hits than it can hold, or less armor than its values give.
bool NeedsRepair(const UNITINFO& unit, const UnitValues* values) {
  return unit.hits < unit.effective_hits || (values != nullptr && unit.armor < values->armor);
}

}  // namespace

void UNITINFO::RepairInStorage(int ticks) {
  auto* carrier = static_cast<UNITINFO*>(parent_unit.Get());
  if (IsRemoteTeamUnit(*this) || carrier == nullptr || carrier->orders == kOrderActivate) {
    return;
  }
  if (repair_delay > ticks) {
    repair_delay = static_cast<int16_t>(repair_delay - ticks);
    return;
  }
  repair_delay = 0;
  const core::SmartPointer keep(this);
  const core::SmartPointer keepCarrier(carrier);

  const UnitValues* current = IsUnitTeam(team) ? GetUnitValues(teams[team], unit_type) : nullptr;
  if (current != nullptr && BaseValues() != nullptr && !BaseValues()->IsAtLeast(*current)) {
    Upgrade();
    if (IsNetworkGame()) {
      Services<NetServices>().SendUnitUpgradePacket(*this);
    }
  }
  const UnitValues* values = BaseValues();
  if (NeedsRepair(*this, values)) {
    hits = static_cast<uint8_t>(std::clamp<int>(effective_hits, 0, UINT8_MAX));
    if (values != nullptr) {
      armor = values->armor;
    }
    if (IsNetworkGame()) {
      Services<NetServices>().SendUnitHitsArmorPacket(*this);
    }
    UpdateDamageAnimation();
    if (TeamSeesUnit(GameFlow().CurrentTeam, *this)) {
      Invalidate();
    }
    RefreshPanelIfSelected(*this);
  }

  // A computer player's tasks decide, at once, when the unit leaves.
  if (teams[team].kind == kTeamComputer) {
    NotifyTasks(true);
    return;
  }
  if ((flags & kMobileAirUnit) != 0) {
    PlaceOutOfBuilding(*carrier, *this);
    return;
  }
  const auto reach = Services<GameFlowServices>().MakePathReachability(*this, kNextToUnitReachMode);
  if (reach != nullptr && !reach->IsReachable(PackSquare(carrier->grid_x, carrier->grid_y))) {
    PlaceOutOfBuilding(*carrier, *this);
    return;
  }
  // It drives out over the carrier's own square, the carrier leading it.
  carrier->parent_unit = this;
  carrier->target_grid_x = carrier->grid_x;
  carrier->target_grid_y = carrier->grid_y;
  TrimExitPath(*this);
  carrier->SetOrder(kOrderActivate, kStateLeavingBuilding);
  carrier->SendOrder();
}

}  // namespace world
