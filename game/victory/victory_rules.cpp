// EvaluateVictory and UpdateCustomGoalTotals.
#include "game/victory/victory_rules.h"

#include "core/settings.h"
#include "game/victory/mission_evaluation.h"
#include "game/victory/mission_goals.h"
#include "game/victory/scenario_goals.h"
#include "game/victory/victory_state.h"
#include "world/game_flow_state.h"

namespace game {
namespace {

// Decides whether CurrentTeam has won or lost by comparing its counters with those of the other
// player teams, and keeps the outcome in the shared Victory() record. Campaign missions and
// scenarios with goals go to their own evaluators; other games run one rule by victory type, and
// only while the record's flag is set. A rule answers 0 for no decision, which leaves the stored
// status alone. The custom rule also reads othersTotals and the two masks, which
// UpdateCustomGoalTotals fills for the team that is current at that moment.
constexpr int kKilled = GoalRoleIndex(kRoleMustBeKilled);
constexpr int kAlive = GoalRoleIndex(kRoleMustStayAlive);
constexpr int kCaptured = GoalRoleIndex(kRoleMustBeCaptured);
constexpr int kDisabled = GoalRoleIndex(kRoleMustBeDisabled);

// The teams other than CurrentTeam that play: 0 to 5.
template <typename Test>
bool AnyOtherTeam(Test test) {
  const int mine = world::GameFlow().CurrentTeam;
  for (int team = 0; team < world::kPlayerTeams; ++team) {
    // The first team that passes ends the walk, so a test that has to see every team, as in
    // OthersSum, must return false.
    if (team != mine && test(Victory().teams[team])) {
      return true;
    }
  }
  return false;
}

// Every other team is out of the counted units (a count at or below 0 is none).
template <typename Counter>
bool OthersHaveNone(Counter counter) {
  return !AnyOtherTeam([&](const VictoryCounters& c) { return counter(c) > 0; });
}

int32_t OthersSum(int role) {
  int32_t sum = 0;
  AnyOtherTeam([&](const VictoryCounters& c) {
    sum += c.goals[role].current;
    return false;
  });
  return sum;
}

// The goal role is met: there were such units and none is left.
bool Met(const GoalCount& goal) { return goal.total > 0 && goal.current <= 0; }
bool OthersMet(int role) {
  // The total keeps a role that nobody had from counting as met: with total 0 the counts are 0 as
  // well, and the second test alone would pass.
  return Victory().othersTotals[role] > 0 &&
         OthersHaveNone([role](const VictoryCounters& c) { return c.goals[role].current; });
}

int32_t KillMiningStations(const VictoryCounters& mine) {
  // The own loss is tested first, so when both sides have run out of stations CurrentTeam loses.
  if (mine.miningStations <= 0) {
    return kVictoryFailed;
  }
  return OthersHaveNone([](const VictoryCounters& c) { return c.miningStations; }) ? kVictorySuccess
                                                                                   : 0;
}

int32_t KillAllUnits(const VictoryCounters& mine) {
  if (mine.armedMobile <= 0 && (mine.builders <= 0 || mine.miningStations <= 0)) {
    return kVictoryFailed;
  }
  const bool othersUnarmed = OthersHaveNone([](const VictoryCounters& c) { return c.armedMobile; });
  // Builders and stations must belong to the same team: one team with only builders and another
  // with only stations make no base.
  const bool otherBase =
      AnyOtherTeam([](const VictoryCounters& c) { return c.builders > 0 && c.miningStations > 0; });
  return othersUnarmed && !otherBase ? kVictorySuccess : 0;
}

int32_t CustomConditions(const VictoryCounters& mine) {
  const VictoryState& victory = Victory();
  // One lost unit is enough, for example total 3 and current 2, and this loss comes before any win
  // below.
  if (mine.mustStayAliveLost != 0 || mine.goals[kAlive].total > mine.goals[kAlive].current) {
    return kVictoryFailed;
  }
  const bool othersLostOne = victory.othersTotals[kAlive] > OthersSum(kAlive);
  // A team that still has all its must-stay-alive units blocks this win; teams that never had such
  // units do not.
  const bool otherKeepsAll = AnyOtherTeam([](const VictoryCounters& c) {
    return c.goals[kAlive].total > 0 && c.goals[kAlive].current >= c.goals[kAlive].total;
  });
  if (othersLostOne && !otherKeepsAll) {
    return kVictorySuccess;
  }
  int32_t loseBits = 0;
  loseBits |= Met(mine.goals[kKilled]) ? kRoleMustBeKilled : 0;
  loseBits |= Met(mine.goals[kDisabled]) ? kRoleMustBeDisabled : 0;
  int32_t winBits = 0;
  winBits |= OthersMet(kKilled) ? kRoleMustBeKilled : 0;
  winBits |= OthersMet(kCaptured) ? kRoleMustBeCaptured : 0;
  winBits |= OthersMet(kDisabled) ? kRoleMustBeDisabled : 0;
  int32_t result = 0;
  // A mask of 0 means that no role decides; without this test it would equal empty bits and end
  // the game at once.
  if (victory.loseMask != 0 && victory.loseMask == loseBits) {
    result = kVictoryFailed;
  }
  // Checked after the loss: a game both won and lost this way is won.
  if (victory.winMask != 0 && victory.winMask == winBits) {
    result = kVictorySuccess;
  }
  return result;
}

int32_t Decided(int32_t status) {
  return status == kVictorySuccess || status == kVictoryFailed ? status : kVictoryUndecided;
}

}  // namespace

int32_t EvaluateVictory(int32_t turn) {
  if (IsCampaignGame()) {
    return Decided(EvaluateMissionGoals(turn));
  }
  if (IsScenarioWithGoals()) {
    return Decided(EvaluateScenarioGoals(turn));
  }
  VictoryState& victory = Victory();
  if (victory.flag == 0) {
    return Decided(victory.status);
  }
  victory.flag = 0;
  const VictoryCounters& mine = victory.teams[world::GameFlow().CurrentTeam];
  int32_t result = 0;
  switch (core::CurrentVictoryType) {
    case kVictoryKillMiningStations:
      result = KillMiningStations(mine);
      break;
    case kVictoryKillAllUnits:
      result = KillAllUnits(mine);
      break;
    case kVictoryKillAllAnimals:
      result = victory.animalsLeft <= 0 ? kVictorySuccess : 0;
      break;
    case kVictoryCustom:
      result = CustomConditions(mine);
      break;
    default:
      break;  // Capture The Flag is decided elsewhere
  }
  // A 0 must not overwrite the status, so a decided game never falls back to undecided here.
  if (result != 0) {
    victory.status = result;
  }
  return Decided(victory.status);
}

void UpdateCustomGoalTotals() {
  VictoryState& victory = Victory();
  victory.othersTotals = {};
  AnyOtherTeam([&](const VictoryCounters& c) {
    for (int role = 0; role < kGoalRoleCount; ++role) {
      victory.othersTotals[role] += c.goals[role].total;
    }
    return false;
  });
  victory.winMask = 0;
  // Must stay alive is left out because CustomConditions tests that role by itself, outside the
  // masks.
  for (int32_t role : {kRoleMustBeKilled, kRoleMustBeCaptured, kRoleMustBeDisabled}) {
    if (victory.othersTotals[GoalRoleIndex(role)] != 0) {
      victory.winMask |= role;
    }
  }
  const VictoryCounters& mine = victory.teams[world::GameFlow().CurrentTeam];
  victory.loseMask = mine.goals[kKilled].total > 0 ? kRoleMustBeKilled : 0;
}

}  // namespace game
