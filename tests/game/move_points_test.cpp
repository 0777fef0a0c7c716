// Movement points spent in turn play.
#include "game/move_points.h"

#include <gtest/gtest.h>

#include "tests/world/unit_fixture.h"
#include "world/game_flow_state.h"
#include "world/unit.h"
#include "world/unit_type_ids.h"
#include "world/unit_values.h"

namespace game {
namespace {

using world_test::Unit;
using world_test::UnitWorld;

// Runs one tank per row through a single spend of movement points and compares its speed, group
// speed and shots with the row. A fresh world for each row keeps one spend from lowering the next
// row's start values.
TEST(MovePointsTest, SpeedGroupSpeedAndTheShotsOfAUnitThatMayNotMoveAfterFiringFallWithTheCost) {
  struct Case {
    const char* what;
    uint8_t playMode;
    uint8_t moveAndFire;
    uint8_t groupSpeed;
    int cost;
    uint8_t speed;
    uint8_t groupSpeedAfter;
    uint8_t shots;
  };
  const Case cases[] = {
      {"plain", world::kPlayModeTurns, 1, 0, 3, 5, 0, 4},
      {"never below 0", world::kPlayModeTurns, 1, 0, 12, 0, 0, 4},
      {"group speed stays at least 1", world::kPlayModeTurns, 1, 2, 3, 5, 1, 4},
      {"shots follow the movement left", world::kPlayModeTurns, 0, 0, 4, 4, 0, 2},  // 4 * 4 / 8
      {"free in real time", world::kPlayModeRealTime, 0, 2, 3, 8, 2, 4},
  };
  for (const Case& c : cases) {
    UnitWorld world;
    world::GameFlow().PlayMode = c.playMode;
    // The real-time row spends nothing and expects speed 8 and 4 shots, so these values are what
    // the tank starts with. They must be set before the unit is made.
    world::UnitValues& values = world.Values(0, world::kTank);
    values.speed = 8;
    values.rounds = 4;
    core::SmartPointer held = UnitWorld::Make(world::kTank, 0);
    world::UNITINFO& tank = *Unit(held);
    tank.move_and_fire = c.moveAndFire;
    // A group speed of 2 less a cost of 3 is held at 1, while a group speed of 0 stays 0.
    tank.group_speed = c.groupSpeed;
    SpendUnitMovePoints(tank, c.cost);
    EXPECT_EQ(tank.speed, c.speed) << c.what;
    EXPECT_EQ(tank.group_speed, c.groupSpeedAfter) << c.what;
    EXPECT_EQ(tank.shots, c.shots) << c.what;
  }
}

}  // namespace
}  // namespace game
