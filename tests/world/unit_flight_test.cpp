// An aircraft landing and taking off frame by frame, and a unit's top speed.
#include <gtest/gtest.h>

#include "tests/world/unit_fixture.h"
#include "world/game_flow_state.h"
#include "world/screen_state.h"
#include "world/unit.h"
#include "world/unit_lists.h"

namespace world {
namespace {

using world_test::UnitWorld;

constexpr int kFighter = 59;

class UnitFlightTest : public ::testing::Test {
 protected:
  UnitFlightTest() { world.UseLandMap(8, 8); }

  // A fighter on square (2, 2), grounded as Place leaves it or hovering at full height. Each call
  // takes a new id, because the fighters of earlier cases stay in play on the same square.
  UNITINFO& PlaceFighter(bool flying) {
    UNITINFO* unit = UnitWorld::Place(kFighter, 0, 2, 2, ++lastId_);
    if (flying) {
      // The hovering flag decides which lists a unit belongs to, so the fighter leaves its lists
      // first, changes the flag, and is then listed again among the airborne units.
      world.gameFlow.RemoveUnitFromKindLists(*unit);
      unit->flags |= kHovering;
      AddUnitToLists(unit, 0);
      unit->plane_height = 64;
      // The shadow offset mirrors the height: -64 on both axes at height 64, and 0 once landed.
      unit->shadow_offset_x = unit->shadow_offset_y = -64;
    }
    world.calls.clear();
    return *unit;
  }

  UnitWorld world;
  uint16_t lastId_ = 0;
};

struct FlightCase {
  int ticks;
  int frames;      // calls answering false before the one answering true
  int relistedAt;  // the call (1 on) after which the aircraft changed lists
};

TEST_F(UnitFlightTest, LandingTakesFramesByTheTicksAndRelistsBelowHalfHeight) {
  // 20 ticks: 8 a frame, below 32 after the 5th (24); 1 tick: 1 a frame, 31 after the 33rd.
  for (const FlightCase& c : {FlightCase{20, 8, 5}, FlightCase{10, 16, 9}, FlightCase{1, 64, 33}}) {
    SCOPED_TRACE(c.ticks);
    UNITINFO& fighter = PlaceFighter(true);
    GameFlow().GameSpeed = static_cast<int16_t>(c.ticks);
    int frames = 0;
    int relistedAt = 0;
    // The call that reaches height 0 still answers false; the next one answers true. At 20 ticks
    // the heights run 56, 48, 40, 32, 24, 16, 8, 0, which makes 8 frames.
    while (!fighter.LandStep()) {
      ++frames;
      if (relistedAt == 0 && (fighter.flags & kHovering) == 0) {
        relistedAt = frames;
        EXPECT_EQ(AirborneUnits.FindNode(&fighter), nullptr);
        EXPECT_NE(MobileUnits.FindNode(&fighter), nullptr);
      }
      // Ends the test if the aircraft never lands; the slowest case needs 64 frames.
      ASSERT_LE(frames, 100);
    }
    EXPECT_EQ(frames, c.frames);
    EXPECT_EQ(relistedAt, c.relistedAt);
    EXPECT_EQ(fighter.plane_height, 0);
    EXPECT_EQ(fighter.shadow_offset_x, 0);
    EXPECT_EQ(fighter.shadow_offset_y, 0);
  }
}

TEST_F(UnitFlightTest, TakingOffRisesAtLeastAPixelAFrameAndRelistsFrom33) {
  // At 20 ticks it climbs 16 a frame, twice the landing rate: 16, 32, 48, 64. Height 32 still
  // counts as grounded, so the lists change on the 3rd frame. At 1 tick it climbs 1 a frame and
  // passes 32 on the 33rd.
  for (const FlightCase& c : {FlightCase{20, 4, 3}, FlightCase{1, 64, 33}}) {
    SCOPED_TRACE(c.ticks);
    UNITINFO& fighter = PlaceFighter(false);
    GameFlow().GameSpeed = static_cast<int16_t>(c.ticks);
    int frames = 0;
    int relistedAt = 0;
    while (!fighter.TakeOffStep()) {
      ++frames;
      if (relistedAt == 0 && (fighter.flags & kHovering) != 0) {
        relistedAt = frames;
        EXPECT_NE(AirborneUnits.FindNode(&fighter), nullptr);
        EXPECT_EQ(MobileUnits.FindNode(&fighter), nullptr);
        EXPECT_EQ(MapOrderedUnits.FindNode(&fighter), nullptr);
      }
      ASSERT_LE(frames, 100);
    }
    EXPECT_EQ(frames, c.frames);
    EXPECT_EQ(relistedAt, c.relistedAt);
    EXPECT_EQ(fighter.plane_height, 64);
    EXPECT_EQ(fighter.shadow_offset_x, -64);
  }
}

TEST_F(UnitFlightTest, TheSelectedAircraftSoundsItsLandingAndTakeOff) {
  UNITINFO& fighter = PlaceFighter(true);
  GameScreenState().SelectedUnit = &fighter;
  GameFlow().GameSpeed = 20;
  fighter.LandStep();
  EXPECT_EQ(GameScreenState().deferredEvents.soundEvent, 17);
  // Clears the event of the first step, so that a sound raised by any later landing step would
  // show.
  GameScreenState().deferredEvents = {};
  while (!fighter.LandStep()) {
  }
  EXPECT_EQ(GameScreenState().deferredEvents.flags, 0u);  // only at the start
  fighter.TakeOffStep();
  EXPECT_EQ(GameScreenState().deferredEvents.soundEvent, 18);
  // Lets go of the selected fighter and drops the take-off event, so neither stays behind in the
  // screen state.
  GameScreenState() = {};
}

TEST_F(UnitFlightTest, AGroundUnitIsAlwaysLandedAndTakenOff) {
  UNITINFO* tank = UnitWorld::Place(kTank, 0, 3, 3, 2);
  EXPECT_TRUE(tank->LandStep());
  EXPECT_TRUE(tank->TakeOffStep());
}

TEST_F(UnitFlightTest, StealthIsSetAndCleared) {
  UNITINFO* tank = UnitWorld::Place(kTank, 0, 3, 3, 9);
  tank->SetStealthy(true);
  EXPECT_NE(tank->status & kStatusStealthy, 0);
  tank->SetStealthy(false);
  EXPECT_EQ(tank->status & kStatusStealthy, 0);
  // Clearing twice shows that false clears the flag and does not toggle it.
  tank->SetStealthy(false);
  EXPECT_EQ(tank->status & kStatusStealthy, 0);
}

struct VelocityCase {
  const char* name;
  uint8_t playMode;
  int type;
  uint32_t extraFlags;
  int divisor;
  int16_t maxVelocity;
  int16_t velocity;  // after the call; it starts at 5
};

// The expected top speed is a base divided by the divisor: in turns 1280 for the vehicle and gas
// cloud, 640 for a walker (640 / 2 = 320) and 3840 for a projectile (3840 / 2 = 1920). Walkers,
// projectiles and gas clouds also jump to top speed at once, while vehicles keep their current
// velocity.
TEST_F(UnitFlightTest, TopSpeedByPlayModeAndKind) {
  const VelocityCase cases[] = {
      {"vehicle", kPlayModeTurns, kTank, 0, 1, 1280, 5},
      {"vehicle, divisor 4", kPlayModeTurns, kTank, 0, 4, 320, 5},
      {"divisor 0 counts as 1", kPlayModeTurns, kTank, 0, 0, 1280, 5},
      {"walker", kPlayModeTurns, kTank, kWalkingUnit, 2, 320, 320},
      {"projectile", kPlayModeTurns, kTank, kMissileUnit, 2, 1920, 1920},
      {"gas cloud", kPlayModeTurns, kGasCloud, 0, 1, 1280, 1280},
      {"real time: effective speed 9 x 20", kPlayModeRealTime, kTank, 0, 3, 240, 5},
  };
  for (const VelocityCase& c : cases) {
    SCOPED_TRACE(c.name);
    GameFlow().PlayMode = c.playMode;
    // The unit is in no list, so this pointer keeps it alive while the reference below is used.
    core::SmartPointer held = UnitWorld::Make(c.type, 0);
    UNITINFO& unit = *world_test::Unit(held);
    // Clears both kind flags first, so that the case alone decides whether the unit walks or is a
    // projectile.
    unit.flags = (unit.flags & ~(kWalkingUnit | kMissileUnit)) | c.extraFlags;
    unit.effective_speed = 9;
    // No case has 5 as its top speed, so a velocity left alone can be told from one that was set.
    unit.velocity = 5;
    unit.SetMaxVelocity(c.divisor);
    EXPECT_EQ(unit.max_velocity, c.maxVelocity);
    EXPECT_EQ(unit.velocity, c.velocity);
  }
}

}  // namespace
}  // namespace world
