// Counting the units at a game's start and keeping the counts through the unit events: what each
// victory type counts, the statistics of captures, returns and kills, and the hidden units that
// count for nobody.
#include "game/victory/victory_counting.h"

#include <gtest/gtest.h>

#include "game/victory/victory_rules.h"
#include "game/victory/victory_state.h"
#include "game/world_game_flow_services.h"
#include "tests/game/victory/victory_fixture.h"
#include "world/game_flow_services.h"
#include "world/team_info.h"
#include "world/unit.h"
#include "world/unit_flags.h"
#include "world/unit_type_ids.h"

namespace game {
namespace {

using game_test::VictoryWorld;

// Short names for the types used below. The tests rely on the factory counting as a builder and
// the creature as an animal.
constexpr int kTank = world::kTank;
constexpr int kFactory = world::kHeavyUnitsPlant;
constexpr int kCreature = world::kKnib;

// The recording fake, with the unit events passed on to the victory rules as the game does: the
// world model's own senders (a change of team) reach them.
class ForwardingGameFlow : public testing_support::RecordingGameFlowServices {
 public:
  using RecordingGameFlowServices::RecordingGameFlowServices;
  // The override replaces the recording one, so these events go to the rules and not into the log.
  // The game:: prefix matters: without it the name would find this method itself and recurse
  // without end.
  void OnUnitEventForVictory(int team, world::UNITINFO& unit, world::UNITINFO* other,
                             int kind) override {
    game::OnUnitEventForVictory(team, unit, other, kind);
  }
};

// Base of the counting tests. A test places units, has ResetVictoryStatistics count them, then
// sends events directly or through world::ChangeTeam and compares the counts.
class VictoryCountingTest : public ::testing::Test {
 protected:
  // Runs after both members are built, so the forwarding services take the place of those
  // installed before, and a team change made by the world model updates the counters.
  VictoryCountingTest() { world::InstallServices<world::GameFlowServices>(&flow_); }

  // The statistics lie in the world's team records, apart from the counters in the victory state
  // that the rules decide on. An event can change both, so the tests read both.
  int16_t Stat(int team, int entry) const { return world::teams[team].victoryStatistics[entry]; }
  static const VictoryCounters& Counters(int team) { return Victory().teams[team]; }

  VictoryWorld world_;
  // Must stay below world_, because it is handed that world's call log when it is constructed.
  ForwardingGameFlow flow_{world_.calls};
};

TEST_F(VictoryCountingTest, ACustomGameWhoseEnemyTargetIsDisabledAlreadyIsWonAtItsFirstCheck) {
  world_.UseVictoryType(kVictoryCustom);
  world_.Add(kTank, 0);
  world::UNITINFO* target = world_.Add(kFactory, 1);
  target->missionFlags = kRoleMustBeDisabled;
  // A target disabled before the count enters the total but not the current number, giving 0 of 1.
  // That meets the goal without a single event.
  target->status |= world::kStatusDisabled;
  ResetVictoryStatistics();
  Victory().flag = 1;
  EXPECT_EQ(EvaluateVictory(1), kVictorySuccess);

  // A new count also clears the decision, which would otherwise stand. The unit's disabled bit is
  // still set, so the current number starts at 0 again, and the enabling event alone raises it to
  // 1.
  ResetVictoryStatistics();  // the same game with the target working again
  OnUnitEventForVictory(1, *target, target, world::kEventUnitEnabled);
  EXPECT_EQ(EvaluateVictory(1), kVictoryUndecided);
}

// Each group of units differs in one property, so that a wrong count points at the condition that
// failed. Two kinds of count run side by side: units takes what is owned and visible, the others
// only what can fight, build or mine.
TEST_F(VictoryCountingTest, TheStartCountsArmedUnitsMiningStationsBuildersAndAnimals) {
  world_.UseVictoryType(kVictoryKillAllUnits);
  world::UNITINFO* tank = world_.Add(kTank, 0);
  tank->effective_attack = 8;
  world_.Add(kTank, 0);  // unarmed: no attack value
  world::UNITINFO* frozen = world_.Add(kTank, 0);
  // The same attack value as the first tank, so only the frozen bit can keep this one out of
  // armedMobile.
  frozen->effective_attack = 8;
  frozen->status |= world::kStatusFrozen;
  world_.Add(world::kMiningStation, 1);
  world::UNITINFO* deadStation = world_.Add(world::kMiningStation, 1);
  // Add gives 10 hits; taking them away leaves the station in the unit count but not among those
  // that mine.
  deadStation->hits = 0;
  world_.Add(kFactory, 1);
  world::UNITINFO* carried = world_.Add(world::kConstructor, 1);
  carried->status |= world::kStatusOffMap;
  world_.Add(kCreature, world::kNeutralTeam);
  world_.Add(world::kSubmarine, 2);  // hidden: counted for nobody
  world::UNITINFO* stealthy = world_.Add(kTank, 2);
  stealthy->status |= world::kStatusStealthy;
  world_.Add(world::kTree, 3);  // tree cover: not even present

  ResetVictoryStatistics();

  EXPECT_EQ(Counters(0).armedMobile, 1) << "neither the unarmed nor the frozen tank";
  EXPECT_EQ(Counters(0).units, 3);
  EXPECT_EQ(Counters(1).miningStations, 1) << "a station without hits does not mine";
  EXPECT_EQ(Counters(1).builders, 1) << "a constructor off the map does not build";
  // Two stations, the factory and the constructor: being without hits or off the map does not take
  // a unit out of this count.
  EXPECT_EQ(Counters(1).units, 4);
  EXPECT_EQ(Victory().animalsLeft, 1);
  // Index 6 is the neutral team, which holds the creature.
  EXPECT_EQ(Counters(6).units, 1);
  EXPECT_EQ(Counters(2).units, 0);
  // Hidden units still mark their team as present, although its unit count is 0; the tree on team
  // 3 does not even do that.
  EXPECT_EQ(Counters(2).present, 1) << "present though not counted";
  EXPECT_EQ(Counters(3).present, 0);
  EXPECT_EQ(Victory().status, kVictoryUndecided);
}

// Team 0 is at the screen, so its roles can only lose the game, and the roles of teams 1 and 2 can
// win it. Each role is placed on a side where it sets a mask bit or where it must not.
TEST_F(VictoryCountingTest, TheStartOfACustomGameCountsTheGoalRolesAndMasks) {
  world_.UseVictoryType(kVictoryCustom);
  world_.Add(kTank, 0)->missionFlags = kRoleMustBeKilled;
  world_.Add(kTank, 0)->missionFlags = kRoleMustStayAlive;
  world_.Add(kTank, 0)->missionFlags = kRoleMustBeDisabled;  // no lose bit: only killed ones lose
  world_.Add(kTank, 1)->missionFlags = kRoleMustBeCaptured;
  world_.Add(kTank, 2)->missionFlags = kRoleMustBeDisabled;
  world::UNITINFO* disabled = world_.Add(kTank, 2);
  disabled->missionFlags = kRoleMustBeDisabled;
  disabled->status |= world::kStatusDisabled;               // counted in the total only
  world_.Add(kTank, 2)->missionFlags = kRoleMustStayAlive;  // no win bit
  world_.Add(kTank, 2);

  ResetVictoryStatistics();

  const VictoryState& victory = Victory();
  EXPECT_EQ(Counters(0).goals[GoalRoleIndex(kRoleMustBeKilled)].total, 1);
  EXPECT_EQ(Counters(0).goals[GoalRoleIndex(kRoleMustStayAlive)].current, 1);
  // Two targets, one of them disabled before the count: 1 current of 2 in total.
  EXPECT_EQ(Counters(2).goals[GoalRoleIndex(kRoleMustBeDisabled)].current, 1);
  EXPECT_EQ(Counters(2).goals[GoalRoleIndex(kRoleMustBeDisabled)].total, 2);
  EXPECT_EQ(victory.othersTotals[GoalRoleIndex(kRoleMustBeCaptured)], 1);
  EXPECT_EQ(victory.othersTotals[GoalRoleIndex(kRoleMustStayAlive)], 1);
  // Team 0 does own such a unit, but the totals of the others leave out the team at the screen.
  EXPECT_EQ(victory.othersTotals[GoalRoleIndex(kRoleMustBeKilled)], 0);
  // The must-stay-alive unit of team 2 is in the totals but adds no bit here.
  EXPECT_EQ(victory.winMask, kRoleMustBeCaptured | kRoleMustBeDisabled);
  EXPECT_EQ(victory.loseMask, kRoleMustBeKilled);
  // Units count whatever their role: the disabled one and the one without a role are among the
  // four.
  EXPECT_EQ(Counters(2).units, 4);
}

TEST_F(VictoryCountingTest, AReturnToTheOriginalTeamMovesABuildingsCapturedCount) {
  world_.UseVictoryType(kVictoryKillAllUnits);
  world::UNITINFO* factory = world_.Add(kFactory, 1, 4, 4);
  world_.Add(kFactory, 0, 8, 8);
  world::teams[0].victoryStatistics[world::kStatBuildingsBuilt] = 1;
  world::teams[1].victoryStatistics[world::kStatBuildingsBuilt] = 1;
  ResetVictoryStatistics();
  // Set after the count and before the change of team, so that the change is a return to the first
  // owner and not an ordinary capture.
  factory->original_team = 0;  // team 1 held team 0's factory

  world::ChangeTeam(*factory, 0, world::TeamChangeReport::kReport);

  EXPECT_EQ(Stat(0, world::kStatBuildingsCaptured), 1);
  // The former holder goes below zero on purpose. With one building built and none lost, 1 + (-1)
  // - 0 = 0 buildings remain for team 1.
  EXPECT_EQ(Stat(1, world::kStatBuildingsCaptured), -1);
  // Remaining Buildings: built + captured - lost.
  EXPECT_EQ(Stat(1, world::kStatBuildingsBuilt) + Stat(1, world::kStatBuildingsCaptured) -
                Stat(1, world::kStatBuildingsLost),
            0);
  // Its own factory and the returned one. The change of team must move the builder count along
  // with the unit count.
  EXPECT_EQ(Counters(0).builders, 2);
  EXPECT_EQ(Counters(1).builders, 0);
  EXPECT_EQ(Counters(0).units, 2);
  EXPECT_EQ(Counters(1).units, 0);
  EXPECT_EQ(Stat(0, world::kStatMobileUnitsCaptured), 0);
}

TEST_F(VictoryCountingTest, ACaptureMovesTheCountsAndLosesAMustStayAliveUnit) {
  world_.UseVictoryType(kVictoryCustom);
  world::UNITINFO* tank = world_.Add(kTank, 1, 4, 4);
  tank->effective_attack = 8;
  tank->missionFlags = kRoleMustStayAlive;
  world::UNITINFO* prize = world_.Add(world::kMiningStation, 1, 8, 8);
  prize->missionFlags = kRoleMustBeCaptured;
  ResetVictoryStatistics();
  // Cleared so that the 1 expected below can only come from the two changes of team.
  Victory().flag = 0;

  world::ChangeTeam(*tank, 0, world::TeamChangeReport::kReport);
  world::ChangeTeam(*prize, 0, world::TeamChangeReport::kReport);

  EXPECT_EQ(Victory().flag, 1);
  // The tank still exists, but for its old team a must-stay-alive unit is lost as soon as another
  // team holds it.
  EXPECT_EQ(Counters(1).mustStayAliveLost, 1);
  EXPECT_EQ(Counters(1).goals[GoalRoleIndex(kRoleMustStayAlive)].current, 0);
  EXPECT_EQ(Stat(0, world::kStatMobileUnitsCaptured), 1);
  EXPECT_EQ(Stat(1, world::kStatMobileUnitsCaptured), -1);
  // One captured station enters two statistics, the one for mining stations and the one for
  // buildings; the tank enters neither.
  EXPECT_EQ(Stat(0, world::kStatMiningStationsCaptured), 1);
  EXPECT_EQ(Stat(0, world::kStatBuildingsCaptured), 1);
  EXPECT_EQ(Counters(1).goals[GoalRoleIndex(kRoleMustBeCaptured)].current, 0)
      << "a must-be-captured unit taken is no longer left with its team";
  EXPECT_EQ(Counters(1).units, 0);
  EXPECT_EQ(Counters(0).units, 2);
}

TEST_F(VictoryCountingTest, AKilledCreatureCountsForItsKillersTeam) {
  world_.UseVictoryType(kVictoryKillAllAnimals);
  world::UNITINFO* creature = world_.Add(kCreature, world::kNeutralTeam);
  world_.Add(kCreature, world::kNeutralTeam);
  world::UNITINFO* hunter = world_.Add(kTank, 2);
  ResetVictoryStatistics();

  // The third argument is the killer. The kill is credited to the hunter's team 2, while the loss
  // goes to the neutral team named first; animalsLeft drops from 2 to 1.
  OnUnitEventForVictory(world::kNeutralTeam, *creature, hunter, world::kEventUnitLost);

  EXPECT_EQ(Victory().animalsLeft, 1);
  EXPECT_EQ(Stat(2, world::kStatAnimalsKilled), 1);
  EXPECT_EQ(Stat(world::kNeutralTeam, world::kStatMobileUnitsLost), 1);
  // Here the creature is given as its own killer, and the neutral team must not gain a kill from
  // it.
  OnUnitEventForVictory(world::kNeutralTeam, *creature, creature, world::kEventUnitLost);
  EXPECT_EQ(Stat(world::kNeutralTeam, world::kStatAnimalsKilled), 0)
      << "a creature's own end is nobody's kill";
}

TEST_F(VictoryCountingTest, AnArmedUnitBuiltThenLostLeavesTheCountsAsTheyWere) {
  world_.UseVictoryType(kVictoryKillAllUnits);
  ResetVictoryStatistics();
  // The tank goes up to 1 and back to 0. The submarine is hidden and is not added when built, so
  // its loss must not subtract either, or the counts would end at -1.
  for (int type : {kTank, world::kSubmarine}) {
    SCOPED_TRACE(type);
    world::UNITINFO* unit = world_.Add(type, 1);
    unit->effective_attack = 6;
    OnUnitEventForVictory(1, *unit, unit, world::kEventUnitBuilt);
    OnUnitEventForVictory(1, *unit, nullptr, world::kEventUnitLost);
    EXPECT_EQ(Counters(1).armedMobile, 0);
    EXPECT_EQ(Counters(1).units, 0);
  }
  // A building event without a loss, to show that the zeros above do not come from events being
  // ignored.
  world::UNITINFO* tank = world_.Add(kTank, 1);
  tank->effective_attack = 6;
  OnUnitEventForVictory(1, *tank, tank, world::kEventUnitBuilt);
  EXPECT_EQ(Counters(1).armedMobile, 1) << "a plain tank counts";
}

// Both units get the same event and differ only in their role. The disabled target goes 1, 0, 1,
// while the must-be-killed one stays at 1 because it is still alive.
TEST_F(VictoryCountingTest, DisablingMovesOnlyTheMustBeDisabledCount) {
  world_.UseVictoryType(kVictoryCustom);
  world::UNITINFO* target = world_.Add(kTank, 1);
  target->missionFlags = kRoleMustBeDisabled;
  world::UNITINFO* other = world_.Add(kTank, 1);
  other->missionFlags = kRoleMustBeKilled;
  ResetVictoryStatistics();
  // The role constants are bits; GoalRoleIndex turns one into its place in the goals array.
  const int disabled = GoalRoleIndex(kRoleMustBeDisabled);
  const int killed = GoalRoleIndex(kRoleMustBeKilled);

  OnUnitEventForVictory(1, *target, target, world::kEventUnitDisabled);
  OnUnitEventForVictory(1, *other, other, world::kEventUnitDisabled);
  EXPECT_EQ(Counters(1).goals[disabled].current, 0);
  EXPECT_EQ(Counters(1).goals[killed].current, 1);
  OnUnitEventForVictory(1, *target, target, world::kEventUnitEnabled);
  EXPECT_EQ(Counters(1).goals[disabled].current, 1);
}

TEST_F(VictoryCountingTest, ExplosionsProjectilesAndTreesAreIgnored) {
  world_.UseVictoryType(kVictoryKillAllUnits);
  world::UNITINFO* tree = world_.Add(world::kTree, 1);
  ResetVictoryStatistics();
  OnUnitEventForVictory(1, *tree, tree, world::kEventUnitLost);
  // With the flag still 0, the event does not ask for a new evaluation.
  EXPECT_EQ(Victory().flag, 0);
  EXPECT_EQ(Stat(1, world::kStatBuildingsLost) + Stat(1, world::kStatMobileUnitsLost), 0);
}

TEST(VictoryServicesTest, TheInstalledServicesResetTheStatistics) {
  VictoryWorld world;
  world.UseVictoryType(kVictoryKillMiningStations);
  world.Add(world::kMiningStation, 0);
  // A decision left from an earlier game, so that the reset has something to clear.
  Victory().status = kVictorySuccess;
  WorldGameFlowServices services;
  world::InstallServices<world::GameFlowServices>(&services);
  world::Services<world::GameFlowServices>().ResetVictoryStatistics();
  // The world's own fake goes back in before services is destroyed at the end of this scope;
  // services was declared later than world and goes first.
  world::InstallServices<world::GameFlowServices>(&world.gameFlow);
  EXPECT_EQ(Victory().teams[0].miningStations, 1);
  EXPECT_EQ(Victory().status, kVictoryUndecided) << "a new game is undecided";
}

}  // namespace
}  // namespace game
