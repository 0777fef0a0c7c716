// Whether terrain blocks a shot, asked as the world's range test asks it.
#include "game/sight/line_of_fire.h"

#include <gtest/gtest.h>

#include "game/world_game_flow_services.h"
#include "tests/game/sight/sight_fixture.h"
#include "world/distances.h"
#include "world/point.h"
#include "world/unit_type_ids.h"

namespace game {
namespace {

using game_test::SightWorld;

// The world's range test with game flow's own answers installed.
class FireWorld : public SightWorld {
 public:
  FireWorld() { world::InstallServices<world::GameFlowServices>(&services); }
  WorldGameFlowServices services;
};

TEST(LineOfFire, ASubmarineNeedsWaterUnderEveryStepEvenWithLineOfSightOff) {
  FireWorld world;
  world.SetSetting(core::SettingKey::line_of_sight, 0);
  world.UseMap({"~.~~,~"});
  world::UNITINFO* submarine = SightWorld::Place(world::kSubmarine, 0, 0, 0, 1);
  EXPECT_FALSE(world::IsSquareInRange(submarine, 2, 0, 4));  // over the land square
  world::UNITINFO* other = SightWorld::Place(world::kSubmarine, 0, 2, 0, 2);
  EXPECT_TRUE(world::IsSquareInRange(other, 5, 0, 4));  // water and coast
  EXPECT_TRUE(world::IsSquareInRange(other, 2, 0, 4));  // its own square
}

TEST(LineOfFire, ARidgeAboveTheLineBlocksATankOnlyWhileLineOfSightIsOn) {
  FireWorld world;
  world.UseHeightRow({0, 100, 0});
  world::UNITINFO* tank = SightWorld::Place(world::kTank, 0, 0, 0, 1);
  EXPECT_FALSE(world::IsSquareInRange(tank, 2, 0, 3));
  EXPECT_TRUE(world::IsSquareInRange(tank, 1, 0, 3)) << "the ridge itself is in sight";
  world.SetSetting(core::SettingKey::line_of_sight, 0);
  EXPECT_TRUE(world::IsSquareInRange(tank, 2, 0, 3));
}

TEST(LineOfFire, TheLineMayGrazeTheGroundButNotGoBelowIt) {
  SightWorld world;
  // From ground 0 to ground 0 the line runs kEyeHeight (20) above it all the way.
  world.UseHeightRow({0, 20, 0});
  EXPECT_TRUE(
      IsLineOfFireClear(world::PackSquare(0, 0), 0, world::PackSquare(2, 0), 0, world::kTank));
  world.UseHeightRow({0, 21, 0});
  EXPECT_FALSE(
      IsLineOfFireClear(world::PackSquare(0, 0), 0, world::PackSquare(2, 0), 0, world::kTank));
  // Rising toward a high target the line clears the same hill.
  EXPECT_TRUE(
      IsLineOfFireClear(world::PackSquare(0, 0), 0, world::PackSquare(2, 0), 60, world::kTank));
  // Heights far apart do not overflow the 16.16 steps: halfway the line stands at 21, then 20.
  EXPECT_TRUE(IsLineOfFireClear(world::PackSquare(0, 0), -32000, world::PackSquare(2, 0), 32002,
                                world::kTank));
  EXPECT_FALSE(IsLineOfFireClear(world::PackSquare(0, 0), -32000, world::PackSquare(2, 0), 32000,
                                 world::kTank));
  EXPECT_FALSE(IsLineOfFireClear(world::PackSquare(0, 0), -32000, world::PackSquare(2, 0), -32000,
                                 world::kTank));
}

}  // namespace
}  // namespace game
