// OnScenarioUnitEvent and EvaluateScenarioGoals.
#include "game/victory/scenario_goals.h"

#include "game/victory/mission_goals.h"
#include "game/victory/victory_state.h"
#include "world/ai_services.h"
#include "world/game_flow_services.h"
#include "world/game_flow_state.h"
#include "world/team_info.h"
#include "world/unit.h"
#include "world/unit_type_ids.h"

namespace game {
namespace {

// Turns unit events into a won, lost or unchanged status for scenarios with their own goals.
// OnScenarioUnitEvent sets the shared victory flag and, in scenario 8, keeps goal list B in step
// with boarding and leaving. EvaluateScenarioGoals uses the flag up and picks the rule by mission
// number; while the flag is clear it answers the stored status without counting anything.
constexpr int kCarryOffScenario = 8;
// The heavy weapons scenario 8 is about.
constexpr int kHeavyWeapons[] = {world::kLightningCannon, world::kStasisProjector,
                                 world::kConcordAssaultGun};
// The base buildings the other scenarios are about: depots, hangars, docks, the plants, research,
// mining and the aliens' equivalents.
constexpr int kBaseBuildingRanges[][2] = {{world::kDepot, world::kDock},
                                          {world::kShipyard, world::kResearchCenter},
                                          {world::kGoldMiningStation, world::kGoldMiningStation},
                                          {world::kMiningStation, world::kMiningStation},
                                          {world::kMaterialHarvester, world::kResearchStations}};

bool IsHeavyWeapon(int type) {
  for (int weapon : kHeavyWeapons) {
    if (weapon == type) {
      return true;
    }
  }
  return false;
}

int UnitCount(int team, int type) {
  return world::Services<world::AiServices>().UnitCount(team, type);
}

int BaseBuildings(int team) {
  int count = 0;
  for (const auto& range : kBaseBuildingRanges) {
    // Both ends of a range count, so a pair with equal ends names a single type. The ranges rest
    // on the order of the type ids: an id added between two ends would count as a base building.
    for (int type = range[0]; type <= range[1]; ++type) {
      count += UnitCount(team, type);
    }
  }
  return count;
}

// Success is tested before failure. With two of each weapon owned, one of them still ashore and a
// Sea Transport left, neither holds and the status stays as it was.
int32_t EvaluateCarryOff(int mine) {
  bool aboard = true;
  bool lost = UnitCount(mine, world::kSeaTransport) <= 0;
  for (int weapon : kHeavyWeapons) {
    aboard = aboard && CountTeamUnitsOfType(Missions().listB, mine, weapon) > 1;
    lost = lost || UnitCount(mine, weapon) < 2;
  }
  if (aboard) {
    return kVictorySuccess;
  }
  return lost ? kVictoryFailed : Victory().status;
}

int32_t EvaluateBaseBuildings(int mine) {
  int others = 0;
  for (int team = 0; team < world::kPlayerTeams; ++team) {
    if (team != mine) {
      others += BaseBuildings(team);
    }
  }
  // This test comes first, so when no team has a base building left the result is a success.
  if (others <= 0) {
    return kVictorySuccess;
  }
  return BaseBuildings(mine) <= 0 ? kVictoryFailed : Victory().status;
}

}  // namespace

void OnScenarioUnitEvent(int /*team*/, world::UNITINFO& unit, world::UNITINFO* /*other*/,
                         int kind) {
  if (MissionNumber() != kCarryOffScenario) {
    if (kind == world::kEventUnitLost || kind == world::kEventUnitCaptured ||
        kind == world::kEventUnitReturned) {
      Victory().flag = 1;
    }
    return;
  }
  // The unit's present team decides here, not the team passed with the event.
  if (unit.team != world::GameFlow().CurrentTeam) {
    return;
  }
  const int type = unit.unit_type;
  if (kind == world::kEventUnitLost && (type == world::kSeaTransport || IsHeavyWeapon(type))) {
    Victory().flag = 1;
  } else if (kind == world::kEventUnitEnteredCarrier && IsHeavyWeapon(type)) {
    // A unit gets one node at most, since the goal needs two different units of each weapon.
    if (Missions().listB.FindNode(&unit) == nullptr) {
      Missions().listB.PushBack(&unit);
    }
    Victory().flag = 1;
  } else if (kind == world::kEventUnitLeftCarrier && IsHeavyWeapon(type)) {
    Missions().listB.Remove(&unit);
    Victory().flag = 1;
  }
}

int32_t EvaluateScenarioGoals(int32_t /*turn*/) {
  VictoryState& victory = Victory();
  if (victory.flag == 0) {
    return victory.status;
  }
  // Cleared before the evaluation, so the next one waits for a new event.
  victory.flag = 0;
  const int mine = world::GameFlow().CurrentTeam;
  victory.status =
      MissionNumber() == kCarryOffScenario ? EvaluateCarryOff(mine) : EvaluateBaseBuildings(mine);
  return victory.status;
}

}  // namespace game
