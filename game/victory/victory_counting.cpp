// Counting units for the victory rules at a game's start, and keeping the counts and the teams'
// statistics through the unit events.
#include "game/victory/victory_counting.h"

#include "core/settings.h"
#include "game/victory/mission_events.h"
#include "game/victory/mission_goals.h"
#include "game/victory/mission_unit_rule.h"
#include "game/victory/scenario_goals.h"
#include "game/victory/victory_state.h"
#include "world/game_flow_services.h"
#include "world/game_flow_state.h"
#include "world/team_info.h"
#include "world/unit.h"
#include "world/unit_flags.h"
#include "world/unit_lists.h"
#include "world/unit_type_ids.h"

namespace game {
namespace {

// Keeps the per-team counters that the victory rules read. ResetVictoryStatistics clears the
// state, prepares the goals and counts the units in the world lists; from then on
// OnUnitEventForVictory adjusts the same counters by one unit at a time. Both paths branch on the
// kind of game: campaign missions go to their own rule, while other games use the counters for
// units, builders, mining stations and goal roles. Since counting only adds, the reset must come
// before it, and events must follow it.
constexpr uint32_t kNeverCounted = world::kExploding | world::kMissileUnit | world::kTreeCover;

bool IsTeam(int team) { return team >= 0 && team < world::kTeamCount; }

bool IsMobile(const world::UNITINFO& unit) { return (unit.flags & world::kMobileUnitFlags) != 0; }
bool IsArmedMobile(const world::UNITINFO& unit) {
  return unit.effective_attack > 0 && IsMobile(unit);
}
bool IsMiningStation(const world::UNITINFO& unit) {
  return unit.unit_type == world::kMiningStation || unit.unit_type == world::kMaterialHarvester;
}
// The two range tests include both ends and depend on the order of the type ids.
bool IsBuilder(const world::UNITINFO& unit) {
  const int type = unit.unit_type;
  return (type >= world::kShipyard && type <= world::kAirUnitsPlant) ||
         type == world::kConstructor ||
         (type >= world::kLightBreeder && type <= world::kSeaBreeder) ||
         type == world::kAlienConstructor;
}
bool IsFixedBuilding(const world::UNITINFO& unit) {
  return (unit.flags & (world::kStationary | world::kBuilding)) != 0;
}
bool HasStatus(const world::UNITINFO& unit, uint16_t bits) { return (unit.status & bits) != 0; }
// Stealthy units and submarines are not counted: they would keep a team in the game that its
// enemies cannot find. Their events leave the counters alone too, so that they cannot drift.
bool IsHidden(const world::UNITINFO& unit) {
  return HasStatus(unit, world::kStatusStealthy) || unit.unit_type == world::kSubmarine ||
         unit.unit_type == world::kAlienSubmarine;
}
// A builder that can still build: it has hits and stands on the map.
bool IsWorkingBuilder(const world::UNITINFO& unit) {
  return IsBuilder(unit) && unit.hits > 0 &&
         !HasStatus(unit, world::kStatusOffMap | world::kStatusFrozen);
}

bool IsCustomVictory() { return core::CurrentVictoryType == kVictoryCustom; }

// The range test is needed because the team may be that of an attacker, which no caller has
// checked. A negative amount takes a capture back.
void AddStatistic(int team, int entry, int amount) {
  if (team >= 0 && team < world::kTeamCount) {
    int16_t& value = world::teams[team].victoryStatistics[entry];
    value = static_cast<int16_t>(value + amount);
  }
}

void CountForVictoryType(world::UNITINFO& unit, VictoryCounters& counters) {
  VictoryState& victory = Victory();
  // The comparison relies on the order of the victory type values: every type from the first to
  // the last named here is counted in this way.
  if (core::CurrentVictoryType >= kVictoryKillMiningStations &&
      core::CurrentVictoryType <= kVictoryKillAllAnimals) {
    // Creatures are taken before the hidden test and counted as animals and units, with no further
    // class.
    if (world::IsCreatureType(unit.unit_type)) {
      ++victory.animalsLeft;
      ++counters.units;
      return;
    }
    if (IsHidden(unit)) {
      return;
    }
    const world::TeamInfo& team = world::teams[unit.team];
    const bool armedMobile =
        (unit.flags & world::kSelectable) != 0 && (unit.flags & world::kGroundCover) == 0 &&
        unit.team < world::kPlayerTeams && team.kind != world::kTeamNone &&
        unit.effective_attack > 0 &&
        !HasStatus(unit, world::kStatusOffMap | world::kStatusFrozen) && IsMobile(unit);
    // The chain puts a unit in one class at most, in this order, while the unit count below takes
    // it in any case. An armed mobile unit that can also build counts here as armed mobile.
    if (armedMobile) {
      ++counters.armedMobile;
    } else if (IsMiningStation(unit) && unit.hits > 0 && !HasStatus(unit, world::kStatusFrozen)) {
      ++counters.miningStations;
    } else if (IsWorkingBuilder(unit)) {
      ++counters.builders;
    }
    ++counters.units;
    return;
  }
  if (IsCustomVictory()) {
    const int role = GoalRoleIndex(unit.missionFlags);
    if (role >= 0) {
      // The must-be-disabled count holds the role's units that are not disabled.
      const bool disabled =
          unit.missionFlags == kRoleMustBeDisabled && HasStatus(unit, world::kStatusDisabled);
      // With three must-be-disabled units, one of them already disabled, current becomes 2 and
      // total 3.
      counters.goals[role].current += disabled ? 0 : 1;
      ++counters.goals[role].total;
      if (unit.team == world::GameFlow().CurrentTeam) {
        // Only the team's own must-be-killed units can lose it the game.
        if (unit.missionFlags == kRoleMustBeKilled) {
          victory.loseMask |= kRoleMustBeKilled;
        }
      } else if (unit.team < world::kPlayerTeams) {
        // Roles held by other player teams are what CurrentTeam can win by. Their must-stay-alive
        // units enter the totals but set no bit in the win mask.
        ++victory.othersTotals[role];
        if (unit.missionFlags != kRoleMustStayAlive) {
          victory.winMask |= unit.missionFlags;
        }
      }
    }
    // Units without a role are counted too.
    ++counters.units;
  }
}

// Kinds 2 and 8: a unit came into the game.
void CountAddedUnit(int team, world::UNITINFO& unit) {
  VictoryCounters& counters = Victory().teams[team];
  if (IsHidden(unit)) {
    return;
  }
  if (IsArmedMobile(unit)) {
    ++counters.armedMobile;
  }
  ++counters.units;
  if (IsBuilder(unit) && unit.hits > 0 && !HasStatus(unit, world::kStatusOffMap)) {
    ++counters.builders;
  }
  if (IsMiningStation(unit)) {
    ++counters.miningStations;
  }
  if (world::IsCreatureType(unit.unit_type)) {
    ++Victory().animalsLeft;
  }
}

// Kinds 1 and 7: a unit was destroyed or frozen.
void CountLostUnit(int team, world::UNITINFO& unit, world::UNITINFO* other) {
  VictoryCounters& counters = Victory().teams[team];
  // The goal books come before the hidden test, so the loss of a stealthy unit with a role still
  // counts against its goal.
  if (IsCustomVictory()) {
    const int role = GoalRoleIndex(unit.missionFlags);
    if (role >= 0) {
      --counters.goals[role].current;
    }
    if (unit.missionFlags == kRoleMustStayAlive) {
      // A latch, not a count: no event here clears it again, only the reset of all counters.
      counters.mustStayAliveLost = 1;
    }
  }
  if (IsHidden(unit)) {
    return;
  }
  if (IsArmedMobile(unit)) {
    --counters.armedMobile;
  }
  --counters.units;
  // Placed after the hidden test, so hidden units do not appear in the losses.
  AddStatistic(team,
               IsFixedBuilding(unit) ? world::kStatBuildingsLost : world::kStatMobileUnitsLost, 1);
  if (world::IsCreatureType(unit.unit_type)) {
    --Victory().animalsLeft;
    // The attacker may be absent or the unit itself, and a kill within the same team earns
    // nothing.
    if (other != nullptr && other->team != team) {
      AddStatistic(other->team, world::kStatAnimalsKilled, 1);
    }
  }
  if (IsMiningStation(unit)) {
    --counters.miningStations;
    AddStatistic(team, world::kStatMiningStationsLost, 1);
  }
  if (IsBuilder(unit)) {
    --counters.builders;
  }
}

// Kinds 3 and 4: the unit changed from `oldTeam` to its present team.
void CountTeamChange(int oldTeam, world::UNITINFO& unit, int kind) {
  // The unit already carries its new team, so the old one has to come from the event. If the new
  // team is out of range or the same, nothing moves.
  const int newTeam = unit.team;
  if (!IsTeam(newTeam) || newTeam == oldTeam) {
    return;
  }
  VictoryCounters& from = Victory().teams[oldTeam];
  VictoryCounters& to = Victory().teams[newTeam];
  // Capture alone trips this; a unit that is returned does not.
  if (kind == world::kEventUnitCaptured && unit.missionFlags == kRoleMustStayAlive) {
    from.mustStayAliveLost = 1;
    --from.goals[GoalRoleIndex(kRoleMustStayAlive)].current;
  }
  // A must-be-captured unit is no longer left with the team that lost it.
  if (unit.missionFlags == kRoleMustBeCaptured) {
    // Only current moves, total stays. If a team holding 2 of 2 loses one, it has 1 of 2 left and
    // the new owner's current rises by one.
    const int role = GoalRoleIndex(kRoleMustBeCaptured);
    --from.goals[role].current;
    ++to.goals[role].current;
  }
  const int captured =
      IsFixedBuilding(unit) ? world::kStatBuildingsCaptured : world::kStatMobileUnitsCaptured;
  // The two entries cancel out, so the statistic is a net figure: a team that takes two mobile
  // units and has one taken from it stands at 1.
  AddStatistic(newTeam, captured, 1);
  AddStatistic(oldTeam, captured, -1);
  if (IsMiningStation(unit)) {
    AddStatistic(newTeam, world::kStatMiningStationsCaptured, 1);
    AddStatistic(oldTeam, world::kStatMiningStationsCaptured, -1);
  }
  // Roles and statistics above include hidden units; the counters below leave them out, as the
  // first count did.
  if (IsHidden(unit)) {
    return;
  }
  if (IsArmedMobile(unit)) {
    --from.armedMobile;
    ++to.armedMobile;
  }
  --from.units;
  ++to.units;
  if (IsMiningStation(unit)) {
    --from.miningStations;
    ++to.miningStations;
  }
  if (IsWorkingBuilder(unit)) {
    --from.builders;
    ++to.builders;
  }
}

// Kinds 5 and 6: the must-be-disabled count holds the role's units that are not disabled.
void CountDisabling(int team, world::UNITINFO& unit, int kind) {
  if (!IsCustomVictory() || unit.missionFlags != kRoleMustBeDisabled) {
    return;
  }
  // Disabling lowers the count of units still to be disabled and enabling raises it, matching the
  // way the start count skips disabled ones.
  Victory().teams[team].goals[GoalRoleIndex(kRoleMustBeDisabled)].current +=
      kind == world::kEventUnitDisabled ? -1 : 1;
}

}  // namespace

void ResetVictoryStatus() {
  Victory().status = kVictoryUndecided;
  Victory().decisionTick = 0;
}

void ResetVictoryStatistics() {
  VictoryState& victory = Victory();
  // This also clears the present bytes and the must-stay-alive latches. The teams' statistics live
  // in world::teams and are not touched.
  victory.teams = {};
  victory.animalsLeft = 0;
  victory.othersTotals = {};
  victory.winMask = 0;
  victory.loseMask = 0;
  ResetVictoryStatus();
  if (IsCampaignGame()) {
    // The goals are set up before the units are counted, because counting a campaign unit already
    // passes it to the mission's rule.
    SetUpMissionGoals();
  } else if (core::GlobalSettings().GetSettingInt(core::SettingKey::game_file_type) ==
             kScenarioGame) {
    ClearGoalLists();
  }
  CountUnitsForVictory();
}

void CountUnitsForVictory() {
  for (core::SmartList* list :
       {&world::GroundCoverUnits, &world::MobileUnits, &world::StationaryUnits,
        &world::AirborneUnits, &world::ProjectileUnits}) {
    for (core::ListNode* node = list->Head(); node != nullptr; node = node->Next()) {
      CountUnitForVictory(*world::ListUnit(node));
    }
  }
}

void CountUnitForVictory(world::UNITINFO& unit) {
  if ((unit.flags & kNeverCounted) != 0 || !IsTeam(unit.team)) {
    return;
  }
  VictoryCounters& counters = Victory().teams[unit.team];
  // Set before any rule is asked, so a team is present even if none of its units count.
  counters.present = 1;
  if (IsCampaignGame()) {
    // True means the unit does not count, hence the negation. The call is needed for its side
    // effect as well: with `starting` set it fills the goal lists and start counters.
    if (!MissionUnitRule(unit, true)) {
      ++counters.units;
      if (unit.team != world::GameFlow().CurrentTeam) {
        // Each counted unit of another team overwrites this, so the last one in list order stays.
        Missions().lastEnemyTeam = unit.team;
      }
    }
    return;
  }
  CountForVictoryType(unit, counters);
}

void OnUnitEventForVictory(int team, world::UNITINFO& unit, world::UNITINFO* other, int kind) {
  // The event's team is tested rather than the unit's, because it is the index into the counters
  // below.
  if ((unit.flags & kNeverCounted) != 0 || !IsTeam(team)) {
    return;
  }
  if (IsCampaignGame()) {
    // Returns before the flag and the counters below are touched.
    OnCampaignUnitEvent(team, unit, other, kind);
    return;
  }
  if (IsScenarioWithGoals()) {
    // Does not replace the general books: the counters below are kept for these scenarios as well.
    OnScenarioUnitEvent(team, unit, other, kind);
  }
  Victory().flag = 1;
  // The kinds come in pairs that share a handler: thawing adds a unit back as building does, and
  // freezing takes it out as a loss does, statistics included.
  switch (kind) {
    case world::kEventUnitBuilt:
    case world::kEventUnitThawed:
      CountAddedUnit(team, unit);
      break;
    case world::kEventUnitLost:
    case world::kEventUnitFrozen:
      CountLostUnit(team, unit, other);
      break;
    case world::kEventUnitCaptured:
    case world::kEventUnitReturned:
      CountTeamChange(team, unit, kind);
      break;
    case world::kEventUnitDisabled:
    case world::kEventUnitEnabled:
      CountDisabling(team, unit, kind);
      break;
    default:
      break;  // entering and leaving a carrier only ask for an evaluation
  }
}

}  // namespace game
