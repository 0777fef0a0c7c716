// Turning a unit: at once with SetAngle (its turret and damage smoke following), or a step at a
// time toward a direction, waiting in real-time play between steps.
#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "tests/world/unit_fixture.h"
#include "world/game_flow_state.h"
#include "world/screen_state.h"
#include "world/unit.h"
#include "world/unit_types.h"

namespace world {
namespace {

using testing_support::CallsNamed;
using world_test::Unit;
using world_test::UnitWorld;

// Checks how SetAngle and TurnTowards change a unit's facing and what follows from it: the body
// frame, the turret, the smoke offset and the redraw calls. The fixture prepares a land map and
// turret frame data, and MakeUnit then creates one unit at a time, kept through held_. The tank
// steps around a circle of eight directions, while the projectile takes its new direction in one
// call. The timing cases set GameFlow before turning, because GameSpeed is the number of ticks a
// call takes off turn_delay.
constexpr int kTank = 38;     // has a turret
constexpr int kMissile = 121;  // a projectile

class UnitTurningTest : public ::testing::Test {
 protected:
  UnitTurningTest() {
    world.UseLandMap(8, 8);
    frameData_ = world_test::TurretFrameData();
    // The type keeps a pointer to the fixture's own vector, so frameData_ has to stay in place for
    // as long as units of this type are turned.
    UnitTypes[kTank].frameData = &frameData_;
  }

  // The fixture holds only the latest unit. Treat a reference from an earlier call as gone once
  // another unit is made.
  UNITINFO& MakeUnit(int type, int team = 0) {
    held_ = UnitWorld::Make(type, team, 2, 2, 1);
    return *Unit(held_);
  }

  // Members are destroyed in reverse order, so held_ lets go of its unit before the frame data and
  // the world disappear.
  UnitWorld world;
  std::vector<uint8_t> frameData_;
  core::SmartPointer held_;
};

TEST_F(UnitTurningTest, SetAngleKeepsTheFrameGroupAndSetsTheDirection) {
  UNITINFO& tank = MakeUnit(kTank);
  tank.flags &= ~kTurretSprite;
  // Frame 17 lies in the group 16 to 23, so direction 5 gives 16 + 5 = 21. The old place within
  // the group does not matter.
  tank.image_index = 17;
  tank.SetAngle(5);
  EXPECT_EQ(tank.angle, 5);
  EXPECT_EQ(tank.image_index, 21);
  tank.image_index = 25;  // the fourth group of eight
  tank.SetAngle(2);
  EXPECT_EQ(tank.image_index, 26);

  UNITINFO& missile = MakeUnit(kMissile);
  missile.image_base = 0;
  missile.SetAngle(12);  // projectiles have sixteen facings
  EXPECT_EQ(missile.angle, 12);
  EXPECT_EQ(missile.image_index, 12);
}

TEST_F(UnitTurningTest, TheTurretTurnsWithTheBodyAndTheSmokeFollows) {
  const std::array<uint8_t, 17> overlay = {1, 0, 0, 1, 11, 2, 12, 3, 13, 4, 14, 5, 15, 6, 16, 7, 17};
  UnitTypes[kTank].damageOverlay = overlay;
  UNITINFO& tank = MakeUnit(kTank);
  tank.angle = 0;
  tank.turret_angle = 2;
  tank.turret_image_base = 8;
  tank.showing_damage = 1;
  // The body turns by 3, which takes the turret from 2 to 5 and its frame to 8 + 5 = 13. The smoke
  // offset is the overlay's pair for direction 3, at bytes 1 + 2 * 3 = 7 and 8.
  tank.SetAngle(3);
  EXPECT_EQ(tank.turret_angle, 5);
  EXPECT_EQ(tank.turret_image_index, 13);
  EXPECT_EQ(tank.turret_offset_x, 3);
  EXPECT_EQ(tank.turret_offset_y, -3);
  EXPECT_EQ(tank.damage_offset_x, 3);
  EXPECT_EQ(tank.damage_offset_y, 13);
  tank.SetAngle(1);  // back past 0: the turret angle wraps
  EXPECT_EQ(tank.turret_angle, 3);

  // The shared one-entry record holds no entry for direction 5: no offset, no read past it.
  UnitTypes[kTank].damageOverlay = DefaultUnitTypes[kTank].damageOverlay;
  // The pair for direction 5 would start at byte 11, but the shared record is only five bytes
  // long.
  tank.SetAngle(5);
  EXPECT_EQ(tank.damage_offset_x, 0);
  EXPECT_EQ(tank.damage_offset_y, 0);
}

TEST_F(UnitTurningTest, ATurnIsRedrawnWhereTheViewerSeesTheUnit) {
  struct Case {
    int team;
    uint8_t seeAll;
    size_t invalidations;
  };
  const Case cases[] = {{0, 0, 4}, {1, 0, 0}, {1, 1, 4}};  // the viewer is team 0
  for (const Case& c : cases) {
    UNITINFO& tank = MakeUnit(kTank, c.team);
    GameScreenState().SeeAll = c.seeAll;
    // The log is cleared once, before the first turn, so an unchanged count after the second
    // SetAngle shows that it redrew nothing.
    world.calls.clear();
    tank.SetAngle(4);
    EXPECT_EQ(CallsNamed(world.calls, "InvalidateMapRect").size(), c.invalidations) << c.team;
    tank.SetAngle(4);  // already facing it
    EXPECT_EQ(CallsNamed(world.calls, "InvalidateMapRect").size(), c.invalidations) << c.team;
  }
}

TEST_F(UnitTurningTest, TurningStepsTheShorterWayAndAHalfTurnCounterClockwise) {
  struct Case {
    int from;
    int to;
    int step;
  };
  // From 6 to 1 is three steps up through 7 and 0, against five down, so the first step is 7. From
  // 0 to 4 both ways take four steps, and the tie goes down to 7.
  const Case cases[] = {{0, 4, 7}, {0, 3, 1}, {0, 5, 7}, {6, 1, 7}, {7, 1, 0}, {2, 6, 1}};
  for (const Case& c : cases) {
    UNITINFO& tank = MakeUnit(kTank);
    tank.angle = static_cast<uint8_t>(c.from);
    EXPECT_TRUE(tank.TurnTowards(c.to));
    EXPECT_EQ(tank.angle, c.step) << c.from << " to " << c.to;
  }
  UNITINFO& tank = MakeUnit(kTank);
  tank.angle = 3;
  EXPECT_FALSE(tank.TurnTowards(3));

  UNITINFO& missile = MakeUnit(kMissile);
  EXPECT_TRUE(missile.TurnTowards(11));
  EXPECT_EQ(missile.angle, 11);
}

TEST_F(UnitTurningTest, InRealTimeAUnitWaitsBetweenStepsByItsSpeed) {
  GameFlow().PlayMode = kPlayModeRealTime;
  GameFlow().GameSpeed = 10;
  struct Case {
    int16_t speed;
    int framesPerStep;
  };
  const Case cases[] = {{16, 2}, {0, 2}, {8, 4}, {40, 1}};  // 320 / 16 = 20 ticks; no speed: 20
  for (const Case& c : cases) {
    UNITINFO& tank = MakeUnit(kTank);
    tank.effective_speed = c.speed;
    tank.angle = 0;
    tank.turn_delay = 0;  // ready to turn
    std::vector<int> angles;
    for (int frame = 0; frame < 4; ++frame) {
      // The call returns true while the unit is still waiting, too. At speed 16 the first call
      // turns and sets a delay of 20; the second leaves 10, and the third uses it up and turns
      // again, giving 7, 7, 6, 6.
      EXPECT_TRUE(tank.TurnTowards(4));
      angles.push_back(tank.angle);
    }
    std::vector<int> expected;
    int angle = 0;
    for (int frame = 0; frame < 4; ++frame) {
      if (frame % c.framesPerStep == 0) {
        angle = (angle + 7) % 8;
      }
      expected.push_back(angle);
    }
    EXPECT_EQ(angles, expected) << "speed " << c.speed;
    // A step of the body also holds the turret back, and the body's waiting frames do not count
    // that delay down.
    EXPECT_EQ(tank.turret_turn_delay, kTurretTurnDelay);
  }
}

TEST_F(UnitTurningTest, OutsideRealTimeAUnitTurnsAStepEveryFrame) {
  GameFlow().GameSpeed = 10;
  UNITINFO& tank = MakeUnit(kTank);
  tank.angle = 0;
  tank.turn_delay = 5;  // left from real-time play: used up, then nothing waits
  // The delay of 5 is less than the 10 ticks of one call, so it stops at 0 and the step happens in
  // the same call.
  tank.TurnTowards(2);
  EXPECT_EQ(tank.angle, 1);
  EXPECT_EQ(tank.turn_delay, 0);
  tank.TurnTowards(2);
  EXPECT_EQ(tank.angle, 2);
}

}  // namespace
}  // namespace world
