// Placing units out of buildings: the ring's order round 1 x 1 and 2 x 2 buildings, what the
// building and the unit are told, whose units are placed, the exit along the building's path and
// the free neighbour square.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "net/net_state.h"
#include "tests/world/unit_fixture.h"
#include "world/ring_search.h"
#include "world/unit.h"
#include "world/unit_flags.h"
#include "world/unit_list_files.h"
#include "world/unit_orders.h"
#include "world/unit_type_ids.h"

namespace world {
namespace {

using testing_support::CallsNamed;
using world_test::UnitWorld;

// A path that answers the steps it was given.
class StepsPath : public world_test::TestPath {
 public:
  explicit StepsPath(std::vector<Point> steps) : steps_(std::move(steps)) {}
  std::vector<Point> Steps() const override { return steps_; }

 private:
  std::vector<Point> steps_;
};

class PlaceOutOfBuildingTest : public ::testing::Test {
 protected:
  // An 8 x 8 land map with water (which a tank may not enter) on the given squares.
  void WaterOn(const std::vector<Point>& squares) {
    std::vector<std::string> rows(8, std::string(8, '.'));
    for (const Point& square : squares) {
      rows[square.y][square.x] = '~';
    }
    world.UseMap(rows);
  }

  // A tank just built inside the factory: off the map, pointing at it.
  UNITINFO* BuiltTank(UNITINFO* factory) {
    UNITINFO* tank = UnitWorld::Place(kTank, factory->team, factory->grid_x, factory->grid_y, 2);
    tank->status |= kStatusOffMap;
    tank->parent_unit = factory;
    factory->parent_unit = tank;
    return tank;
  }

  UnitWorld world;
};

TEST(RingSquaresFromWestTest, WalksEachRingClockwiseFromAboveTheSouthWestCorner) {
  const std::vector<Point> one = RingSquaresFromWest(3, 3, 1, 1);
  EXPECT_EQ(one, (std::vector<Point>{{2, 3}, {2, 2}, {3, 2}, {4, 2}, {4, 3}, {4, 4}, {3, 4}, {2, 4}}));
  const std::vector<Point> two = RingSquaresFromWest(3, 3, 2, 1);
  EXPECT_EQ(two, (std::vector<Point>{{2, 4}, {2, 3}, {2, 2}, {3, 2}, {4, 2}, {5, 2}, {5, 3}, {5, 4}, {5, 5},
                                     {4, 5}, {3, 5}, {2, 5}}));
  EXPECT_EQ(RingSquaresFromWest(3, 3, 2, 2).size(), 20u);
  EXPECT_EQ(RingSquaresFromWest(3, 3, 2, 2).back(), (Point{1, 6}));
}

TEST_F(PlaceOutOfBuildingTest, TakesTheFirstFreeSquareOfTheRingFor1x1And2x2Buildings) {
  for (int size : {1, 2}) {
    const std::vector<Point> ring = RingSquaresFromWest(3, 3, size, 1);
    for (size_t blocked = 0; blocked < ring.size(); ++blocked) {
      SCOPED_TRACE("size " + std::to_string(size) + ", blocked " + std::to_string(blocked));
      WaterOn({ring.begin(), ring.begin() + static_cast<std::ptrdiff_t>(blocked)});
      UNITINFO* factory = UnitWorld::Place(size == 2 ? kHeavyUnitsPlant : kRadarStation, 0, 3, 3, 1);
      factory->flags = size == 2 ? (factory->flags | kBuilding) : (factory->flags & ~kBuilding);
      UNITINFO* tank = BuiltTank(factory);

      UNITINFO::PlaceOutOfBuilding(*factory, *tank);

      EXPECT_EQ((Point{tank->target_grid_x, tank->target_grid_y}), ring[blocked]);
      EXPECT_EQ((Point{factory->target_grid_x, factory->target_grid_y}), ring[blocked]);
      EXPECT_EQ(factory->orders, kOrderActivate);
      EXPECT_EQ(factory->state, 1);
      world.calls.clear();
      DestroyGameUnits();
    }
  }
}

TEST_F(PlaceOutOfBuildingTest, ABuilderStepsOffItsBuildingAndNothingChangesWhileTheRingIsFull) {
  WaterOn({});
  UNITINFO* building = UnitWorld::Place(kRadarStation, 0, 3, 3, 1);
  UNITINFO* engineer = UnitWorld::Place(kEngineer, 0, 3, 3, 2);
  engineer->orders = kOrderBuilding;
  engineer->state = kStateAwaitingPlacement;
  UNITINFO::PlaceOutOfBuilding(*building, *engineer);
  EXPECT_EQ((Point{engineer->target_grid_x, engineer->target_grid_y}), (Point{2, 3}));
  EXPECT_EQ(engineer->orders, kOrderActivate);
  EXPECT_EQ(engineer->state, 3);
  EXPECT_EQ(engineer->GetPriorOrder(), kOrderBuilding);
  EXPECT_EQ(building->orders, kOrderAwaiting);

  WaterOn(RingSquaresFromWest(3, 3, 1, 1));
  UNITINFO* tank = BuiltTank(building);
  UNITINFO::PlaceOutOfBuilding(*building, *tank);
  EXPECT_EQ(building->orders, kOrderAwaiting);
  EXPECT_EQ(tank->target_grid_x, 0);
}

TEST_F(PlaceOutOfBuildingTest, OnlyLocalHumanTeamsArePlacedHere) {
  WaterOn({});
  for (uint8_t kind : {kTeamComputer, kTeamRemoteHuman}) {
    world.SetTeam(0, kind, 1);
    teams[0].kind = kind;
    UNITINFO* factory = UnitWorld::Place(kRadarStation, 0, 3, 3, 1);
    UNITINFO* tank = BuiltTank(factory);
    UNITINFO::PlaceOutOfBuilding(*factory, *tank);
    EXPECT_EQ(factory->orders, kOrderAwaiting);
    DestroyGameUnits();
  }
}

TEST_F(PlaceOutOfBuildingTest, TheUnitSendsItsOrderInANetworkGame) {
  WaterOn({});
  net::NetworkGameActive = 1;
  UNITINFO* factory = UnitWorld::Place(kRadarStation, 0, 3, 3, 1);
  UNITINFO::PlaceOutOfBuilding(*factory, *BuiltTank(factory));
  net::NetworkGameActive = 0;
  EXPECT_EQ(CallsNamed(world.calls, "SendUnitStatePacket"), (testing_support::CallLog{"SendUnitStatePacket(1, 5, 1)"}));
}

TEST_F(PlaceOutOfBuildingTest, TheUnitLeavesAlongTheBuildingsPathAsFarAsItCanGo) {
  // The factory at (1, 1) has a path east along row 1 to (6, 1); (6, 1) is water.
  WaterOn({{6, 1}});
  UNITINFO* factory = UnitWorld::Place(kRadarStation, 0, 1, 1, 1);
  factory->path = new StepsPath({{1, 0}, {1, 0}, {1, 0}, {1, 0}, {1, 0}});
  UNITINFO* tank = BuiltTank(factory);
  UNITINFO::PlaceOutOfBuilding(*factory, *tank);
  // The last square it may enter; the factory's exit is two steps out (no negative first step).
  EXPECT_EQ((Point{tank->target_grid_x, tank->target_grid_y}), (Point{5, 1}));
  EXPECT_EQ((Point{factory->target_grid_x, factory->target_grid_y}), (Point{3, 1}));

  // A square the path finder cannot reach is passed over; a first step west leads one step out.
  world.gameFlow.reachable = [](uint32_t square) { return UnpackSquare(square).x != 3; };
  factory->grid_x = 5;
  factory->path = new StepsPath({{-1, 0}, {-1, 0}, {-1, 0}});
  UNITINFO::TrimExitPath(*tank);
  EXPECT_EQ((Point{tank->target_grid_x, tank->target_grid_y}), (Point{2, 1}));
  EXPECT_EQ((Point{factory->target_grid_x, factory->target_grid_y}), (Point{4, 1}));

  // A path of one step is never taken.
  tank->target_grid_x = 0;
  factory->grid_x = 1;
  factory->path = new StepsPath({{1, 0}});
  UNITINFO::TrimExitPath(*tank);
  EXPECT_EQ(tank->target_grid_x, 0);
}

TEST_F(PlaceOutOfBuildingTest, FreeNeighbourSquareSearchesNorthFirstClockwiseOnTheMap) {
  WaterOn({{3, 2}, {4, 2}});
  UNITINFO* tank = UnitWorld::Place(kTank, 0, 3, 3, 1);
  ASSERT_TRUE(tank->FindFreeNeighbourSquare());
  EXPECT_EQ((Point{tank->target_grid_x, tank->target_grid_y}), (Point{4, 3}));

  WaterOn({{0, 1}, {1, 1}, {1, 0}});
  UNITINFO* corner = UnitWorld::Place(kTank, 0, 0, 0, 2);
  EXPECT_FALSE(corner->FindFreeNeighbourSquare());
}

}  // namespace
}  // namespace world
