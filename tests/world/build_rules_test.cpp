// The builder table and where a unit type may stand.
#include "world/build_rules.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "core/setting_keys.h"
#include "tests/world/unit_fixture.h"
#include "world/map_hash_table.h"
#include "world/move_cost.h"
#include "world/unit.h"
#include "world/unit_type_ids.h"

namespace world {
namespace {

using world_test::UnitWorld;

// Checks which builder makes which unit type and where a type may stand. The builder table is
// first walked as raw data, then asked in both directions: from a type to its builder and from a
// builder to its types. The placement tests set up small maps and move from bare terrain to
// squares holding other units. The flags that forbid types are global, so the fixture clears them
// on both sides of each test.
constexpr int kExplosion = 31;
constexpr int kAirBreeder = 67;
constexpr int kAlienAwacs = 107;
constexpr int kPowerPlant = 21;

std::vector<int32_t> Types(const core::SmartArray& array) {
  std::vector<int32_t> types;
  for (int16_t i = 0; i < array->length; ++i) {
    // The array hands out untyped pointers; its elements are read as 32-bit type numbers.
    types.push_back(*static_cast<const int32_t*>(array->At(i)));
  }
  return types;
}

class BuildRulesTest : public ::testing::Test {
 protected:
  BuildRulesTest() { ClearDisabledUnitTypes(); }
  // Clearing again at the end keeps a type forbidden here, such as the shipyard below, from
  // leaking into tests that run later in the same process.
  ~BuildRulesTest() override { ClearDisabledUnitTypes(); }
  UnitWorld world;
};

TEST_F(BuildRulesTest, TheTableIsTwelveGroupsThatFillItExactly) {
  // Each builder with what it builds, in the order the build menus show them.
  const std::vector<std::pair<int, std::vector<int>>> expected = {
      {36, {28, 15, 16, 17, 14, 20, 2, 3, 4, 18}},
      {45, {1, 21, 0, 22, 23, 24, 25, 27, 19, 26, 13}},
      {15, {37, 45, 49, 50, 51, 47, 42, 43, 46, 48}},
      {16, {36, 44, 38, 39, 40, 41, 109, 110}},
      {14, {52, 53, 54, 55, 56, 57, 58, 108}},
      {17, {59, 60, 61, 62, 111}},
      {86, {64, 65, 66, 67, 68, 69, 70, 71, 72, 73}},
      {87, {74, 75, 63, 77, 79, 76, 78, 80, 81, 82, 83}},
      {65, {85, 87, 95, 88, 89}},
      {66, {86, 90, 91, 92, 93, 94, 84}},
      {68, {98, 99, 101, 100, 103, 102}},
      {67, {104, 105, 106, 107}},
  };
  std::vector<std::pair<int, std::vector<int>>> groups;
  size_t at = 0;
  // Each group is a builder, a count and then that many types. Testing at + 1 makes sure the count
  // can be read as well as the builder.
  while (at + 1 < BuilderTable.size()) {
    ASSERT_TRUE(IsUnitType(BuilderTable[at])) << at;
    std::vector<int> types;
    for (int i = 0; i < BuilderTable[at + 1]; ++i) {
      // Stops the test before a count that is too large leads to a read past the end of the table.
      ASSERT_LT(at + 2 + i, BuilderTable.size());
      EXPECT_TRUE(IsUnitType(BuilderTable[at + 2 + i])) << at + 2 + i;
      types.push_back(BuilderTable[at + 2 + i]);
    }
    groups.emplace_back(BuilderTable[at], types);
    // Steps over the builder, the count and the types: the first group lists 10 types, so the next
    // one starts at 12.
    at += 2 + BuilderTable[at + 1];
  }
  // Landing exactly on the size shows that no group is cut short and no number is left over.
  EXPECT_EQ(at, BuilderTable.size());
  EXPECT_EQ(groups, expected);
}

TEST_F(BuildRulesTest, ATypesBuilderIsTheFirstGroupThatListsIt) {
  // A type that no group lists gives -1, as do numbers outside the range of types: -1 and
  // kUnitTypeCount itself.
  const std::pair<int, int> cases[] = {
      {kEngineer, kLightUnitsPlant}, {kConstructor, kHeavyUnitsPlant}, {kTank, kHeavyUnitsPlant},
      {kExplosion, -1},              {kMiningStation, kConstructor},  {kRoad, kEngineer},
      {kAlienRoad, 87},              {kAlienAwacs, kAirBreeder},       {kLightUnitsPlant, kConstructor},
      {-1, -1},                      {kUnitTypeCount, -1},
  };
  for (const auto& [type, builder] : cases) {
    EXPECT_EQ(GetBuilderOf(type), builder) << type;
  }
}

TEST_F(BuildRulesTest, ABuildersTypesComeInTableOrderWithoutTheForbiddenOnes) {
  const std::vector<int32_t> constructor = {28, 15, 16, 17, 14, 20, 2, 3, 4, 18};
  EXPECT_EQ(Types(GetBuildableTypes(kConstructor)), constructor);
  UnitTypeDisabled[kShipyard] = 1;
  std::vector<int32_t> allowed = constructor;
  // Removes only the shipyard and keeps the rest in order, since the list must still follow the
  // table.
  std::erase(allowed, kShipyard);
  EXPECT_EQ(Types(GetBuildableTypes(kConstructor)), allowed);
  EXPECT_EQ(Types(GetBuildableTypes(kAirBreeder)), (std::vector<int32_t>{104, 105, 106, 107}));
  EXPECT_TRUE(Types(GetBuildableTypes(kTank)).empty());
  // With this setting at 1 the constructor gets no types at all, not merely a list without the
  // forbidden shipyard.
  world.SetSetting(core::SettingKey::game_file_type, 1);
  EXPECT_TRUE(Types(GetBuildableTypes(kConstructor)).empty());
  ClearDisabledUnitTypes();
  for (int32_t flag : UnitTypeDisabled) {
    EXPECT_EQ(flag, 0);
  }
}

TEST_F(BuildRulesTest, ATwoByTwoBuildingNeedsAllFourSquaresUnlessTheMoveCostIsNotTested) {
  // The only water is at (3, 1). A 2 by 2 plant placed at (2, 0) covers that square, though its
  // own corner is on land.
  world.UseMap({"....", "...~", "...."});
  EXPECT_TRUE(CanPlaceTypeAtSquare(0, kLightUnitsPlant, 0, 0, 0));
  EXPECT_FALSE(CanPlaceTypeAtSquare(0, kLightUnitsPlant, 3, 0, 0));  // the map's last column
  EXPECT_TRUE(CanPlaceTypeAtSquare(0, kLightUnitsPlant, 3, 0, kPlaceWithoutMoveCost));
  EXPECT_FALSE(CanPlaceTypeAtSquare(0, kLightUnitsPlant, 2, 0, 0));  // water below right
  EXPECT_FALSE(CanPlaceTypeAtSquare(0, kLightUnitsPlant, 0, 2, 0));  // the last row
  EXPECT_TRUE(CanPlaceTypeAtSquare(0, kPowerPlant, 3, 2, 0));        // one square
  EXPECT_FALSE(CanPlaceTypeAtSquare(0, kPowerPlant, 3, 1, 0));       // on water
  // Leaving out the move cost does not lift the basic checks: a square off the map or a number
  // that is no type is still refused.
  EXPECT_FALSE(CanPlaceTypeAtSquare(0, kTank, 4, 0, kPlaceWithoutMoveCost));
  EXPECT_FALSE(CanPlaceTypeAtSquare(0, kTank, -1, 0, kPlaceWithoutMoveCost));
  EXPECT_FALSE(CanPlaceTypeAtSquare(0, -1, 0, 0, kPlaceWithoutMoveCost));
  UnitWorld::Place(kTank, 0, 1, 1, 9);
  EXPECT_TRUE(CanPlaceTypeAtSquare(0, kTank, 1, 1, 0));
  // The same tank on the same square passes without this flag, because a unit of the own team then
  // does not block.
  EXPECT_FALSE(CanPlaceTypeAtSquare(0, kTank, 1, 1, kMoveEveryTeamBlocks));
  EXPECT_FALSE(CanPlaceTypeAtSquare(0, kLightUnitsPlant, 0, 0, kMoveEveryTeamBlocks));  // the tank is in the way
}

TEST_F(BuildRulesTest, AUnitTestedInPlaceDoesNotBlockItselfAndReturnsToTheFront) {
  world.UseLandMap(4, 4);
  UNITINFO* tank = UnitWorld::Place(kTank, 0, 1, 1, 1);
  UNITINFO* road = UnitWorld::Place(kRoad, 0, 1, 1, 2);  // in front of the tank
  // The tank is left out of the test of its own square and then put back at the front of the list,
  // so the order changes from road, tank to tank, road.
  EXPECT_TRUE(CanUnitBecomeType(tank, 1, 1, kBulldozer));
  ASSERT_NE(mapHashTable.FindAt(1, 1), nullptr);
  EXPECT_EQ(ListUnit(mapHashTable.FindAt(1, 1)), tank);
  EXPECT_EQ(ListUnit(mapHashTable.FindAt(1, 1)->Next()), road);
  UnitWorld::Place(kTank, 1, 1, 1, 3)->visible_to[0] = 1;
  EXPECT_FALSE(CanUnitBecomeType(tank, 1, 1, kBulldozer));  // another team's tank is in the way
  // The tank returns to the front after a refusal too, ahead of the enemy tank placed last.
  EXPECT_EQ(ListUnit(mapHashTable.FindAt(1, 1)), tank);
  EXPECT_TRUE(CanUnitBecomeType(road, 1, 1, kBulldozer));  // a stationary unit always may
  EXPECT_FALSE(CanUnitBecomeType(nullptr, 1, 1, kBulldozer));
}

}  // namespace
}  // namespace world
