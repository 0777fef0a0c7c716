// A unit in another's way steps onto the free neighbour that turns most away from the other's
// way; squares on either side of that way rank alike.
#include <gtest/gtest.h>

#include "tests/world/unit_fixture.h"
#include "world/map_hash_table.h"
#include "world/team_info.h"
#include "world/unit.h"
#include "world/unit_orders.h"

namespace world {
namespace {

using testing_support::CallLog;
using testing_support::CallsNamed;
using world_test::UnitWorld;

constexpr int kEast = 2;

class UnitStepAsideTest : public ::testing::Test {
 protected:
  UnitStepAsideTest() {
    world.UseLandMap(8, 8);
    unit_ = UnitWorld::Place(kTank, 0, 3, 3, 1);
    unit_->speed = 4;
  }

  void Block(int x, int y) { UnitWorld::Place(kTank, 0, x, y, static_cast<uint16_t>(100 + ++blockers_)); }

  UnitWorld world;
  UNITINFO* unit_ = nullptr;
  int blockers_ = 0;
};

struct AsideCase {
  const char* name;
  std::vector<Point> blocked;
  uint8_t speed;
  Point chosen;
};

TEST_F(UnitStepAsideTest, TheSquareTurningMostAwayWins) {
  const AsideCase cases[] = {
      // North and south turn a quarter away from an eastward way: north comes first.
      {"north", {}, 4, {0, -1}},
      {"south when north is taken", {{3, 2}}, 4, {0, 1}},
      {"then the first diagonal", {{3, 2}, {3, 4}}, 4, {1, -1}},
      // With 1 movement point a diagonal step (4 x 3 / 2) is too dear: straight on it is.
      {"no diagonal without the points", {{3, 2}, {3, 4}}, 1, {1, 0}},
  };
  for (const AsideCase& c : cases) {
    SCOPED_TRACE(c.name);
    unit_->orders = kOrderAwaiting;
    unit_->state = 0;
    for (const Point square : c.blocked) {
      Block(square.x, square.y);
    }
    unit_->speed = c.speed;
    world.calls.clear();
    ASSERT_TRUE(unit_->StepAside(3, 3, kEast));
    EXPECT_EQ(CallsNamed(world.calls, "MakeOneStepPath"),
              (CallLog{testing_support::FormatCall("MakeOneStepPath", 1, c.chosen.x, c.chosen.y)}));
    EXPECT_EQ(unit_->orders, kOrderMoving);
    EXPECT_EQ(unit_->state, 2);
    for (const Point square : c.blocked) {
      while (core::ListNode* node = mapHashTable.FindAt(square.x, square.y)) {
        mapHashTable.RemoveUnit(ListUnit(node));
      }
    }
  }
}

TEST_F(UnitStepAsideTest, AComputerUnitWithoutPointsGetsThoseOfTheStep) {
  teams[0].kind = kTeamComputer;
  unit_->speed = 0;
  ASSERT_TRUE(unit_->StepAside(3, 3, kEast));
  EXPECT_EQ(unit_->speed, 1);  // (4 + 3) / 4
}

TEST_F(UnitStepAsideTest, UnitsThatCannotStepAside) {
  unit_->speed = 0;
  EXPECT_FALSE(unit_->StepAside(3, 3, kEast));  // a human unit without points
  unit_->speed = 4;
  unit_->orders = kOrderFiring;
  EXPECT_FALSE(unit_->StepAside(3, 3, kEast));
  unit_->orders = kOrderAwaiting;
  for (const Point step : kDirectionSteps) {
    Block(3 + step.x, 3 + step.y);
  }
  EXPECT_FALSE(unit_->StepAside(3, 3, kEast));
}

TEST_F(UnitStepAsideTest, AMovingUnitOrOneOnlyPassingThroughMakesRoomAtOnce) {
  unit_->orders = kOrderMoving;
  unit_->state = 3;
  world.calls.clear();
  EXPECT_TRUE(unit_->StepAside(3, 3, kEast));
  EXPECT_TRUE(CallsNamed(world.calls, "MakeOneStepPath").empty());

  unit_->SetDuplicateSquare(4, 3);
  EXPECT_TRUE(unit_->StepAside(4, 3, kEast));
  EXPECT_EQ(mapHashTable.FindAt(4, 3), nullptr);
  EXPECT_EQ(unit_->on_map_twice, 0);
}

}  // namespace
}  // namespace world
