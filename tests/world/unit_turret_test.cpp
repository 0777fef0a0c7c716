// A unit's turret: pointed at a direction after its turning delay, spun, and turned about at
// random while the unit waits.
#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "tests/world/unit_fixture.h"
#include "world/game_flow_state.h"
#include "world/unit.h"
#include "world/unit_types.h"

namespace world {
namespace {

using testing_support::CallsNamed;
using world_test::Unit;
using world_test::UnitWorld;

// Checks the calls that move a turret independently of its body: SetTurretAngle,
// TurnTurretTowards, SpinTurret and TurretIdleStep. The fixture fixes the body at direction 3 and
// the turret's first frame at 8, so a drawn turret angle a appears as frame 8 + a, and the offset
// stays (3, -3) however the turret moves. Pointing the turret and turning the body share two
// delays, which the timing cases set by hand together with GameFlow. The idle cases instead drive
// a one-byte counter, bobbing_state, whose value decides when the turret turns and by how much.
class UnitTurretTest : public ::testing::Test {
 protected:
  UnitTurretTest() {
    world.UseLandMap(8, 8);
    frameData_ = world_test::TurretFrameData();  // turret offset (d, -d) for body direction d
    UnitTypes[kTank].frameData = &frameData_;
    held_ = UnitWorld::Make(kTank, 0, 2, 2, 1);
    tank().angle = 3;
    tank().turret_image_base = 8;
  }

  // Looks the unit up through held_ on each use, so no separate reference has to be kept in step
  // with it.
  UNITINFO& tank() { return *Unit(held_); }

  UnitWorld world;
  std::vector<uint8_t> frameData_;
  core::SmartPointer held_;
};

TEST_F(UnitTurretTest, SetTurretAngleTakesAnyDirectionModuloEight) {
  struct Case {
    int direction;
    int angle;
  };
  // The remainder of a negative number is negative in C++ (-9 % 8 is -1), so directions below 0
  // need a correction to land in 0 to 7; here -9 gives 7.
  const Case cases[] = {{5, 5}, {8, 0}, {-1, 7}, {-9, 7}, {13, 5}};
  for (const Case& c : cases) {
    tank().SetTurretAngle(c.direction, true);
    EXPECT_EQ(tank().turret_angle, c.angle) << c.direction;
    EXPECT_EQ(tank().turret_image_index, 8 + c.angle) << c.direction;
    EXPECT_EQ(tank().turret_offset_x, 3) << "the offset follows the body's facing";
    EXPECT_EQ(tank().turret_offset_y, -3);
  }
  // The last case left the turret at 5, frame 8 + 5 = 13. Angle 2 would be frame 10, so a
  // remaining 13 shows that only the angle was changed.
  tank().SetTurretAngle(2, false);
  EXPECT_EQ(tank().turret_angle, 2);
  EXPECT_EQ(tank().turret_image_index, 13) << "without redraw the frame stays";
}

TEST_F(UnitTurretTest, TheTurretIsRedrawnOnlyWhenItsFrameChanges) {
  // Brings the turret to a known frame first, so that the repeated call after the log is cleared
  // has nothing to change.
  tank().SetTurretAngle(4, true);
  world.calls.clear();
  tank().SetTurretAngle(4, true);
  EXPECT_TRUE(CallsNamed(world.calls, "InvalidateMapRect").empty());
  tank().SetTurretAngle(5, true);
  EXPECT_EQ(CallsNamed(world.calls, "InvalidateMapRect").size(), 4u) << "before and after: shadow and sprite";
}

TEST_F(UnitTurretTest, InRealTimeTheTurretWaitsItsDelayThenPointsAtOnce) {
  GameFlow().PlayMode = kPlayModeRealTime;
  GameFlow().GameSpeed = 10;
  tank().effective_speed = 16;
  tank().turret_angle = 0;
  tank().turret_turn_delay = 15;
  // One call takes GameSpeed, 10 ticks, off the delay: 15 becomes 5 and the turret stays. The next
  // call uses up the remaining 5 and points it.
  tank().TurnTurretTowards(5, true);
  EXPECT_EQ(tank().turret_angle, 0) << "5 ticks of the delay left";
  EXPECT_EQ(tank().turret_turn_delay, 5);
  tank().TurnTurretTowards(5, true);
  EXPECT_EQ(tank().turret_angle, 5) << "not a step: the whole way";
  EXPECT_EQ(tank().turret_image_index, 13);
  EXPECT_EQ(tank().turret_turn_delay, kTurretTurnDelay);
  // Pointing the turret makes the body wait as well, just as a step of the body restarts the
  // turret's delay.
  EXPECT_EQ(tank().turn_delay, 20) << "320 / speed 16";

  tank().turret_turn_delay = 15;
  tank().TurnTurretTowards(5, true);
  EXPECT_EQ(tank().turret_turn_delay, 15) << "facing it already: nothing counts down";
}

TEST_F(UnitTurretTest, OutsideRealTimeTheTurretPointsWhenItsDelayIsUsedUp) {
  GameFlow().GameSpeed = 10;
  tank().turret_angle = 1;
  tank().turret_turn_delay = 5;
  tank().turn_delay = 7;
  // The 10 ticks of this call cover the delay of 5, so the turret points at once. No new waits are
  // set: both delays end at 0, including the 7 left in turn_delay.
  tank().TurnTurretTowards(6, true);
  EXPECT_EQ(tank().turret_angle, 6);
  EXPECT_EQ(tank().turret_turn_delay, 0);
  EXPECT_EQ(tank().turn_delay, 0);
}

TEST_F(UnitTurretTest, ASpinningTurretCyclesThroughItsFrames) {
  tank().firing_image_base = 16;
  tank().image_index_max = 19;
  tank().turret_image_index = 18;
  std::vector<int> frames;
  for (int frame = 0; frame < 4; ++frame) {
    // The frame goes up by one and returns to firing_image_base after image_index_max, so the
    // cycle is 16 to 19, both included.
    tank().SpinTurret();
    frames.push_back(tank().turret_image_index);
  }
  EXPECT_EQ(frames, (std::vector<int>{19, 16, 17, 18}));
  EXPECT_EQ(tank().turret_offset_x, 3);
}

TEST_F(UnitTurretTest, TheIdleTurretTurnsOnEvery32ndCallOnceAFrameWhileIdleAnimationsAreOn) {
  GameFlow().IdleAnimationsOn = 1;
  // NewFrame stays set through the loop below, so each call counts as a new frame and the
  // once-a-frame flag blocks none of them.
  GameFlow().NewFrame = 1;
  // The counter divided by 32 is the phase, and a turn is due when the remainder is 0. Starting at
  // 224, one turning call and 31 idle ones reach 256, which a byte holds as 0.
  tank().bobbing_state = 7 * 32;  // phase 7: always a step back
  tank().turret_angle = 0;
  EXPECT_TRUE(tank().TurretIdleStep());
  EXPECT_EQ(tank().turret_angle, 7) << "a step back from 0 wraps to 7";
  EXPECT_EQ(tank().turret_image_index, 15);
  EXPECT_EQ(tank().bobbing_state, 7 * 32 + 1);
  for (int call = 1; call < 32; ++call) {
    EXPECT_FALSE(tank().TurretIdleStep()) << call;
  }
  EXPECT_EQ(tank().bobbing_state, 0) << "the phase wraps after 256 calls";

  GameFlow().NewFrame = 0;
  tank().bobbed = 1;
  // The counter stands at 0, where a turn would be due, so it is the bobbed flag that stops it.
  EXPECT_FALSE(tank().TurretIdleStep()) << "it turned this frame already";
  // Phase 1 always steps forward, so a turret still at 7 afterwards shows that nothing turned
  // while the animations were off.
  tank().bobbing_state = 32;
  GameFlow().NewFrame = 1;
  GameFlow().IdleAnimationsOn = 0;
  EXPECT_FALSE(tank().TurretIdleStep());
  EXPECT_EQ(tank().bobbed, 0) << "a new frame clears the flag";
  EXPECT_EQ(tank().turret_angle, 7);
}

TEST_F(UnitTurretTest, IdleTurnsStayInRangeAndSpanEachPhasesSteps) {
  GameFlow().IdleAnimationsOn = 1;
  GameFlow().NewFrame = 1;
  // The turn each phase allows: lo to hi of the direction table's k-th step.
  const std::vector<std::set<int>> allowed = {{0}, {1}, {1}, {1}, {0, 1}, {-1, 0, 1}, {-1, 0}, {-1}};
  std::vector<std::set<int>> seen(8);
  // The draws go round the eight phases, 500 for each, so that each allowed turn has many chances
  // to come up.
  for (int draw = 0; draw < 4000; ++draw) {
    const int phase = draw % 8;
    tank().bobbing_state = static_cast<uint8_t>(phase * 32);
    const int before = tank().turret_angle;
    // A due call returns true even in phase 0, where the turn is by 0 steps.
    ASSERT_TRUE(tank().TurretIdleStep());
    ASSERT_LT(tank().turret_angle, 8);
    ASSERT_EQ(tank().turret_image_index, 8 + tank().turret_angle);
    int turn = tank().turret_angle - before;
    // Takes the difference the short way round: from 7 to 0 is -7, which becomes 1, and from 0 to
    // 7 is 7, which becomes -1.
    turn = turn > 4 ? turn - 8 : turn < -4 ? turn + 8 : turn;
    seen[phase].insert(turn);
  }
  // Equal sets mean both that no phase turned further than allowed and that none of its allowed
  // turns failed to appear.
  EXPECT_EQ(seen, allowed);
}

}  // namespace
}  // namespace world
