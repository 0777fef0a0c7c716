// Campaign missions decided by their goal rules, on scripted worlds: the turn limits, the goal
// areas, the wiped-out teams and the goal lists, with team 0 at the screen.
#include "game/victory/mission_evaluation.h"

#include <gtest/gtest.h>

#include <vector>

#include "game/victory/mission_goals.h"
#include "game/victory/victory_counting.h"
#include "game/victory/victory_state.h"
#include "tests/game/victory/victory_fixture.h"
#include "world/game_flow_services.h"
#include "world/unit.h"
#include "world/unit_type_ids.h"

namespace game {
namespace {

using game_test::VictoryWorld;

// Plays campaign missions on scripted worlds and checks the verdict of EvaluateMissionGoals. A
// mission test picks the mission and places its units before ResetVictoryStatistics, because the
// reset takes the team counts and goal lists from the units standing at that moment. Later changes
// reach the rules either as events through OnUnitEventForVictory or by writing to a unit, which
// the evaluation reads afresh. GoalAreaTest skips the missions and tries the area count alone on a
// list and an area set by hand. The flag, the counts and the lists are shared state that carries
// over from one evaluation to the next within a test.
class MissionEvaluationTest : public ::testing::Test {
 protected:
  // Evaluates after game turn `turn` with the flag set, as the end of every game turn has it.
  int32_t EvaluateAfterTurn(int32_t turn) {
    // Set again on each call, so that a second evaluation in a test does not depend on what the
    // first one left in the flag.
    Victory().flag = 1;
    // The argument is the turn that has just ended, while the limits are met by the turn after it:
    // 29 is what the expectations call T 30.
    return EvaluateMissionGoals(turn);
  }

  VictoryWorld world_;
};

// The six buildings stand from the start and nothing changes between the calls, so the turn alone
// moves the verdict from undecided to success.
TEST_F(MissionEvaluationTest, Mission12IsDecidedOnlyFromTurnThirty) {
  world_.UseMission(kCampaignGame, 12);
  int x = 4;
  for (int type : {world::kRadarStation, world::kDepot, world::kHangar, world::kLightUnitsPlant,
                   world::kHeavyUnitsPlant, world::kMiningStation}) {
    // x is raised before use, so the buildings stand at columns 7, 10, 13, 16, 19 and 22, which
    // leaves room for a width of two squares.
    world_.Add(type, 0, x += 3, 4);
  }
  world_.Add(world::kTank, 0);  // the buildings do not count: without a unit the team is out
  world_.Add(world::kTank, 1);
  ResetVictoryStatistics();
  EXPECT_EQ(EvaluateAfterTurn(20), kVictoryUndecided) << "T 21";
  EXPECT_EQ(EvaluateAfterTurn(28), kVictoryUndecided) << "T 29";
  EXPECT_EQ(EvaluateAfterTurn(29), kVictorySuccess) << "T 30";
}

TEST_F(MissionEvaluationTest, Mission12FailsAtTurnThirtyWithoutAllSixBuildings) {
  world_.UseMission(kCampaignGame, 12);
  int x = 4;
  for (int type : {world::kRadarStation, world::kDepot, world::kHangar, world::kLightUnitsPlant,
                   world::kHeavyUnitsPlant}) {
    world_.Add(type, 0, x += 3, 4);
  }
  // The sixth building is in the world but has no hits left, so the goal must look at the hits and
  // not just find a unit of the type.
  world_.Add(world::kMiningStation, 0, 50, 50)->hits = 0;  // destroyed
  world_.Add(world::kTank, 0);
  world_.Add(world::kTank, 1);
  ResetVictoryStatistics();
  EXPECT_EQ(EvaluateAfterTurn(29), kVictoryFailed);
}

TEST_F(MissionEvaluationTest, Mission36WithoutAResearchCenterIsWonAtTurnFifteen) {
  world_.UseMission(kCampaignGame, 36);
  world_.Add(world::kTank, 0);
  world_.Add(world::kTank, 1);
  ResetVictoryStatistics();
  // EvaluateAfterTurn would set the flag and hide whether the turn limit depends on it, so both
  // calls go straight to EvaluateMissionGoals.
  Victory().flag = 0;
  EXPECT_EQ(EvaluateMissionGoals(13), kVictoryUndecided) << "T 14; evaluated without the flag";
  EXPECT_EQ(EvaluateMissionGoals(14), kVictorySuccess) << "T 15";
}

TEST_F(MissionEvaluationTest, Mission36CountsFromTheTurnTheResearchCenterWasFinished) {
  world_.UseMission(kCampaignGame, 36);
  world_.Add(world::kTank, 0);
  world_.Add(world::kTank, 1);
  ResetVictoryStatistics();
  // Must be set before the built event, which is what fixes the turn the limit counts from. With 5
  // + 15 = 20, argument 18 is one turn short and 19 is enough.
  world::GameFlow().TurnNumber = 5;
  world::UNITINFO* centre = world_.Add(world::kResearchCenter, 0, 20, 20);
  OnUnitEventForVictory(0, *centre, centre, world::kEventUnitBuilt);
  EXPECT_EQ(EvaluateMissionGoals(18), kVictoryUndecided) << "T 19";
  EXPECT_EQ(EvaluateMissionGoals(19), kVictorySuccess) << "T 20: turn 5 + 15";
}

TEST_F(MissionEvaluationTest, Mission28FailsWithSevenUnitsEvenAfterEightWereInTheArea) {
  world_.UseMission(kCampaignGame, 28);
  std::vector<world::UNITINFO*> apcs;
  for (int i = 0; i < 8; ++i) {
    apcs.push_back(world_.Add(world::kApc, 0, i % 4, i / 4));  // the area is squares 0 to 4
  }
  world_.Add(world::kTank, 1, 60, 60);
  ResetVictoryStatistics();
  // Makes sure the start put the eight carriers into list B; otherwise the failure below could
  // come from an empty list.
  ASSERT_EQ(Missions().listB.count, 8);
  // Both halves of a loss are scripted: the unit is left without hits, and the event lowers the
  // team's count from 8 to 7.
  apcs[7]->hits = 0;
  OnUnitEventForVictory(0, *apcs[7], nullptr, world::kEventUnitLost);
  EXPECT_EQ(Victory().teams[0].units, 7);
  EXPECT_EQ(EvaluateMissionGoals(1), kVictoryFailed) << "always evaluated";
}

TEST_F(MissionEvaluationTest, Mission28IsWonWithEightUnitsInTheArea) {
  world_.UseMission(kCampaignGame, 28);
  for (int i = 0; i < 7; ++i) {
    world_.Add(world::kApc, 0, i % 4, i / 4);
  }
  world::UNITINFO* outside = world_.Add(world::kApc, 0, 4, 5);  // 320: one past the area's bottom
  world_.Add(world::kTank, 1, 60, 60);
  ResetVictoryStatistics();
  EXPECT_EQ(EvaluateMissionGoals(1), kVictoryUndecided) << "7 in the area";
  // Moved by writing the square, with no event and no change to the list, so the area check has to
  // read the position at the time of the evaluation.
  outside->grid_y = 4;  // 256-319: the area's last square
  EXPECT_EQ(EvaluateMissionGoals(1), kVictorySuccess);
}

TEST_F(MissionEvaluationTest, Mission43IsWonOnlyOnceNoOtherTeamIsLeft) {
  world_.UseMission(kCampaignGame, 43);
  world_.Add(world::kTank, 0);
  world::UNITINFO* first = world_.Add(world::kTank, 1);
  world::UNITINFO* second = world_.Add(world::kTank, 2);
  ResetVictoryStatistics();
  EXPECT_EQ(EvaluateAfterTurn(1), kVictoryUndecided);

  // The tank keeps its hits and stays in the world; only the event reports the loss. The verdict
  // therefore follows the counts kept by events, not the units that can still be found.
  OnUnitEventForVictory(1, *first, nullptr, world::kEventUnitLost);
  EXPECT_EQ(EvaluateMissionGoals(2), kVictoryUndecided) << "team 2 is still there";
  EXPECT_EQ(Victory().teams[1].present, 0) << "team 1 dropped out";

  OnUnitEventForVictory(2, *second, nullptr, world::kEventUnitLost);
  EXPECT_EQ(EvaluateMissionGoals(3), kVictorySuccess);
}

TEST_F(MissionEvaluationTest, ATeamAtTheScreenWithoutUnitsHasFailed) {
  world_.UseMission(kCampaignGame, 11);
  world::UNITINFO* mine = world_.Add(world::kTank, 0);
  world_.Add(world::kTank, 1);
  ResetVictoryStatistics();
  // The only unit of team 0 goes, so its count reaches 0 while team 1 still has a tank.
  OnUnitEventForVictory(0, *mine, nullptr, world::kEventUnitLost);
  EXPECT_EQ(EvaluateMissionGoals(1), kVictoryFailed);
}

TEST_F(MissionEvaluationTest, Mission23NeedsFourTurretsOfEachKindInListBOnce) {
  world_.UseMission(kCampaignGame, 23);
  world_.Add(world::kTank, 0);
  world_.Add(world::kTank, 1);
  ResetVictoryStatistics();
  // Places a turret after the start and reports it as finished; the event is what brings it into
  // list B, since the reset has already run.
  auto build = [this](int type, int x) {
    world::UNITINFO* turret = world_.Add(type, 0, x, 5);  // squares 92 to 108, 2 to 18
    OnUnitEventForVictory(0, *turret, turret, world::kEventUnitBuilt);
    return turret;
  };
  world::UNITINFO* twice = build(world::kAntiAircraftTurret, 92);
  // A repeated event for the same turret must not add a second entry, or three real turrets would
  // pass for four.
  OnUnitEventForVictory(0, *twice, twice, world::kEventUnitBuilt);
  for (int x : {94, 96}) {
    build(world::kAntiAircraftTurret, x);
  }
  for (int x : {100, 102, 104, 106}) {
    build(world::kMissileTurret, x);
  }
  EXPECT_EQ(Missions().listB.count, 7) << "the turret built twice is there once";
  EXPECT_EQ(EvaluateAfterTurn(5), kVictoryUndecided) << "three Anti-Aircraft Turrets";
  // Brings the first kind from 3 (columns 92, 94 and 96) to 4 beside the four Missile Turrets. The
  // total of seven was not enough, because the kinds are counted apart.
  build(world::kAntiAircraftTurret, 98);
  EXPECT_EQ(EvaluateAfterTurn(6), kVictorySuccess);
}

TEST_F(MissionEvaluationTest, Mission23FailsFromTurnTwentyFive) {
  world_.UseMission(kCampaignGame, 23);
  world_.Add(world::kTank, 0);
  world_.Add(world::kTank, 1);
  ResetVictoryStatistics();
  EXPECT_EQ(EvaluateAfterTurn(23), kVictoryUndecided) << "T 24";
  EXPECT_EQ(EvaluateAfterTurn(24), kVictoryFailed) << "T 25";
}

TEST_F(MissionEvaluationTest, AGoalListLeftEmptyByTheMissionDataDecidesNothing) {
  world_.UseMission(kCampaignGame, 21);
  world_.Add(world::kTank, 0);
  world_.Add(world::kTank, 1);
  ResetVictoryStatistics();
  // Neither tank belongs in list B here, so the evaluation finds no head to judge and must leave
  // the mission open instead of failing it.
  ASSERT_EQ(Missions().listB.count, 0);
  EXPECT_EQ(EvaluateAfterTurn(1), kVictoryUndecided);
  EXPECT_TRUE(Missions().missingHeadLogged);

  world::UNITINFO* transport =
      world_.Add(world::kAirTransport, 0, 50, 50);  // square 50 is the area
  // Added by hand because the reset, which fills the list from the standing units, has already
  // run.
  AddToGoalListB(*transport);
  EXPECT_EQ(EvaluateAfterTurn(2), kVictorySuccess);
}

TEST_F(MissionEvaluationTest, Mission21FailsWhenTheHeadOfListBIsDestroyed) {
  world_.UseMission(kCampaignGame, 21);
  world::UNITINFO* transport = world_.Add(world::kAirTransport, 0, 10, 10);
  world_.Add(world::kTank, 0);
  world_.Add(world::kTank, 1);
  ResetVictoryStatistics();
  ASSERT_EQ(GoalListHead(Missions().listB), transport);
  EXPECT_EQ(EvaluateAfterTurn(1), kVictoryUndecided);
  // No event is sent, so the transport is still the head of the list and the failure comes from
  // its hits alone.
  transport->hits = 0;
  EXPECT_EQ(EvaluateAfterTurn(2), kVictoryFailed);
}

class GoalAreaTest : public MissionEvaluationTest {
 protected:
  GoalAreaTest() {
    // Set before the units join list B, since a joining unit takes the goal area with it. The
    // bounds are inclusive pixels at 64 to a square: 10 * 64 = 640 and 19 * 64 + 63 = 1279.
    Missions().area = {640, 640, 1279, 1279};  // squares 10 to 19
    struct Entry {
      int type;
      int16_t cost;
      int x;
    };
    for (const Entry& entry : {Entry{world::kTank, 40, 10}, Entry{world::kApc, 50, 11},
                               Entry{world::kEngineer, 60, 12}}) {
      // The prices go into the neutral team's values although the units belong to team 0. The
      // thresholds of the cost test rest on these 40, 50 and 60.
      world_.Values(world::kNeutralTeam, entry.type).build_cost_per_turn = entry.cost;
      AddToGoalListB(*world_.Add(entry.type, 0, entry.x, 12));
    }
  }
};

// A minimum of 0 counts the units without regard to cost. Otherwise the costs are summed in list
// order and the count stops at the unit that reaches the minimum; the full sum is 150, so 151
// gives 0.
TEST_F(GoalAreaTest, AMinimumCostCountsTheUnitsUntilItIsReached) {
  const core::SmartList& list = Missions().listB;
  EXPECT_EQ(CountUnitsInGoalArea(list, 0, false, 0), 3);
  EXPECT_EQ(CountUnitsInGoalArea(list, 0, false, 90), 2) << "40 + 50";
  EXPECT_EQ(CountUnitsInGoalArea(list, 0, false, 120), 3) << "40 + 50 + 60";
  EXPECT_EQ(CountUnitsInGoalArea(list, 0, false, 151), 0) << "never reached";
  EXPECT_EQ(CountUnitsInGoalArea(list, 0, false, 200), 0);
  EXPECT_EQ(CountUnitsInGoalArea(list, 1, false, 0), 0) << "another team's";
  EXPECT_EQ(CountUnitsInGoalArea(list, 0, true, 0), 3);
}

// The third argument asks for the whole list to be inside: one unit outside then turns the answer
// to 0, while without it the three inside still count.
TEST_F(GoalAreaTest, OneUnitOutsideTheAreaFailsAllOfThem) {
  world::UNITINFO* outside = world_.Add(world::kTank, 0, 20, 12);  // 1280: one past the right edge
  AddToGoalListB(*outside);
  EXPECT_EQ(CountUnitsInGoalArea(Missions().listB, 0, true, 0), 0);
  EXPECT_EQ(CountUnitsInGoalArea(Missions().listB, 0, false, 0), 3);
  outside->hits = 0;
  EXPECT_EQ(CountUnitsInGoalArea(Missions().listB, 0, true, 0), 3)
      << "a destroyed unit does not count";
}

TEST_F(GoalAreaTest, ABuildingMeetsTheAreaWithEitherOfItsSquares) {
  world::UNITINFO* plant = world_.Add(world::kHeavyUnitsPlant, 0, 9, 9);  // squares 9 and 10
  AddToGoalListB(*plant);
  EXPECT_EQ(CountUnitsInGoalArea(Missions().listB, 0, true, 0), 4);
  // The area begins at column 10, so moving one square left takes the whole building out, and the
  // demand for all units inside gives 0 instead of 4.
  plant->grid_x = 8;  // squares 8 and 9: outside
  EXPECT_EQ(CountUnitsInGoalArea(Missions().listB, 0, true, 0), 0);
}

}  // namespace
}  // namespace game
