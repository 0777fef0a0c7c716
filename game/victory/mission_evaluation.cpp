// EvaluateMissionGoals and the missions' goal rules as a table keyed by mission.
#include "game/victory/mission_evaluation.h"

#include "game/victory/mission_goals.h"
#include "game/victory/victory_state.h"
#include "platform/debug_output.h"
#include "world/game_flow_state.h"
#include "world/unit.h"
#include "world/unit_lists.h"
#include "world/unit_type_ids.h"

namespace game {
namespace {

// Decides whether the current mission is won, lost or still open, and keeps the answer in
// Victory().status. EvaluateMissionGoals first checks whether an evaluation is due, then looks for
// a team without units, and hands what it found to the mission's rule from kMissionGoalRules.
// Rules read the goal lists and counters in Goals() and return either a new status or kNoChange,
// which leaves the stored one standing. Losing all of CurrentTeam's units fails the mission before
// its rule is asked.
constexpr int32_t kNoChange = 0;
constexpr int kNoTeam = -1;

// What a goal rule goes by.
struct GoalContext {
  int32_t turn;  // T: the game turn + 1
  int wipedOut;  // a present team other than CurrentTeam without units, or kNoTeam
  int mine;      // CurrentTeam
};

using GoalRule = int32_t (*)(const GoalContext&);

MissionGoals& Goals() { return Missions(); }

// Whether the head of a goal list has been destroyed. A list the mission data left empty has no
// head to test: that decides nothing, and is logged once a game.
bool HeadIsLost(const core::SmartList& list, bool* decides) {
  // Callers must look at `decides` before granting success: for an empty list the return value is
  // false, the same as for a head that still has hits.
  const world::UNITINFO* head = GoalListHead(list);
  if (head == nullptr) {
    if (!Goals().missingHeadLogged) {
      Goals().missingHeadLogged = true;
      platform::DebugPrintf("Mission %d: its goal list holds no unit.\n", Goals().number);
    }
    *decides = false;
    return false;
  }
  *decides = true;
  return head->hits == 0;
}

// Every unit of the team with hits in the list is in its goal area, and there is one.
bool AllInArea(const core::SmartList& list, int team) {
  return CountUnitsInGoalArea(list, team, true, 0) > 0;
}

// Missions 31 and 32: 12 Infantry and 2 Air Transports, landed or in flight.
bool HasAirborneTroops(int team) {
  const int transports = CountTeamUnitsOfType(world::AirborneUnits, team, world::kAirTransport) +
                         CountTeamUnitsOfType(world::MobileUnits, team, world::kAirTransport);
  return CountTeamUnitsOfType(world::MobileUnits, team, world::kInfantry) >= 12 && transports >= 2;
}

bool OtherTeamPresent(int mine) {
  for (int team = 0; team < world::kPlayerTeams; ++team) {
    if (team != mine && Victory().teams[team].present != 0) {
      return true;
    }
  }
  return false;
}

// Missions 43 and 49: the team wiped out drops out; the mission stays open while another team is
// left.
int32_t DropWipedOut(const GoalContext& c, int32_t result) {
  if (c.wipedOut == kNoTeam) {
    return result;
  }
  // Clearing `present` makes later scans pass over this team, so its loss is handled once and the
  // next team wiped out can be found. With teams 1 and 2 against team 0, losing team 1 gives
  // undecided, and losing team 2 then gives `result`.
  Victory().teams[c.wipedOut].present = 0;
  return OtherTeamPresent(c.mine) ? kVictoryUndecided : result;
}

// An unmet goal is no failure; the status stays as it was.
int32_t SuccessWhen(bool met) { return met ? kVictorySuccess : kNoChange; }

int32_t WinWhenWipedOut(const GoalContext& c) { return SuccessWhen(c.wipedOut != kNoTeam); }
// With this rule the status can change only through the loss of CurrentTeam's own units.
int32_t NeverDecided(const GoalContext&) { return kNoChange; }

int32_t Mission12(const GoalContext& c) {
  // The turn here is already one ahead, so the first call that gets past this test is
  // EvaluateMissionGoals(29). From then on one missing building type fails the mission.
  if (c.turn < 30) {
    return kNoChange;
  }
  for (int type : {world::kRadarStation, world::kDepot, world::kHangar, world::kLightUnitsPlant,
                   world::kHeavyUnitsPlant, world::kMiningStation}) {
    if (CountTeamUnitsOfType(world::StationaryUnits, c.mine, type) == 0) {
      return kVictoryFailed;
    }
  }
  return kVictorySuccess;
}

int32_t Mission14(const GoalContext& c) { return SuccessWhen(c.wipedOut == 1); }

int32_t Mission15(const GoalContext& c) {
  // Success is tested before the deadline, so a goal met on turn 15 or later still wins if this
  // evaluation sees it.
  if (AreAllSeenByCurrentTeam(Goals().listA) &&
      CountUnitsInGoalArea(Goals().listB, c.mine, false, 0) > 0) {
    return kVictorySuccess;
  }
  return c.turn >= 15 ? kVictoryFailed : kNoChange;
}

int32_t Mission17(const GoalContext&) {
  bool decides = false;
  if (HeadIsLost(Goals().listA, &decides)) {
    return kVictoryFailed;
  }
  // `decides` keeps an empty listA from counting as a goal met.
  return SuccessWhen(decides && AreAllSeenByCurrentTeam(Goals().listA) &&
                     IsAnyUnitDisabled(Goals().listC, false));
}

int32_t Mission18(const GoalContext& c) {
  bool decides = false;
  if (HeadIsLost(Goals().listC, &decides)) {
    return kVictoryFailed;
  }
  return SuccessWhen(decides && IsAnyUnitDisabled(Goals().listC, false) && c.wipedOut != kNoTeam);
}

int32_t Mission19(const GoalContext& c) {
  if (CountUnitsInGoalArea(Goals().listB, c.mine, false, 120) > 0) {
    return kVictorySuccess;
  }
  return c.turn >= 25 ? kVictoryFailed : kNoChange;
}

int32_t Mission21(const GoalContext& c) {
  bool decides = false;
  if (HeadIsLost(Goals().listB, &decides)) {
    return kVictoryFailed;
  }
  return SuccessWhen(decides && AllInArea(Goals().listB, c.mine));
}

int32_t Mission23(const GoalContext& c) {
  const core::SmartList& b = Goals().listB;
  // The turrets are counted within listB, not among all the team's units: four of each type must
  // be there, besides the area test on the list.
  if (CountTeamUnitsOfType(b, c.mine, world::kAntiAircraftTurret) >= 4 &&
      CountTeamUnitsOfType(b, c.mine, world::kMissileTurret) >= 4 && AllInArea(b, c.mine)) {
    return kVictorySuccess;
  }
  return c.turn >= 25 ? kVictoryFailed : kNoChange;
}

int32_t Mission25(const GoalContext& c) {
  // The deadline comes first here: from turn 15 on, wiping out a team no longer wins.
  return c.turn >= 15 ? kVictoryFailed : WinWhenWipedOut(c);
}

int32_t Mission27(const GoalContext& c) {
  return SuccessWhen(CountUnitsInGoalArea(Goals().listB, c.mine, false, 300) > 0);
}

int32_t Mission28(const GoalContext& c) {
  // With fewer than 8 units left the goal below is out of reach, so the mission fails at once.
  if (Victory().teams[c.mine].units < 8) {
    return kVictoryFailed;
  }
  return SuccessWhen(CountUnitsInGoalArea(Goals().listB, c.mine, false, 0) >= 8);
}

int32_t Mission31(const GoalContext& c) {
  // The troops are required at every evaluation, not only at the end: losing one too many fails
  // the mission even if a team is wiped out.
  return HasAirborneTroops(c.mine) ? WinWhenWipedOut(c) : kVictoryFailed;
}

int32_t Mission32(const GoalContext& c) {
  if (!HasAirborneTroops(c.mine)) {
    return kVictoryFailed;
  }
  return SuccessWhen(c.wipedOut != kNoTeam && AllInArea(Goals().listB, c.mine));
}

int32_t Mission34(const GoalContext& c) {
  // The limit is rounded down: of 12 buildings at the start, 12 * 80 / 100 gives 9, so 9 left is
  // enough and 8 fails.
  if (Goals().buildingsLeft < Goals().buildingsAtStart * 80 / 100) {
    return kVictoryFailed;
  }
  return WinWhenWipedOut(c);
}

int32_t Mission35(const GoalContext&) {
  return SuccessWhen(Goals().landUnitsBuilt >= 15 && Goals().airUnitsBuilt >= 10);
}

int32_t Mission36(const GoalContext& c) {
  // With researchCenterTurn at 10, the goal is met from turn 25, which is the call with `turn` 24.
  return SuccessWhen(c.turn >= Goals().researchCenterTurn + 15);
}

int32_t Mission37(const GoalContext& c) {
  int32_t result = SuccessWhen(Goals().seaUnitsLeft < Goals().seaUnitsAtStart * 80 / 100 &&
                               c.wipedOut != kNoTeam);
  // Tested last so that lastEnemyTeam's units in the area turn even a success into a failure.
  if (AllInArea(Goals().listB, Goals().lastEnemyTeam)) {
    result = kVictoryFailed;
  }
  return result;
}

int32_t Mission38(const GoalContext& c) {
  return SuccessWhen(c.wipedOut != kNoTeam &&
                     ListHasUnitOfType(Goals().listD, world::kCommandUnit));
}

int32_t Mission41(const GoalContext&) { return SuccessWhen(Goals().landUnitsBuilt >= 30); }

int32_t Mission43(const GoalContext& c) {
  // Without this test DropWipedOut would hand back success while no team is wiped out.
  return c.wipedOut == kNoTeam ? kNoChange : DropWipedOut(c, kVictorySuccess);
}

int32_t Mission47(const GoalContext& c) {
  // The enemy's arrival in the area outweighs a team wiped out in the same evaluation.
  return AllInArea(Goals().listB, Goals().lastEnemyTeam) ? kVictoryFailed : WinWhenWipedOut(c);
}

int32_t Mission48(const GoalContext& c) {
  return SuccessWhen(c.wipedOut != kNoTeam && Goals().listD.count > 0);
}

int32_t Mission49(const GoalContext& c) {
  // The area goal can win with no team wiped out, but if one drops out in this evaluation while
  // another remains, the undecided result replaces that success.
  return DropWipedOut(c, SuccessWhen(CountUnitsInGoalArea(Goals().listB, c.mine, false, 600) > 0));
}

struct MissionGoalRow {
  int mission;
  GoalRule rule;
};

// A mission without a row gets no rule. A new one also belongs in kAlwaysEvaluated if its goal can
// come true without victory.flag being set.
constexpr MissionGoalRow kMissionGoalRules[] = {
    {11, WinWhenWipedOut}, {12, Mission12},       {13, WinWhenWipedOut}, {14, Mission14},
    {15, Mission15},       {16, WinWhenWipedOut}, {17, Mission17},       {18, Mission18},
    {19, Mission19},       {20, NeverDecided},    {21, Mission21},       {22, WinWhenWipedOut},
    {23, Mission23},       {24, WinWhenWipedOut}, {25, Mission25},       {26, WinWhenWipedOut},
    {27, Mission27},       {28, Mission28},       {29, WinWhenWipedOut}, {30, NeverDecided},
    {31, Mission31},       {32, Mission32},       {33, WinWhenWipedOut}, {34, Mission34},
    {35, Mission35},       {36, Mission36},       {37, Mission37},       {38, Mission38},
    {39, WinWhenWipedOut}, {40, NeverDecided},    {41, Mission41},       {42, WinWhenWipedOut},
    {43, Mission43},       {44, WinWhenWipedOut}, {45, WinWhenWipedOut}, {46, WinWhenWipedOut},
    {47, Mission47},       {48, Mission48},       {49, Mission49},
};

// The missions whose goals depend on the turn or on places: evaluated after every turn.
constexpr int kAlwaysEvaluated[] = {15, 19, 28, 32, 36, 37, 49};

GoalRule RuleOf(int mission) {
  for (const MissionGoalRow& row : kMissionGoalRules) {
    if (row.mission == mission) {
      return row.rule;
    }
  }
  return nullptr;
}

bool IsAlwaysEvaluated(int mission) {
  for (int number : kAlwaysEvaluated) {
    if (number == mission) {
      return true;
    }
  }
  return false;
}

}  // namespace

int32_t EvaluateMissionGoals(int32_t turn) {
  VictoryState& victory = Victory();
  const int mission = MissionNumber();
  // The flag asks for one evaluation and is used up below; without it, missions outside
  // kAlwaysEvaluated keep their last status.
  if (victory.flag == 0 && !IsAlwaysEvaluated(mission)) {
    return victory.status;
  }
  victory.flag = 0;
  GoalContext context{turn + 1, kNoTeam, world::GameFlow().CurrentTeam};
  for (int team = 0; team < world::kPlayerTeams; ++team) {
    const VictoryCounters& counters = victory.teams[team];
    // The scan ends at the first present team without units, so `wipedOut` names the
    // lowest-numbered one.
    if (counters.present != 0 && counters.units <= 0) {
      if (team == context.mine) {
        victory.status = kVictoryFailed;
        return victory.status;
      }
      context.wipedOut = team;
      break;
    }
  }
  if (const GoalRule rule = RuleOf(mission)) {
    const int32_t result = rule(context);
    if (result != kNoChange) {
      victory.status = result;
    }
  }
  return victory.status;
}

}  // namespace game
