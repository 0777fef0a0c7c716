// The free square beside a unit: the ring's order, the nearness rule, what blocks a square; and
// the move there.
#include "world/next_to_unit.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/world/unit_fixture.h"
#include "world/point.h"
#include "world/unit.h"
#include "world/game_flow_services.h"
#include "world/unit_orders.h"

namespace world {
namespace {

using world_test::Unit;
using world_test::UnitWorld;

// A reachability answer that logs the squares asked, in order: none reachable, or all but the
// refused ones.
class WalkLog : public SquareReachability {
 public:
  bool IsReachable(uint32_t square) override {
    const Point point = UnpackSquare(square);
    asked.push_back(point);
    for (const Point& refusal : refused) {
      if (refusal == point) {
        return false;
      }
    }
    return reachAll;
  }
  std::vector<Point> asked;
  std::vector<Point> refused;
  bool reachAll = false;
};

class NextToUnitTest : public ::testing::Test {
 protected:
  NextToUnitTest() { world.UseLandMap(12, 12); }

  // A 12 x 12 land map whose listed squares only aircraft may enter.
  void Block(const std::vector<Point>& squares) {
    std::vector<std::string> rows(12, std::string(12, '.'));
    for (const Point& square : squares) {
      rows[square.y][square.x] = '#';
    }
    world.UseMap(rows);
  }

  UnitWorld world;
};

TEST_F(NextToUnitTest, OnATieTheRingsFirstSquareWinsGoingNorthEastSouthThenWestFromTheLowerLeftCorner) {
  // A tank standing on the target's square has the four straight neighbours at the same
  // distance; the ring meets them west, north, east, south.
  struct Case {
    std::vector<Point> blocked;
    Point expected;
  };
  const Case cases[] = {
      {{}, {2, 3}},
      {{{2, 3}}, {3, 2}},
      {{{2, 3}, {3, 2}}, {4, 3}},
      {{{2, 3}, {3, 2}, {4, 3}}, {3, 4}},
      {{{2, 3}, {3, 2}, {4, 3}, {3, 4}}, {2, 4}},  // then the diagonals, the start corner first
  };
  for (const Case& c : cases) {
    Block(c.blocked);
    core::SmartPointer target = UnitWorld::Make(kTank, 0, 3, 3);
    core::SmartPointer tank = UnitWorld::Make(kTank, 0, 3, 3);
    int16_t x = -1;
    int16_t y = -1;
    ASSERT_TRUE(FindFreeSquareNextToUnit(*Unit(tank), *Unit(target), nullptr, x, y));
    EXPECT_EQ((Point{x, y}), c.expected) << c.blocked.size();
  }
}

TEST_F(NextToUnitTest, TheRingIsWalkedFromTheLowerLeftCornerClockwiseSkippingSquaresOffTheMap) {
  struct Case {
    const char* what;
    int type;
    int x;
    int y;
    std::vector<Point> walk;
  };
  const Case cases[] = {
      {"one square", kTank, 3, 3, {{2, 4}, {2, 3}, {2, 2}, {3, 2}, {4, 2}, {4, 3}, {4, 4}, {3, 4}}},
      {"2 x 2",
       kDepot,
       3,
       3,
       {{2, 5}, {2, 4}, {2, 3}, {2, 2}, {3, 2}, {4, 2}, {5, 2}, {5, 3}, {5, 4}, {5, 5}, {4, 5}, {3, 5}}},
      {"in the corner", kTank, 0, 0, {{1, 0}, {1, 1}, {0, 1}}},
  };
  for (const Case& c : cases) {
    core::SmartPointer target = UnitWorld::Make(c.type, 0, c.x, c.y);
    core::SmartPointer tank = UnitWorld::Make(kTank, 0, 8, 8);
    WalkLog walk;  // reaches nothing, so every square of the ring is asked
    int16_t x = -1;
    int16_t y = -1;
    EXPECT_FALSE(FindFreeSquareNextToUnit(*Unit(tank), *Unit(target), &walk, x, y)) << c.what;
    EXPECT_EQ(walk.asked, c.walk) << c.what;
  }
}

TEST_F(NextToUnitTest, TheNearestReachableSquareWinsTheLongerAxisCountingTwice) {
  core::SmartPointer depot = UnitWorld::Make(kDepot, 0, 3, 3);  // squares 3 and 4 each way
  core::SmartPointer tank = UnitWorld::Make(kTank, 0, 10, 4);
  struct Case {
    std::vector<Point> unreachable;
    Point expected;
  };
  const Case cases[] = {
      {{}, {5, 4}},
      // (5, 3) and (5, 5) both lie 1 + 2 * 5 away, nearer than (5, 2) at 2 + 2 * 5; the first wins.
      {{{5, 4}}, {5, 3}},
      {{{5, 4}, {5, 3}}, {5, 5}},
  };
  for (const Case& c : cases) {
    WalkLog reach;
    reach.refused = c.unreachable;
    reach.reachAll = true;
    int16_t x = -1;
    int16_t y = -1;
    ASSERT_TRUE(FindFreeSquareNextToUnit(*Unit(tank), *Unit(depot), &reach, x, y));
    EXPECT_EQ((Point{x, y}), c.expected);
  }
}

TEST_F(NextToUnitTest, SquaresTheUnitCannotEnterOrThatAreTakenAreNotFree) {
  Block({{2, 3}, {3, 2}, {4, 3}});
  UnitWorld::Place(kTank, 1, 3, 4, 0x2001)->visible_to[0] = 1;  // a seen enemy tank stands south
  core::SmartPointer target = UnitWorld::Make(kTank, 0, 3, 3);
  core::SmartPointer tank = UnitWorld::Make(kTank, 0, 3, 3);
  int16_t x = -1;
  int16_t y = -1;
  ASSERT_TRUE(FindFreeSquareNextToUnit(*Unit(tank), *Unit(target), nullptr, x, y));
  EXPECT_EQ((Point{x, y}), (Point{2, 4}));  // the nearest diagonal: the ring's first
}

TEST_F(NextToUnitTest, AUnitSentNextToAnotherReplacesItsMoveAndKeepsItsOtherOrders) {
  core::SmartPointer target = UnitWorld::Make(kTank, 0, 3, 3);
  core::SmartPointer held = UnitWorld::Make(kTank, 0, 8, 3);
  UNITINFO& tank = *Unit(held);
  tank.SetOrder(kOrderRepairing, 1);
  tank.SetOrder(kOrderMoving, 3);
  ASSERT_TRUE(MoveNextToUnit(tank, *Unit(target)));
  EXPECT_EQ((Point{tank.target_grid_x, tank.target_grid_y}), (Point{4, 3}));
  EXPECT_EQ(tank.orders, kOrderMoving);
  EXPECT_EQ(tank.state, 0);
  ASSERT_EQ(tank.prior_orders.length, 2);
  EXPECT_EQ(tank.prior_orders[1].order, kOrderRepairing);

  // Nothing reachable: nothing changes.
  world.gameFlow.reachable = [](uint32_t) { return false; };
  tank.target_grid_x = 0;
  EXPECT_FALSE(MoveNextToUnit(tank, *Unit(target)));
  EXPECT_EQ(tank.target_grid_x, 0);
  EXPECT_EQ(tank.prior_orders.length, 2);
}

}  // namespace
}  // namespace world
