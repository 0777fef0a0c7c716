// A unit's experience, its effective values and the bonuses of its square.
#include <algorithm>
#include <cmath>
#include <cstdio>

#include "world/game_flow_state.h"
#include "world/player_map_grids.h"
#include "world/point.h"
#include "world/screen_services.h"
#include "world/screen_state.h"
#include "world/team_unit_values.h"
#include "world/unit.h"
#include "world/unit_values.h"

namespace world {
namespace {

constexpr int kLevelDivisor = 10;
// Second type word: the type gains experience (the armed alien and Concord units).
constexpr uint32_t kTypeGainsExperience = 0x1;
// Second type word: the type takes the command-coverage bonus.
constexpr uint32_t kTypeCommandBonus = 0x4;
constexpr int kDisabledOffense = 10;
constexpr int kMaxSpawnBonus = 5;
constexpr int kCommandAttackBonus = 5;
constexpr int kCommandShieldBonus = 20;
constexpr int kCommandSpeedBonus = 2;
// Messages are cut to this many characters.
constexpr size_t kMessageLength = 80;

int32_t IntegerSquareRoot(int64_t value) {
  return value > 0 ? static_cast<int32_t>(std::sqrt(static_cast<double>(value))) : 0;
}

// What a unit brings to a fight: offense (its shots over a turn times its attack) times defense
// (armor, hits and shields), square-rooted and weighted by its experience multiplier.
int64_t CombatScore(const UNITINFO& unit, const UnitValues& values, bool disabledCountsAsHarmless) {
  const int64_t offense =
      disabledCountsAsHarmless && (unit.status & kStatusDisabled) != 0
          ? kDisabledOffense
          : (values.rounds * values.range / 4 + values.rounds) * int64_t{unit.effective_attack} +
                kDisabledOffense;
  const int64_t defense =
      values.armor * int64_t{6} + unit.effective_hits * int64_t{2} + unit.effective_shields;
  return IntegerSquareRoot(std::max<int64_t>(offense * defense, 0)) *
         int64_t{values.experience_multiplier};
}

int16_t Saturate16(int64_t value) {
  return static_cast<int16_t>(std::clamp<int64_t>(value, INT16_MIN, INT16_MAX));
}

}  // namespace

int16_t UNITINFO::GetExperienceLevel() const {
  if (experience <= 0) {
    return 0;
  }
  return static_cast<int16_t>(IntegerSquareRoot(experience) / kLevelDivisor);
}

int UNITINFO::GetTrainingLevel() const {
  return std::max(0, IntegerSquareRoot(int64_t{10} * training) - 2);
}

void UNITINFO::ApplyExperienceBonus(int16_t level) {
  const UnitValues* base = BaseValues();
  if (base == nullptr) {
    return;
  }
  const UnitValues* teamBase = IsUnitTeam(team) ? teamUnitValues[team].Base(unit_type) : nullptr;
  // Upgraded values near the 16-bit limit plus bonuses would wrap: the sums saturate. Only a unit
  // without any experience takes the plain values and keeps its movement points; below level 1
  // the shares are 0, but the points are refilled all the same.
  if (experience == 0 || teamBase == nullptr) {
    effective_attack = Saturate16(base->attack + attack_bonus);
    effective_shields = Saturate16(base->shields + shield_bonus);
    effective_hits = base->hits;
    effective_speed = Saturate16(base->speed + speed_bonus);
    return;
  }
  // Only an ordinary weapon gains from experience and the square.
  effective_attack = TypeAttackKind(unit_type) == kAttackOrdinary
                         ? Saturate16(level * teamBase->attack / kLevelDivisor + attack_bonus + base->attack)
                         : base->attack;
  effective_shields = Saturate16(level * teamBase->shields / kLevelDivisor + shield_bonus + base->shields);
  effective_hits = Saturate16(level * teamBase->hits / kLevelDivisor + base->hits);
  effective_speed = Saturate16(level * teamBase->speed / kLevelDivisor + speed_bonus + base->speed);
  if (GameFlow().PlayMode != kPlayModeRealTime) {
    speed = static_cast<uint8_t>(std::clamp<int>(effective_speed, 0, UINT8_MAX));
  }
}

void UNITINFO::GainExperience(UNITINFO& victim) {
  const UnitValues* own = BaseValues();
  const UnitValues* victimValues = victim.BaseValues();
  if ((type_flags2 & kTypeGainsExperience) == 0 || own == nullptr || victimValues == nullptr) {
    return;
  }
  const int64_t ownScore = CombatScore(*this, *own, false);
  // A unit without defense or multiplier scores 0 and cannot be credited by the ratio.
  if (ownScore <= 0) {
    return;
  }
  const int64_t gain = CombatScore(victim, *victimValues, true) * 100 / ownScore;
  const int16_t oldLevel = GetExperienceLevel();
  // Experience stops at the largest 16-bit value.
  experience = static_cast<int16_t>(std::min<int64_t>(experience + gain, INT16_MAX));
  const int16_t level = GetExperienceLevel();
  if (level <= oldLevel) {
    return;
  }
  const int16_t oldHits = effective_hits;
  ApplyExperienceBonus(level);
  hits = static_cast<uint8_t>(std::clamp(hits + effective_hits - oldHits, 0, UINT8_MAX));
  UpdateThreatMaps();
  ScreenState& screen = GameScreenState();
  if (team == screen.ViewingTeam) {
    char text[kMessageLength + 1];
    std::snprintf(text, sizeof(text), "%s at [%i,%i] has increased in experience.",
                  UnitTypeName(unit_type), grid_x + 1, grid_y + 1);
    Services<ScreenServices>().AddMessageLogEntry(text, 0, this, PackSquare(grid_x, grid_y));
  }
  if (IsSelected(*this)) {
    screen.deferredEvents.SelectUnit(this);
  }
}

void UNITINFO::UpdateSquareBonuses() {
  int attack = 0;
  int shield = 0;
  int movement = 0;
  const bool onMap = (status & kStatusOffMap) == 0 && grid_x >= 0 && grid_y >= 0;
  if (onMap && team < kPlayerTeams) {
    const PlayerMapGrids& grids = playerMapGrids[team];
    if (unit_type == kSpawn) {
      const int spawns = std::clamp(grids.spawn.At(grid_x, grid_y) - 1, 0, kMaxSpawnBonus);
      attack = spawns;
      shield = 4 * spawns;
      movement = spawns / 2;
    }
    if ((type_flags2 & kTypeCommandBonus) != 0 && grids.command.At(grid_x, grid_y) != 0) {
      if (effective_attack > 0 && TypeAttackKind(unit_type) == kAttackOrdinary) {
        attack += kCommandAttackBonus;
      }
      shield += kCommandShieldBonus;
      if (effective_speed > 0) {
        movement += kCommandSpeedBonus;
      }
    }
  }
  if (attack != attack_bonus || shield != shield_bonus || movement != speed_bonus) {
    effective_attack = Saturate16(effective_attack + attack - attack_bonus);
    effective_shields = Saturate16(effective_shields + shield - shield_bonus);
    effective_speed = Saturate16(effective_speed + movement - speed_bonus);
    attack_bonus = static_cast<int16_t>(attack);
    shield_bonus = static_cast<int16_t>(shield);
    speed_bonus = static_cast<int16_t>(movement);
    shield_strength = std::min(shield_strength, effective_shields);
    UpdateThreatMaps();
    ScreenState& screen = GameScreenState();
    if (IsSelected(*this)) {
      screen.deferredEvents.SelectUnit(this);
    }
  }
  status = static_cast<uint16_t>(status & ~kStatusRefresh);
}

}  // namespace world
