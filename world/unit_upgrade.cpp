// A unit takes over its team's newer values of its type.
#include <algorithm>
#include <cstdint>

#include "world/game_flow_services.h"
#include "world/screen_state.h"
#include "world/team_info.h"
#include "world/unit.h"
#include "world/unit_values.h"

namespace world {

void UNITINFO::Upgrade() {
  UnitValues* current = IsUnitTeam(team) ? GetUnitValues(teams[team], unit_type) : nullptr;
  const UnitValues* own = BaseValues();
  if (current == nullptr || own == nullptr || own->IsAtLeast(*current)) {
    return;
  }
  const core::SmartPointer keep(this);
  const core::SmartPointer before = MakeCopy();  // its coverage is taken away below
  const int16_t oldEffectiveHits = effective_hits;

  // A value the unit had raised above the team's (armor a player bought for it, say) is kept.
  bool keepsOwn = false;
  for (int attribute = 0; attribute < kUpgradeableAttributes; ++attribute) {
    keepsOwn = keepsOwn || current->GetValuePtr(attribute) < own->GetValuePtr(attribute);
  }
  if (keepsOwn) {
    auto* raised = new UnitValues(*current);
    for (int attribute = 0; attribute < kUpgradeableAttributes; ++attribute) {
      raised->GetValuePtr(attribute) = std::max(current->GetValuePtr(attribute), own->GetValuePtr(attribute));
    }
    base_values = raised;
  } else {
    base_values = current;
  }

  ApplyExperienceBonus(GetExperienceLevel());
  hits = static_cast<uint8_t>(std::clamp(hits + effective_hits - oldEffectiveHits, 0, UINT8_MAX));
  GameFlowServices& gameFlow = Services<GameFlowServices>();
  gameFlow.UpdateUnitScanMaps(*this, true);
  UpdateThreatMaps();
  gameFlow.UpdateUnitScanMaps(*static_cast<UNITINFO*>(before.Get()), false);
  if (IsSelected(*this) && hits > 0) {
    GameScreenState().deferredEvents.flags |= kDeferredStatusPanel;
  }
}

}  // namespace world
