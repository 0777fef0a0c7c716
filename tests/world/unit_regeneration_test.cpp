// Shields and hits won back over time, and the call for a repair unit a hit unit makes.
#include <gtest/gtest.h>

#include "tests/world/unit_fixture.h"
#include "world/unit.h"

namespace world {
namespace {

using world_test::Unit;
using world_test::UnitWorld;

class UnitRegenerationTest : public ::testing::Test {
 protected:
  UnitRegenerationTest() { world.UseLandMap(8, 8); }
  UnitWorld world;
};

TEST_F(UnitRegenerationTest, BuildingsAndRegeneratingUnitsWinBackHitsAtTheirRatePayingAheadForAPartPoint) {
  struct Case {
    const char* what;
    uint32_t flags;
    int16_t fullHits;
    uint8_t hits;
    int16_t delay;
    int ticks;
    uint8_t hitsAfter;
    int16_t delayAfter;
  };
  const Case cases[] = {
      {"building, a turn: 640 ticks a hit", kStationary, 20, 10, 0, 1280, 12, 0},
      {"building, 1000 ticks: one whole, one paid ahead", kStationary, 20, 10, 0, 1000, 12, 280},
      {"building, waiting out its delay", kStationary, 20, 10, 300, 200, 10, 100},
      {"building, the rest of the delay first", kStationary, 20, 10, 280, 1000, 12, 560},
      {"regenerating unit: 320 ticks a hit", kRegeneratingUnit, 20, 10, 0, 1280, 14, 0},
      {"never above full", kStationary, 20, 19, 0, 1280, 20, 0},
      {"other units do not heal", kMobileLandUnit, 20, 10, 0, 1280, 10, 0},
      {"huge buildings still take a tick a hit", kStationary, 13000, 10, 0, 100, 110, 0},
      {"nor do units without hits", kStationary, 20, 0, 0, 1280, 0, 0},
      {"nor trees", kStationary | kTreeCover, 20, 10, 0, 1280, 10, 0},
  };
  for (const Case& c : cases) {
    core::SmartPointer held = UnitWorld::Make(kTank, 0);
    UNITINFO& unit = *Unit(held);
    unit.flags = c.flags;
    unit.effective_hits = c.fullHits;
    unit.hits = c.hits;
    unit.effective_shields = 0;
    unit.shield_strength = 0;
    unit.regeneration_delay = c.delay;
    unit.RegenerateStep(c.ticks);
    EXPECT_EQ(unit.hits, c.hitsAfter) << c.what;
    EXPECT_EQ(unit.regeneration_delay, c.delayAfter) << c.what;
  }
}

TEST_F(UnitRegenerationTest, ShieldsComeBackFirstAndHitsOnlyInALaterStep) {
  core::SmartPointer held = UnitWorld::Make(kTank, 0);
  UNITINFO& unit = *Unit(held);
  unit.flags = kStationary;
  unit.effective_hits = 20;
  unit.hits = 10;
  unit.effective_shields = 10;  // 426 ticks a point
  unit.shield_strength = 6;
  unit.RegenerateTurn();
  EXPECT_EQ(unit.shield_strength, 10);  // 3 whole and one paid ahead
  EXPECT_EQ(unit.hits, 10);
  EXPECT_EQ(unit.regeneration_delay, 424);
  unit.RegenerateTurn();
  EXPECT_EQ(unit.hits, 12);  // 856 ticks left: one whole, one paid ahead
  EXPECT_EQ(unit.regeneration_delay, 424);

  // Shields so strong that a point would cost nothing come back a point a tick.
  unit.effective_shields = 5000;
  unit.shield_strength = 0;
  unit.regeneration_delay = 0;
  unit.RegenerateStep(20);
  EXPECT_EQ(unit.shield_strength, 20);
}

TEST_F(UnitRegenerationTest, AHitUnitCallsForRepairOnceAndNotAgainUntilItIsHitAgain) {
  core::SmartPointer held = UnitWorld::Make(kTank, 0);
  UNITINFO& unit = *Unit(held);
  unit.effective_hits = 20;
  unit.hits = 10;
  unit.status |= kStatusAwaitingRepair;
  world.gameFlow.reachable = [](uint32_t) { return true; };  // logs nothing; the probe is asked
  unit.RegenerateTurn();
  EXPECT_EQ(unit.status & kStatusAwaitingRepair, 0);

  // A computer team's unit keeps its bit: its tasks look after repairs.
  teams[1].kind = kTeamComputer;
  core::SmartPointer enemy = UnitWorld::Make(kTank, 1);
  Unit(enemy)->effective_hits = 20;
  Unit(enemy)->hits = 10;
  Unit(enemy)->status |= kStatusAwaitingRepair;
  Unit(enemy)->RegenerateTurn();
  EXPECT_NE(Unit(enemy)->status & kStatusAwaitingRepair, 0);
}

}  // namespace
}  // namespace world
