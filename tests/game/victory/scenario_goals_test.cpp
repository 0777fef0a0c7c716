// Scenarios with goals of their own: scenario 8's heavy weapons carried off by sea, and the base
// buildings of the others, decided for team 0 from the counts of the teams' units by type.
#include "game/victory/scenario_goals.h"

#include <gtest/gtest.h>

#include <vector>

#include "game/victory/mission_goals.h"
#include "game/victory/victory_counting.h"
#include "game/victory/victory_rules.h"
#include "game/victory/victory_state.h"
#include "tests/game/victory/victory_fixture.h"
#include "world/game_flow_services.h"
#include "world/unit.h"
#include "world/unit_type_ids.h"

namespace game {
namespace {

using game_test::VictoryWorld;

// Checks what EvaluateVictory decides for scenarios. Add and Lose keep two records in step: the
// counts by team and type, and the units in the world with their events. Scenario 8 joins those
// counts with list B, which carrier events fill and empty; scenario 15 goes by base buildings, and
// scenario 9 falls back on the victory type.
constexpr int kWeapons[] = {world::kLightningCannon, world::kStasisProjector,
                            world::kConcordAssaultGun};

class ScenarioGoalsTest : public ::testing::Test {
 protected:
  // A unit the team's counts know of, as unit creation counts them.
  world::UNITINFO* Add(int type, int team) {
    // Placing a unit in the world does not raise this count, so without the line the goals would
    // find none of the type.
    world_.ai.AddUnitCount(team, type);
    return world_.Add(type, team);
  }
  void Lose(world::UNITINFO* unit) {
    // The unit must have come from Add, or the count falls one too low. Count and hits change
    // before the event, so its handler meets the state after the loss.
    --world_.ai.typeCounts[{unit->team, unit->unit_type}];
    unit->hits = 0;
    OnUnitEventForVictory(unit->team, *unit, nullptr, world::kEventUnitLost);
  }

  VictoryWorld world_;
};

TEST_F(ScenarioGoalsTest, Scenario8IsWonWithTwoOfEachWeaponAboard) {
  world_.UseMission(kScenarioGame, 8);
  world::UNITINFO* transport = Add(world::kSeaTransport, 0);
  std::vector<world::UNITINFO*> weapons;
  for (int type : kWeapons) {
    for (int i = 0; i < 2; ++i) {
      weapons.push_back(Add(type, 0));
    }
  }
  Add(world::kTank, 1);
  ResetVictoryStatistics();
  for (world::UNITINFO* weapon : weapons) {
    OnUnitEventForVictory(0, *weapon, transport, world::kEventUnitEnteredCarrier);
  }
  EXPECT_EQ(Missions().listB.count, 6);
  // One weapon leaves, 6 - 1 = 5, and one of a kind aboard is short of the two needed.
  OnUnitEventForVictory(0, *weapons[5], transport, world::kEventUnitLeftCarrier);
  EXPECT_EQ(Missions().listB.count, 5);
  EXPECT_EQ(EvaluateVictory(1), kVictoryUndecided) << "one Concord Assault Gun came out";
  OnUnitEventForVictory(0, *weapons[5], transport, world::kEventUnitEnteredCarrier);
  OnUnitEventForVictory(0, *weapons[5], transport, world::kEventUnitEnteredCarrier);
  EXPECT_EQ(Missions().listB.count, 6) << "in the list once";
  EXPECT_EQ(EvaluateVictory(2), kVictorySuccess);
}

TEST_F(ScenarioGoalsTest, Scenario8IsLostWithTheLastSeaTransport) {
  world_.UseMission(kScenarioGame, 8);
  world::UNITINFO* transport = Add(world::kSeaTransport, 0);
  // Two of each weapon is just enough, so the loss of the transport is the only cause of the
  // failure.
  for (int type : kWeapons) {
    Add(type, 0);
    Add(type, 0);
  }
  ResetVictoryStatistics();
  Victory().flag = 1;
  EXPECT_EQ(EvaluateVictory(1), kVictoryUndecided);
  Lose(transport);
  EXPECT_EQ(EvaluateVictory(2), kVictoryFailed);
}

TEST_F(ScenarioGoalsTest, Scenario8IsLostWithFewerThanTwoOfAWeapon) {
  world_.UseMission(kScenarioGame, 8);
  Add(world::kSeaTransport, 0);
  world::UNITINFO* gun = nullptr;
  for (int type : kWeapons) {
    Add(type, 0);
    gun = Add(type, 0);
  }
  ResetVictoryStatistics();
  // gun is the last one added, the second Concord Assault Gun; its loss leaves one while the
  // transport remains.
  Lose(gun);
  EXPECT_EQ(EvaluateVictory(1), kVictoryFailed);
}

TEST_F(ScenarioGoalsTest, TheOtherScenariosGoByTheBaseBuildings) {
  world_.UseMission(kScenarioGame, 15);
  Add(world::kHeavyUnitsPlant, 0);
  world::UNITINFO* theirs = Add(world::kResearchStations, 1);  // the aliens' equivalent
  Add(world::kTank, 1);                                        // no base building
  ResetVictoryStatistics();
  Victory().flag = 1;
  EXPECT_EQ(EvaluateVictory(1), kVictoryUndecided);
  Lose(theirs);
  // The loss leaves the flag set, so the next evaluation needs no help from the test.
  EXPECT_EQ(Victory().flag, 1);
  EXPECT_EQ(EvaluateVictory(2), kVictorySuccess);
}

TEST_F(ScenarioGoalsTest, AScenarioWithoutGoalsOfItsOwnGoesByTheVictoryType) {
  world_.UseMission(kScenarioGame, 9);
  core::CurrentVictoryType = kVictoryKillMiningStations;
  // A plant counts as a base building in scenario 15, but does not help here, where the victory
  // type asks for mining stations.
  Add(world::kHeavyUnitsPlant, 0);
  ResetVictoryStatistics();
  Victory().flag = 1;
  EXPECT_EQ(EvaluateVictory(1), kVictoryFailed) << "no mining station";
}

}  // namespace
}  // namespace game
