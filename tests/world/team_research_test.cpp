// Research: the size of a step, the choice of a topic within its bound, and buying steps from the
// team's credit in turns and in real time.
#include "world/team_research.h"

#include <gtest/gtest.h>

#include <gmock/gmock.h>

#include "net/net_state.h"
#include "tests/support/test_world.h"
#include "world/game_flow_state.h"
#include "world/team_info.h"
#include "world/team_unit_values.h"

namespace world {
namespace {

using testing::ElementsAre;
using testing_support::CallsNamed;

constexpr int kTank = 38;
constexpr int kScout = 37;
constexpr int kRedTeam = 0;

TEST(ResearchStep, GrowsWithTheBaseValue) {
  struct Case {
    int base;
    int step;
  };
  for (const Case& c : {Case{-3, 1}, Case{0, 1}, Case{14, 1}, Case{15, 2}, Case{24, 2},
                        Case{25, 3}, Case{94, 9}, Case{95, 10}, Case{500, 10}}) {
    EXPECT_EQ(ResearchStep(c.base), c.step) << c.base;
  }
}

TEST(AttributeStep, ShieldsAndHitsStepInPairs) {
  struct Case {
    int attribute;
    int base;
    int step;
  };
  const Case cases[] = {
      {kAttributeShields, 40, 4},  {kAttributeAttack, 14, 1},  {kAttributeHits, 200, 20},
      {kAttributeHits, 31, 4},     {kAttributeShields, 29, 2}, {kAttributeHits, -3, 2},
      {kAttributeRange, 40, 4},    {kAttributeScan, 95, 10},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(AttributeStep(c.attribute, c.base), c.step) << c.attribute << " of " << c.base;
  }
}

class TeamResearchTest : public testing::Test {
 protected:
  void SetUp() override {
    world_.UseSampleResources();
    world_.SetTeam(kRedTeam, kTeamLocalHuman, 4);  // Clan D: no fighting unit changed
    world_.SetTeam(1, kTeamComputer, 4);
    world_.StartGame();
    GameFlow().GameSpeed = 10;
  }

  TeamInfo& Red() { return teams[kRedTeam]; }
  UnitValues& Current(int type) { return *teamUnitValues[kRedTeam].Current(type); }
  UnitValues& Base(int type) { return *teamUnitValues[kRedTeam].Base(type); }

  testing_support::TestWorld world_;
};

TEST_F(TeamResearchTest, NoTargetsNoTopic) {
  ChooseResearchTopic(kRedTeam);
  EXPECT_EQ(Red().researchCost, 0x7FFF);
  EXPECT_EQ(Red().researchGoal.unitType, -1);
  EXPECT_EQ(Red().researchGoal.attribute, -1);
}

// At research level 0 a topic stays open while one more step keeps the value within a tenth above
// its base: attack 14 to 15, hits 200 to 220.
TEST_F(TeamResearchTest, LevelZeroBoundsTheTopic) {
  struct Case {
    int attribute;
    int base;
    int current;
    bool open;
  };
  const Case cases[] = {
      {kAttributeAttack, 14, 14, true}, {kAttributeAttack, 14, 15, false},
      {kAttributeHits, 200, 200, true}, {kAttributeHits, 200, 201, false},
      {kAttributeHits, 200, 230, false},  // raised beyond the bound by other means
      {kAttributeRange, 0, 0, false},     // nothing to research from
  };
  for (const Case& c : cases) {
    Base(kTank).GetValuePtr(c.attribute) = static_cast<int16_t>(c.base);
    auto* current = new UnitValues(Base(kTank));
    current->GetValuePtr(c.attribute) = static_cast<int16_t>(c.current);
    teamUnitValues[kRedTeam].currentValues[kTank] = current;
    Red().researchTargets = {};
    Red().researchTargets[kTank][c.attribute] = 1000;
    ChooseResearchTopic(kRedTeam);
    EXPECT_EQ(Red().researchGoal.unitType, c.open ? kTank : -1) << c.attribute << " " << c.current;
    teamUnitValues[kRedTeam].currentValues[kTank] = teamUnitValues[kRedTeam].baseValues[kTank];
  }
}

TEST_F(TeamResearchTest, HigherResearchLevelWidensTheBound) {
  Base(kTank).attack = 14;
  auto* current = new UnitValues(Base(kTank));
  current->attack = 16;
  teamUnitValues[kRedTeam].currentValues[kTank] = current;
  Red().researchTargets[kTank][kAttributeAttack] = 1000;
  Red().researchTopics[kAttributeAttack].level = 1;  // 14 + 28 / 10 = 16: still shut
  ChooseResearchTopic(kRedTeam);
  EXPECT_EQ(Red().researchGoal.unitType, -1);
  Red().researchTopics[kAttributeAttack].level = 2;  // 14 + 42 / 10 = 18
  ChooseResearchTopic(kRedTeam);
  EXPECT_EQ(Red().researchGoal.unitType, kTank);
}

// Open topics of the sample values at level 0: the Scout's scan (10 to 11), the Tank's attack (14
// to 15) and hits (200 to 220).
TEST_F(TeamResearchTest, CheapestTopicWinsAndTiesKeepTheEarlierPair) {
  Base(kTank).hits = 200;
  Red().researchTargets[kScout][kAttributeScan] = 100;
  Red().researchTargets[kTank][kAttributeAttack] = 100;
  Red().researchTargets[kTank][kAttributeHits] = 1000;
  world_.screen.upgradeCost = [](int, int type, int attribute) -> int16_t {
    return type == kTank && attribute == kAttributeHits ? 5 : 9;
  };
  ChooseResearchTopic(kRedTeam);
  EXPECT_EQ(Red().researchGoal.unitType, kTank);
  EXPECT_EQ(Red().researchGoal.attribute, kAttributeHits);
  EXPECT_EQ(Red().researchCost, 5);

  world_.screen.upgradeCost = [](int, int, int) -> int16_t { return 9; };
  ChooseResearchTopic(kRedTeam);
  EXPECT_EQ(Red().researchGoal.unitType, kScout);  // type 37 before 38
  EXPECT_EQ(Red().researchGoal.attribute, kAttributeScan);
}

TEST_F(TeamResearchTest, ComputerTeamPlansBeforeItChooses) {
  world_.ai.planUpgrades = [](int team) {
    teams[team].researchTargets[kTank][kAttributeAttack] = 20;
  };
  ChooseResearchTopic(1);
  EXPECT_THAT(CallsNamed(world_.calls, "PlanComputerUpgrades"),
              ElementsAre("PlanComputerUpgrades(1)"));
  EXPECT_EQ(teams[1].researchGoal.unitType, kTank);
  ChooseResearchTopic(kRedTeam);  // a human team has no plan
  EXPECT_EQ(CallsNamed(world_.calls, "PlanComputerUpgrades").size(), 1u);
}

// Turn by turn the team buys steps while its credit covers them; each step is a fresh copy, so
// a unit built earlier keeps the record it holds.
TEST_F(TeamResearchTest, TurnStepsArePaidFromTheCreditInALoop) {
  Red().researchTargets[kTank][kAttributeSpeed] = 100;  // speed 7: 7 + 7 / 10 leaves no step
  Red().researchTargets[kTank][kAttributeAttack] = 100;  // attack 14: one step to 15
  Base(kTank).hits = 40;                                 // steps of 4 up to 44
  Red().researchTargets[kTank][kAttributeHits] = 1000;
  Red().researchTopics[kAttributeHits].level = 1;  // up to 48
  world_.screen.upgradeCost = [](int, int, int attribute) -> int16_t {
    return attribute == kAttributeHits ? 3 : 4;
  };
  teamUnitValues[kRedTeam].credit = 12;
  core::SmartPointer heldByAUnit = teamUnitValues[kRedTeam].currentValues[kTank];
  AdvanceTeamResearch(kRedTeam, 1280);
  EXPECT_EQ(Current(kTank).hits, 48);  // 40 + 4 + 4 for 3 each
  EXPECT_EQ(Current(kTank).attack, 15);  // then 14 + 1 for 4
  EXPECT_EQ(static_cast<UnitValues*>(heldByAUnit.Get())->hits, 40);
  EXPECT_EQ(Base(kTank).hits, 40);
  EXPECT_EQ(teamUnitValues[kRedTeam].credit, 2);
  EXPECT_EQ(Red().upgradeSpending, 10);
  EXPECT_EQ(Red().researchGoal.unitType, -1);  // nothing left to research
  EXPECT_EQ(Red().researchCountdown, 100);     // ten times the game speed
}

TEST_F(TeamResearchTest, StepsStopWhenTheCreditRunsOut) {
  Base(kTank).attack = 100;  // steps of 10 up to 110
  Red().researchTargets[kTank][kAttributeAttack] = 1000;
  Red().researchTopics[kAttributeAttack].level = 9;  // up to 100 + 100 = 200
  world_.screen.upgradeCost = [](int, int, int) -> int16_t { return 4; };
  teamUnitValues[kRedTeam].credit = 11;
  AdvanceTeamResearch(kRedTeam, 1280);
  EXPECT_EQ(Current(kTank).attack, 120);
  EXPECT_EQ(teamUnitValues[kRedTeam].credit, 3);
  EXPECT_EQ(Red().upgradeSpending, 8);
  EXPECT_EQ(Red().researchGoal.unitType, kTank);  // waits for more gold
}

// However the price is made, a step costs at least 1: the credit always runs out.
TEST_F(TeamResearchTest, FreeStepsStillCostOne) {
  Base(kTank).attack = 100;
  Red().researchTargets[kTank][kAttributeAttack] = 1000;
  Red().researchTopics[kAttributeAttack].level = 9;  // up to 200
  world_.screen.upgradeCost = [](int, int, int) -> int16_t { return 0; };
  teamUnitValues[kRedTeam].credit = 5;
  AdvanceTeamResearch(kRedTeam, 1280);
  EXPECT_EQ(Current(kTank).attack, 150);
  EXPECT_EQ(teamUnitValues[kRedTeam].credit, 0);
}

TEST_F(TeamResearchTest, RealTimeChoosesFirstThenTakesOneStepAtATime) {
  GameFlow().PlayMode = kPlayModeRealTime;
  Base(kTank).attack = 100;
  Red().researchTargets[kTank][kAttributeAttack] = 1000;
  Red().researchTopics[kAttributeAttack].level = 9;
  teamUnitValues[kRedTeam].credit = 100;
  AdvanceTeamResearch(kRedTeam, 10);  // chooses only
  EXPECT_EQ(Red().researchGoal.unitType, kTank);
  EXPECT_EQ(Current(kTank).attack, 100);
  EXPECT_EQ(Red().researchCountdown, 100);
  AdvanceTeamResearch(kRedTeam, 10);  // counting down
  EXPECT_EQ(Red().researchCountdown, 90);
  Red().researchCountdown = 0;
  AdvanceTeamResearch(kRedTeam, 10);
  EXPECT_EQ(Current(kTank).attack, 110);
  EXPECT_EQ(teamUnitValues[kRedTeam].credit, 99);
}

// With the game speed at most 20 the countdown is at most 200 ticks: a turn-based team (1280
// ticks a turn) researches every turn.
TEST_F(TeamResearchTest, CountdownRunsOutEveryTurn) {
  Base(kTank).attack = 100;
  Red().researchTargets[kTank][kAttributeAttack] = 1000;
  Red().researchTopics[kAttributeAttack].level = 9;
  teamUnitValues[kRedTeam].credit = 1;
  for (int speed : {0, 1, 11, int{kMaxGameSpeed}}) {
    GameFlow().GameSpeed = static_cast<int16_t>(speed);
    const int before = Current(kTank).attack;
    AdvanceTeamResearch(kRedTeam, 1280);
    EXPECT_EQ(Current(kTank).attack, before + 10) << speed;
    teamUnitValues[kRedTeam].credit = 1;
  }
}

TEST_F(TeamResearchTest, OnlyLocalAndComputerTeamsResearch) {
  for (uint8_t kind : {kTeamNone, kTeamRemoteHuman, kTeamOut}) {
    Red().kind = kind;
    Red().researchCountdown = 5;
    AdvanceTeamResearch(kRedTeam, 1280);
    EXPECT_EQ(Red().researchCountdown, 5) << int{kind};
  }
}

TEST_F(TeamResearchTest, NetworkGameSendsEachStep) {
  Red().researchTargets[kTank][kAttributeAttack] = 100;
  teamUnitValues[kRedTeam].credit = 10;
  AdvanceTeamResearch(kRedTeam, 1280);
  EXPECT_EQ(Current(kTank).attack, 15);
  EXPECT_TRUE(CallsNamed(world_.calls, "SendUnitValuesPacket").empty());

  net::NetworkGameActive = 1;
  Red().researchTargets[kScout][kAttributeScan] = 100;
  world_.calls.clear();
  AdvanceTeamResearch(kRedTeam, 1280);
  EXPECT_EQ(Current(kScout).scan, 11);
  EXPECT_THAT(world_.calls, ElementsAre("SendUnitValuesPacket(0, 37)", "SendTeamStatusPacket(0)"));
}

}  // namespace
}  // namespace world
