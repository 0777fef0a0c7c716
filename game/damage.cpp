// The damage of one hit.
#include "game/damage.h"

#include <algorithm>
#include <array>
#include <cstdint>

#include "world/team_info.h"
#include "world/team_unit_values.h"
#include "world/unit.h"
#include "world/unit_orders.h"
#include "world/unit_values.h"
#include "world/unit_type_ids.h"

namespace game {
namespace {

// Percent of the roll left at 0 to 5 or more squares from the shot's centre.
constexpr std::array<int, 6> kFalloffPercent = {100, 80, 75, 67, 50, 0};

constexpr int kGroundAttackPlane = 60;
// Damage is counted in fiftieths: a roll of 50 against an attack of 1 is one point.
constexpr int kRollScale = 50;
// An agent's chance: 640 plus 96 a training level, shared over the target's build turns.
constexpr int kAgentBaseChance = 640;
constexpr int kAgentChancePerLevel = 96;
constexpr int kStealShare = 4;
constexpr int kMostAgentChance = 90;

}  // namespace

int16_t ComputeDamage(const world::UNITINFO& attacker, const world::UNITINFO& target, int distance,
                      int roll) {
  if (distance > 0) {
    roll = roll *
           kFalloffPercent[std::min<size_t>(static_cast<size_t>(distance),
                                            kFalloffPercent.size() - 1)] /
           100;
  }
  if (world::IsSubmarineType(target.unit_type) &&
      (attacker.unit_type == kGroundAttackPlane ||
       attacker.unit_type == world::kAlienGroundAttackPlane)) {
    roll >>= 1;
  }
  // 32-bit products: an attack of 255 rolled at 150 would overflow 16 bits and turn negative.
  int32_t dealt = static_cast<int32_t>(attacker.effective_attack) * roll;
  const int32_t absorbed = static_cast<int32_t>(target.shield_strength) * kRollScale;
  if (dealt > absorbed) {
    dealt = absorbed +
            std::max(kRollScale, dealt - absorbed - static_cast<int32_t>(target.armor) * roll);
  }
  return static_cast<int16_t>(std::clamp<int32_t>(dealt / kRollScale, 0, INT16_MAX));
}

int ComputeStealDisableChance(const world::UNITINFO& agent, const world::UNITINFO& target, int32_t order) {
  const world::UnitValues* values =
      world::IsUnitTeam(target.team) ? world::teamUnitValues[target.team].Current(target.unit_type) : nullptr;
  const int turns = std::max(values != nullptr ? int{values->turns} : 0, 1);
  int chance = (agent.GetTrainingLevel() * kAgentChancePerLevel + kAgentBaseChance) / turns;
  if (order == world::kOrderAutoAttackMode4) {
    chance /= kStealShare;
  }
  return std::min(chance, kMostAgentChance);
}

}  // namespace game
