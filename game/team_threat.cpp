// The threat test.
#include "game/team_threat.h"

#include "world/attack_rules.h"
#include "world/distances.h"
#include "world/unit.h"
#include "world/unit_lists.h"
#include "world/unit_values.h"

namespace game {

// Walks the mobile, airborne and stationary lists for a unit of the team that lies within the
// given unit's base range and that it can attack, stopping at the first one found.
bool IsUnitThreatToTeam(world::UNITINFO& unit, int team) {
  const world::UnitValues* values = unit.BaseValues();
  if (values == nullptr) {
    return false;
  }
  // Squared to match UnitDistanceSquared: range 5 reaches a squared distance of 25, not 26.
  const int32_t reach = static_cast<int32_t>(values->range) * values->range;
  for (const core::SmartList* list :
       {&world::MobileUnits, &world::AirborneUnits, &world::StationaryUnits}) {
    for (core::ListNode* node = list->Head(); node != nullptr; node = node->Next()) {
      world::UNITINFO* other = world::ListUnit(node);
      if (other->team == team && world::UnitDistanceSquared(&unit, other) <= reach &&
          world::CanUnitAttackUnit(unit, *other)) {
        return true;
      }
    }
  }
  return false;
}

}  // namespace game
