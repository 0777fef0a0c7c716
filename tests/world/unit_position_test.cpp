// Placing a unit on a square: its pixel place and height, the square hash, coverage and lists;
// and the copy a move leaves behind.
#include <gtest/gtest.h>

#include "tests/world/unit_fixture.h"
#include "world/map_hash_table.h"
#include "world/unit.h"
#include "world/unit_lists.h"
#include "world/world_map.h"

namespace world {
namespace {

using testing_support::CallsNamed;
using world_test::Unit;
using world_test::UnitWorld;

constexpr int kTank = 38;
constexpr int kFactory = 14;  // a shipyard: 2 x 2
constexpr int kExplosion = 118;

class UnitPositionTest : public ::testing::Test {
 protected:
  UnitPositionTest() { world.UseLandMap(16, 8); }

  UnitWorld world;
};

TEST_F(UnitPositionTest, AUnitStandsAtTheCentreOfItsSquareAndABuildingAtTheCentreOfItsFour) {
  // Square (10, 5) falls toward its south-east corner: the height is that of the first square's
  // centre (30), not of the footprint's centre near that corner.
  const int stride = worldMap.mapWidth + 1;
  for (int corner : {5 * stride + 10, 5 * stride + 11, 6 * stride + 10}) {
    worldMap.cornerHeights[corner] = 40;
  }
  core::SmartPointer factory = UnitWorld::Make(kFactory, 0, 0, 0, 1);
  Unit(factory)->PlaceAt(10, 5, true);
  EXPECT_EQ(Unit(factory)->x, 703);
  EXPECT_EQ(Unit(factory)->y, 383);
  EXPECT_EQ(Unit(factory)->grid_x, 10);
  EXPECT_EQ(Unit(factory)->grid_y, 5);
  EXPECT_EQ(Unit(factory)->z, 30);
  for (auto [x, y] : {std::pair{10, 5}, std::pair{11, 5}, std::pair{10, 6}, std::pair{11, 6}}) {
    ASSERT_NE(mapHashTable.FindAt(static_cast<int16_t>(x), static_cast<int16_t>(y)), nullptr) << x << ", " << y;
  }

  core::SmartPointer tank = UnitWorld::Make(kTank, 0, 0, 0, 2);
  Unit(tank)->PlaceAt(3, 2, true);
  EXPECT_EQ(Unit(tank)->x, 224);
  EXPECT_EQ(Unit(tank)->y, 160);
}

TEST_F(UnitPositionTest, APlacedUnitGoesToTheFrontOfItsSquareAndIntoTheLists) {
  UNITINFO* first = UnitWorld::Place(kTank, 0, 4, 4, 1);
  core::SmartPointer second = UnitWorld::Make(kTank, 1, 0, 0, 8193);
  Unit(second)->PlaceAt(4, 4, true);
  EXPECT_EQ(ListUnit(mapHashTable.FindAt(4, 4)), Unit(second));
  EXPECT_EQ(ListUnit(mapHashTable.FindAt(4, 4)->Next()), first);
  EXPECT_NE(MobileUnits.FindNode(Unit(second)), nullptr);
  EXPECT_NE(MapOrderedUnits.FindNode(Unit(second)), nullptr);
  EXPECT_EQ(CallsNamed(world.calls, "InvalidateMapRect").size(), 2u);  // shadow, then sprite
}

TEST_F(UnitPositionTest, CoverageComesWithUnitsInPlayExplosionsAndProjectilesUnlessLeftOut) {
  struct Case {
    int type;
    uint16_t id;
    bool noCoverage;
    size_t scans;
  };
  const Case cases[] = {
      {kTank, 1, false, 1},
      {kTank, 1, true, 0},
      {kTank, kNoUnitId, false, 0},     // a placement marker
      {kExplosion, kNoUnitId, false, 1},  // exploding
  };
  for (const Case& c : cases) {
    world.calls.clear();
    core::SmartPointer unit = UnitWorld::Make(c.type, 0, 0, 0, c.id);
    Unit(unit)->PlaceAt(2, 2, c.noCoverage);
    EXPECT_EQ(CallsNamed(world.calls, "UpdateUnitScanMaps").size(), c.scans) << c.type << " " << c.id;
    // Its own (human) team renews its threat record with the coverage.
    EXPECT_EQ(CallsNamed(world.calls, "UpdateThreatRecord").size(), c.scans) << c.type << " " << c.id;
  }
}

TEST_F(UnitPositionTest, ASecondSquareIsLeftOnlyWhenTheUnitStandsOnOne) {
  UNITINFO* tank = UnitWorld::Place(kTank, 0, 4, 4, 1);
  mapHashTable.AddAt(tank, 5, 4, false);
  tank->on_map_twice = 1;
  tank->duplicate_square_x = 5;
  tank->duplicate_square_y = 4;
  tank->ClearDuplicateSquare();
  EXPECT_EQ(tank->on_map_twice, 0);
  EXPECT_EQ(mapHashTable.FindAt(5, 4), nullptr);
  EXPECT_NE(mapHashTable.FindAt(4, 4), nullptr);
  mapHashTable.AddAt(tank, 5, 4, false);
  tank->ClearDuplicateSquare();  // not on two squares: the entry stays
  EXPECT_NE(mapHashTable.FindAt(5, 4), nullptr);
}

TEST_F(UnitPositionTest, TheCopyLeftBehindHasNoPathOrWaypoints) {
  core::SmartPointer tank = UnitWorld::Make(kTank, 0, 3, 3, 1);
  Unit(tank)->path = new world_test::TestPath;
  Unit(tank)->waypoints.PushBack(new world_test::TestPath);
  Unit(tank)->orders = 2;
  core::SmartPointer copy = Unit(tank)->MakeCopy();
  EXPECT_EQ(Unit(copy)->path.Get(), nullptr);
  EXPECT_EQ(Unit(copy)->waypoints.count, 0);
  EXPECT_EQ(Unit(copy)->grid_x, 3);
  EXPECT_EQ(Unit(copy)->orders, 2);
  EXPECT_NE(Unit(tank)->path.Get(), nullptr);
  EXPECT_EQ(Unit(tank)->waypoints.count, 1);
}

}  // namespace
}  // namespace world
