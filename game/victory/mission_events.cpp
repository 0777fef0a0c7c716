// OnCampaignUnitEvent: a campaign mission's units counted by its rule, its built and left
// counters, and the goal lists that builds and captures fill.
#include "game/victory/mission_events.h"

#include "game/victory/mission_goals.h"
#include "game/victory/mission_unit_rule.h"
#include "game/victory/victory_state.h"
#include "world/game_flow_services.h"
#include "world/game_flow_state.h"
#include "world/unit.h"
#include "world/unit_flags.h"
#include "world/unit_type_ids.h"

namespace game {
namespace {

// Keeps a campaign mission's counts and goal lists in step with what happens to its units.
// OnCampaignUnitEvent picks a handler by the event's kind; the handlers change the team's unit
// count and the flag in Victory(), and the mission's counters and lists in Missions(). Counts
// turns the answer of MissionUnitRule round, since that function answers true for a unit to leave
// out, and passes false so that asking never fills a goal list.
bool Counts(world::UNITINFO& unit) { return !MissionUnitRule(unit, false); }

// Kinds 1 and 7 end here: a unit that counted is gone.
void CountOut(int team, world::UNITINFO& unit) {
  // The flag goes up even for a unit the rule leaves out, because a goal may still hang on it: in
  // mission 34 a lost fixed building of CurrentTeam changes buildingsLeft but not the unit count.
  Victory().flag = 1;
  if (Counts(unit)) {
    --Victory().teams[team].units;
  }
}

// Kinds 2 and 8 end here.
void CountIn(int team, world::UNITINFO& unit) {
  Victory().flag = 1;
  if (Counts(unit)) {
    ++Victory().teams[team].units;
  }
}

void OnDestroyed(world::UNITINFO& unit, bool own) {
  MissionGoals& goals = Missions();
  // Only a loss comes here, so a frozen building leaves this counter as it was.
  if (goals.number == 34 && own && (unit.flags & world::kBuilding) != 0) {
    --goals.buildingsLeft;
  }
  if (goals.number == 37 && (unit.flags & world::kMobileSeaUnit) != 0) {
    --goals.seaUnitsLeft;
  }
}

void OnBuilt(world::UNITINFO& unit, bool own) {
  MissionGoals& goals = Missions();
  if (!own) {
    return;
  }
  const int type = unit.unit_type;
  switch (goals.number) {
    case 23:
      // A turret listed at the start, or announced twice, must not join again, or
      // CountUnitsInGoalArea would count it twice.
      if ((type == world::kMissileTurret || type == world::kAntiAircraftTurret) &&
          goals.listB.FindNode(&unit) == nullptr) {
        AddToGoalListB(unit);
      }
      break;
    case 35:
      // A unit with both flags would count as a land unit only.
      if ((unit.flags & world::kMobileLandUnit) != 0) {
        ++goals.landUnitsBuilt;
      } else if ((unit.flags & world::kMobileAirUnit) != 0) {
        ++goals.airUnitsBuilt;
      }
      break;
    case 36:
      if (type == world::kResearchCenter) {
        // A later Research Center overwrites the turn, so the field holds the latest one.
        goals.researchCenterTurn = world::GameFlow().TurnNumber;
      }
      break;
    case 41:
      if (type == world::kPsiSpawn) {
        ++goals.landUnitsBuilt;
      }
      break;
    case 27:
    case 49:
      if ((unit.flags & (world::kBuilding | world::kStandalone)) != 0 &&
          goals.listB.FindNode(&unit) == nullptr) {
        AddToGoalListB(unit);
      }
      break;
    default:
      break;
  }
}

// In missions 38 and 48 the units taken from the other teams are tracked.
void OnCaptured(int team, world::UNITINFO& unit) {
  const int mission = Missions().number;
  // The unit must still carry its old team here, so the event has to come before the unit changes
  // hands.
  if ((mission == 38 || mission == 48) && unit.team != world::GameFlow().CurrentTeam) {
    Missions().listD.PushBack(&unit);
    Victory().flag = 1;
    --Victory().teams[team].units;
  }
}

}  // namespace

void OnCampaignUnitEvent(int team, world::UNITINFO& unit, world::UNITINFO* /*other*/, int kind) {
  const bool own = unit.team == world::GameFlow().CurrentTeam;
  switch (kind) {
    case world::kEventUnitLost:
      OnDestroyed(unit, own);
      CountOut(team, unit);
      break;
    case world::kEventUnitFrozen:
      CountOut(team, unit);
      break;
    case world::kEventUnitBuilt:
      OnBuilt(unit, own);
      CountIn(team, unit);
      break;
    case world::kEventUnitThawed:
      CountIn(team, unit);
      break;
    case world::kEventUnitCaptured:
      OnCaptured(team, unit);
      break;
    case world::kEventUnitDisabled:
      // No count changes: IsAnyUnitDisabled reads the state from the unit itself, so the flag is
      // all that is needed.
      if (!own) {
        Victory().flag = 1;
      }
      break;
    default:
      break;
  }
}

}  // namespace game
