// The price of an upgrade step: the power rule, the steps of shields and hits, the computer
// teams' opponent levels, and prices held within 1 to 0x7FFF.
#include "screen/upgrade_cost.h"

#include <gtest/gtest.h>

#include "tests/support/test_world.h"
#include "world/team_info.h"
#include "world/team_unit_values.h"

namespace screen {
namespace {

constexpr int kTank = 38;

class UpgradeCostTest : public testing::Test {
 protected:
  void SetUp() override {
    world_.UseSampleResources();
    world_.SetTeam(0, world::kTeamLocalHuman, 4);
    world_.SetTeam(1, world::kTeamComputer, 4);
    world_.StartGame();
  }

  // Gives both teams' Tank one attribute at base b and current v.
  void Set(int attribute, int base, int current) {
    for (int team : {0, 1}) {
      world::TeamUnitValues& table = world::teamUnitValues[team];
      table.Base(kTank)->GetValuePtr(attribute) = static_cast<int16_t>(base);
      auto* raised = new world::UnitValues(*table.Base(kTank));
      raised->GetValuePtr(attribute) = static_cast<int16_t>(current);
      table.currentValues[kTank] = raised;
    }
  }

  testing_support::TestWorld world_;
};

TEST_F(UpgradeCostTest, PriceFollowsTheRuleOfEachAttribute) {
  struct Case {
    int attribute;
    int base;
    int current;
    int cost;
  };
  const Case cases[] = {
      {world::kAttributeAttack, 10, 10, 4},    // trunc(4 * 1.1^7.5) - 4 = 8 - 4
      {world::kAttributeRange, 10, 10, 8},     // factor 8: 16 - 8
      {world::kAttributeHits, 20, 20, 2},      // step 2, factor 2: trunc(2 * 1.1^7.5) - 2 = 4 - 2
      {world::kAttributeShields, 40, 40, 2},   // step 4: trunc(2 * 1.1^7.5) - 2 = 4 - 2
      {world::kAttributeAttack, 10, 12, 13},   // trunc(4 * 1.3^7.5) - trunc(4 * 1.2^7.5) = 28 - 15
      {world::kAttributeScan, 0, 0, 1},        // no base: at least 1
      {world::kAttributeAttack, 1, 100, 0x7FFF},  // far beyond its base: the highest price
  };
  for (const Case& c : cases) {
    Set(c.attribute, c.base, c.current);
    EXPECT_EQ(GetUpgradeCost(0, kTank, c.attribute), c.cost)
        << c.attribute << ": " << c.base << " to " << c.current;
  }
}

TEST_F(UpgradeCostTest, ComputerTeamsPayByOpponentLevel) {
  Set(world::kAttributeRange, 10, 10);  // 8 for a human team
  struct Case {
    int opponent;
    int cost;
  };
  for (const Case& c : {Case{0, 10}, Case{1, 8}, Case{4, 6}, Case{5, 5}}) {
    world_.SetSetting(core::SettingKey::opponent, c.opponent);
    EXPECT_EQ(GetUpgradeCost(1, kTank, world::kAttributeRange), c.cost) << c.opponent;
    EXPECT_EQ(GetUpgradeCost(0, kTank, world::kAttributeRange), 8) << c.opponent;
  }
  Set(world::kAttributeHits, 20, 20);  // 2, two thirds of which is 1
  world_.SetSetting(core::SettingKey::opponent, 5);
  EXPECT_EQ(GetUpgradeCost(1, kTank, world::kAttributeHits), 1);
}

TEST_F(UpgradeCostTest, UnknownTeamsAndTypesCostOne) {
  EXPECT_EQ(GetUpgradeCost(0, -1, 0), 1);
  EXPECT_EQ(GetUpgradeCost(0, world::kUnitTypeCount, 0), 1);
  EXPECT_EQ(GetUpgradeCost(7, kTank, 0), 1);
  EXPECT_EQ(GetUpgradeCost(3, kTank, 0), 1);  // a team whose values were never built
}

}  // namespace
}  // namespace screen
