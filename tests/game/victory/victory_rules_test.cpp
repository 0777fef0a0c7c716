// The rules of the victory types on hand-built counters, for team 0 at the screen: one row a rule,
// with the counts at the edge where the decision changes.
#include "game/victory/victory_rules.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "game/victory/victory_state.h"
#include "tests/game/victory/victory_fixture.h"

namespace game {
namespace {

using game_test::VictoryWorld;

// Places in goals and othersTotals. The win and lose masks hold the role bits themselves, so the
// two must not be mixed.
constexpr int kKilled = GoalRoleIndex(kRoleMustBeKilled);
constexpr int kAlive = GoalRoleIndex(kRoleMustStayAlive);
constexpr int kCaptured = GoalRoleIndex(kRoleMustBeCaptured);
constexpr int kDisabled = GoalRoleIndex(kRoleMustBeDisabled);

// One rule and the smallest counters that show it. The counters a row does not set stay at zero,
// and a goal is written as {current, total}.
struct RuleRow {
  std::string name;
  int victoryType;
  std::function<void(VictoryState&)> counters;  // mine is team 0, the enemies teams 1 and 2
  // Compared with both the value returned and the status stored.
  int32_t expected;
};

TEST(EvaluateVictoryTest, EachVictoryTypeDecidesFromTheCounters) {
  const RuleRow rows[] = {
      {"type 0: my last mining station gone", kVictoryKillMiningStations,
       [](VictoryState& v) {
         // Armed units do not save a team in this type; only stations count.
         v.teams[0].armedMobile = 5;
         v.teams[1].miningStations = 1;
       },
       kVictoryFailed},
      {"type 0: a negative count is none too", kVictoryKillMiningStations,
       [](VictoryState& v) {
         // The test for none must accept counts below zero, not just 0.
         v.teams[0].miningStations = -1;
         v.teams[1].miningStations = 1;
       },
       kVictoryFailed},
      {"type 0: the enemies' last mining station gone, their tanks left",
       kVictoryKillMiningStations,
       [](VictoryState& v) {
         v.teams[0].miningStations = 1;
         v.teams[1].armedMobile = 9;
       },
       kVictorySuccess},
      {"type 0: one enemy still mines", kVictoryKillMiningStations,
       [](VictoryState& v) {
         v.teams[0].miningStations = 1;
         v.teams[2].miningStations = 1;
       },
       kVictoryUndecided},
      {"type 0: one enemy's -1 does not hide another's station", kVictoryKillMiningStations,
       [](VictoryState& v) {
         v.teams[0].miningStations = 1;
         // A sum over the enemies would give -1 + 1 = 0 and a false win, so each enemy is judged
         // alone.
         v.teams[1].miningStations = -1;
         v.teams[2].miningStations = 1;
       },
       kVictoryUndecided},
      {"type 1: only a Constructor left", kVictoryKillAllUnits,
       [](VictoryState& v) {
         // A builder without a station is no base, and with no armed unit either the team is out.
         // The enemy's armed unit keeps the win condition unmet.
         v.teams[0].builders = 1;
         v.teams[1].armedMobile = 1;
       },
       kVictoryFailed},
      {"type 1: no armed units but a working base", kVictoryKillAllUnits,
       [](VictoryState& v) {
         v.teams[0].builders = 1;
         // Builder and station on the same team make a base, which keeps a team in the game
         // without armed units.
         v.teams[0].miningStations = 1;
         v.teams[1].armedMobile = 1;
       },
       kVictoryUndecided},
      {"type 1: an enemy with a plant and a Mining Station blocks the win", kVictoryKillAllUnits,
       [](VictoryState& v) {
         v.teams[0].armedMobile = 1;
         // The base rule holds for enemies as well, so team 2 blocks the win although it has
         // nothing armed.
         v.teams[2].builders = 1;
         v.teams[2].miningStations = 1;
       },
       kVictoryUndecided},
      {"type 1: enemies unarmed, builders and mining on different teams", kVictoryKillAllUnits,
       [](VictoryState& v) {
         v.teams[0].armedMobile = 1;
         // Added up, the enemies would have one builder and one station and seem to have a base.
         // Neither team has both, so neither counts as alive.
         v.teams[1].builders = 1;
         v.teams[2].miningStations = 1;
       },
       kVictorySuccess},
      {"type 2 is never decided here", kVictoryCaptureTheFlag, [](VictoryState&) {},
       kVictoryUndecided},
      {"type 3: animals left", kVictoryKillAllAnimals, [](VictoryState& v) { v.animalsLeft = 1; },
       kVictoryUndecided},
      {"type 3: no animals left", kVictoryKillAllAnimals,
       [](VictoryState& v) { v.animalsLeft = 0; }, kVictorySuccess},
      {"type 4: a must-stay-alive unit lost", kVictoryCustom,
       [](VictoryState& v) {
         // The counts look whole at 1 of 1; the separate loss counter is enough for the failure.
         v.teams[0].goals[kAlive] = {1, 1};
         v.teams[0].mustStayAliveLost = 1;
       },
       kVictoryFailed},
      {"type 4: fewer alive than there were", kVictoryCustom,
       [](VictoryState& v) {
         // The other way to fail: the loss counter is 0, but 1 current is below 2 in total.
         v.teams[0].goals[kAlive] = {1, 2};
       },
       kVictoryFailed},
      {"type 4: every enemy must-be-killed unit dead", kVictoryCustom,
       [](VictoryState& v) {
         v.teams[1].goals[kKilled] = {0, 2};
         v.othersTotals[kKilled] = 2;
         v.winMask = kRoleMustBeKilled;
       },
       kVictorySuccess},
      {"type 4: one enemy must-be-killed unit left", kVictoryCustom,
       [](VictoryState& v) {
         v.teams[1].goals[kKilled] = {0, 2};
         v.teams[2].goals[kKilled] = {1, 1};
         // The totals of both enemies, 2 + 1 = 3. One unit still current on team 2 is enough to
         // withhold the win.
         v.othersTotals[kKilled] = 3;
         v.winMask = kRoleMustBeKilled;
       },
       kVictoryUndecided},
      {"type 4: the enemies lost a must-stay-alive unit", kVictoryCustom,
       [](VictoryState& v) {
         // The win mask stays 0 here, so this way of winning does not go through it.
         v.teams[1].goals[kAlive] = {0, 1};
         v.othersTotals[kAlive] = 1;
       },
       kVictorySuccess},
      {"type 4: an enemy that still has all its must-stay-alive units", kVictoryCustom,
       [](VictoryState& v) {
         v.teams[1].goals[kAlive] = {0, 1};
         // Team 1 has lost its unit, but team 2 is intact at 1 of 1, and one intact enemy prevents
         // the win.
         v.teams[2].goals[kAlive] = {1, 1};
         v.othersTotals[kAlive] = 2;
       },
       kVictoryUndecided},
      {"type 4: my must-be-killed units dead", kVictoryCustom,
       [](VictoryState& v) {
         v.teams[0].goals[kKilled] = {0, 1};
         v.loseMask = kRoleMustBeKilled;
         // An open goal on the enemy's side, so that the win is not reached and the loss shows.
         v.teams[1].goals[kCaptured] = {1, 1};
         v.othersTotals[kCaptured] = 1;
         v.winMask = kRoleMustBeCaptured;
       },
       kVictoryFailed},
      {"type 4: lost and won at once is won", kVictoryCustom,
       [](VictoryState& v) {
         // The loss condition of the row above, now together with a win mask whose two goals are
         // both at 0 current. The win takes precedence.
         v.teams[0].goals[kKilled] = {0, 1};
         v.loseMask = kRoleMustBeKilled;
         v.teams[1].goals[kCaptured] = {0, 1};
         v.teams[1].goals[kDisabled] = {0, 2};
         v.othersTotals[kCaptured] = 1;
         v.othersTotals[kDisabled] = 2;
         v.winMask = kRoleMustBeCaptured | kRoleMustBeDisabled;
       },
       kVictorySuccess},
      {"type 4: all bits of the win mask are needed", kVictoryCustom,
       [](VictoryState& v) {
         v.teams[1].goals[kCaptured] = {0, 1};
         // The capture goal is met at 0 of 1, but 1 of 2 targets still works, so the second bit is
         // open.
         v.teams[1].goals[kDisabled] = {1, 2};
         v.othersTotals[kCaptured] = 1;
         v.othersTotals[kDisabled] = 2;
         v.winMask = kRoleMustBeCaptured | kRoleMustBeDisabled;
       },
       kVictoryUndecided},
  };
  for (const RuleRow& row : rows) {
    SCOPED_TRACE(row.name);
    // A new world for each row: its constructor and destructor clear the victory state, so no
    // counter or decision carries over.
    VictoryWorld world;
    world.UseVictoryType(row.victoryType);
    VictoryState& victory = Victory();
    row.counters(victory);
    // Without it the row would stay undecided whatever its counters say.
    victory.flag = 1;
    EXPECT_EQ(EvaluateVictory(1), row.expected);
    EXPECT_EQ(victory.status, row.expected);
    // An evaluation uses up the flag, also when it decides nothing.
    EXPECT_EQ(victory.flag, 0);
  }
}

TEST(EvaluateVictoryTest, WithoutTheFlagNothingIsEvaluatedAndADecisionStays) {
  VictoryWorld world;
  world.UseVictoryType(kVictoryKillMiningStations);
  EXPECT_EQ(EvaluateVictory(1), kVictoryUndecided) << "no mining station, but no flag either";
  Victory().flag = 1;
  EXPECT_EQ(EvaluateVictory(1), kVictoryFailed);
  // The flag is down since the last call. The stored failure comes back although team 0 would now
  // pass the rule.
  Victory().teams[0].miningStations = 1;
  EXPECT_EQ(EvaluateVictory(1), kVictoryFailed) << "a decided game stays decided";
}

// The same counters are seen first from team 1 and then from team 0, since what is a goal for one
// side is a danger for the other.
TEST(UpdateCustomGoalTotalsTest, TheTotalsAndMasksAreSeenFromTheTeamEvaluated) {
  VictoryWorld world;
  VictoryState& victory = Victory();
  victory.teams[0].goals[kKilled] = {1, 1};
  victory.teams[1].goals[kCaptured] = {1, 2};
  victory.teams[1].goals[kAlive] = {1, 1};
  victory.teams[2].goals[kCaptured] = {1, 1};
  victory.teams[6].goals[kDisabled] = {1, 1};  // the neutral team plays no part
  world::GameFlow().CurrentTeam = 1;
  UpdateCustomGoalTotals();
  EXPECT_EQ(victory.othersTotals[kKilled], 1);
  // Only team 2's single unit; the two of team 1, now the team evaluated, are left out.
  EXPECT_EQ(victory.othersTotals[kCaptured], 1);
  EXPECT_EQ(victory.othersTotals[kAlive], 0);
  EXPECT_EQ(victory.othersTotals[kDisabled], 0);
  EXPECT_EQ(victory.winMask, kRoleMustBeKilled | kRoleMustBeCaptured);
  EXPECT_EQ(victory.loseMask, 0) << "team 1 has no must-be-killed units";

  world::GameFlow().CurrentTeam = 0;
  UpdateCustomGoalTotals();
  // Teams 1 and 2 together, 2 + 1 = 3. The totals are built anew on each call: added to the
  // earlier 1 they would give 4.
  EXPECT_EQ(victory.othersTotals[kCaptured], 3);
  // The others now own a must-stay-alive unit too, but that role sets no win bit.
  EXPECT_EQ(victory.winMask, kRoleMustBeCaptured);
  EXPECT_EQ(victory.loseMask, kRoleMustBeKilled);
}

}  // namespace
}  // namespace game
