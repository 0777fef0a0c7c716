// A unit's experience level and its effective values.
#include <cmath>

#include "world/game_flow_state.h"
#include "world/team_unit_values.h"
#include "world/unit.h"
#include "world/unit_values.h"

namespace world {
namespace {

constexpr int32_t kOrdinaryAttack = 1;
constexpr int kLevelDivisor = 10;

}  // namespace

int16_t UNITINFO::GetExperienceLevel() const {
  if (experience <= 0) {
    return 0;
  }
  return static_cast<int16_t>(static_cast<int>(std::sqrt(static_cast<double>(experience))) / kLevelDivisor);
}

void UNITINFO::ApplyExperienceBonus(int16_t level) {
  const UnitValues* base = BaseValues();
  if (base == nullptr) {
    return;
  }
  const UnitValues* teamBase = IsUnitTeam(team) ? teamUnitValues[team].Base(unit_type) : nullptr;
  if (level == 0 || teamBase == nullptr) {
    effective_attack = static_cast<int16_t>(base->attack + attack_bonus);
    effective_shields = static_cast<int16_t>(base->shields + shield_bonus);
    effective_hits = base->hits;
    effective_speed = static_cast<int16_t>(base->speed + speed_bonus);
    return;
  }
  // Only an ordinary weapon gains from experience and the square.
  effective_attack = UnitTypes[unit_type].attackKind == kOrdinaryAttack
                         ? static_cast<int16_t>(level * teamBase->attack / kLevelDivisor + attack_bonus + base->attack)
                         : base->attack;
  effective_shields = static_cast<int16_t>(level * teamBase->shields / kLevelDivisor + shield_bonus + base->shields);
  effective_hits = static_cast<int16_t>(level * teamBase->hits / kLevelDivisor + base->hits);
  effective_speed = static_cast<int16_t>(level * teamBase->speed / kLevelDivisor + speed_bonus + base->speed);
  if (GameFlow().PlayMode != kPlayModeRealTime) {
    speed = static_cast<uint8_t>(effective_speed);
  }
}

}  // namespace world
