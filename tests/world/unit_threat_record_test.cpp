// What a unit projects on a team's threat map: its reach, inner and outer, and their weights by
// play mode and move-and-fire; and the units that project nothing.
#include "world/unit_threat_record.h"

#include <gtest/gtest.h>

#include "tests/world/unit_fixture.h"
#include "world/game_flow_state.h"
#include "world/point.h"
#include "world/unit_flags.h"
#include "world/unit_type_ids.h"

namespace world {
namespace {

using world_test::UnitWorld;

// Compares what ThreatFootprint::Compute yields for one viewing team with expected radii and
// weights. EnemyTank prepares the same tank for each case, the case then changes a single
// condition, and Of cuts the result down to the four numbers in Footprint, which the operators
// below let the test framework compare and print. Compute takes some inputs from the unit and
// others, such as rounds, from its team's values at the time of the call, so either can be altered
// after the unit is placed.
struct Footprint {
  int innerRadius;
  int innerWeight;
  int outerRadius;
  int outerWeight;
};

// An enemy tank of team 1 (range 4, 2 rounds, 2 shots left, speed 6, attack 10).
UNITINFO* EnemyTank(UnitWorld& world, bool moveAndFire) {
  UnitValues& values = world.Values(1, kTank);
  values.range = 4;
  values.rounds = 2;
  values.move_and_fire = moveAndFire ? 1 : 0;
  UNITINFO* tank = UnitWorld::Place(kTank, 1, 5, 5, 7);
  // These are the unit's own fields, filled in by its constructor, so they have to be set after
  // Place. Range, rounds and move_and_fire stay in the team's values.
  tank->shots = 2;
  tank->effective_speed = 6;
  tank->effective_attack = 10;
  // Makes the tank seen by team 0, the usual viewer, so that a hidden unit is never the reason for
  // a result unless a case asks for it.
  tank->visible_to[0] = 1;
  return tank;
}

Footprint Of(const ThreatFootprint& footprint) {
  return {footprint.innerRadius, footprint.innerWeight, footprint.outerRadius,
          footprint.outerWeight};
}

bool operator==(const Footprint& a, const Footprint& b) {
  return a.innerRadius == b.innerRadius && a.innerWeight == b.innerWeight &&
         a.outerRadius == b.outerRadius && a.outerWeight == b.outerWeight;
}

// Used in failure messages, where a wrong footprint then reads like "inner 4 x10, outer 7 x2".
std::ostream& operator<<(std::ostream& out, const Footprint& f) {
  return out << "inner " << f.innerRadius << " x" << f.innerWeight << ", outer " << f.outerRadius
             << " x" << f.outerWeight;
}

// Moving and firing doubles the outer weight from 2 to 4 and takes the same amount off the inner
// one: 12 - 2 = 10 against 12 - 4 = 8. In real time the shots left are not counted, so the sum is
// 4 x 2 = 8 and the inner weight 8 - 2 = 6. For the tank's own team both radii are 3 smaller, 4 to
// 1 and 7 to 4.
TEST(ThreatFootprint, ReachAndWeightsByPlayModeAndMoveAndFire) {
  struct Case {
    const char* name;
    uint8_t playMode;
    bool moveAndFire;
    int16_t fireDelay;
    int viewer;
    Footprint expected;
  };
  const Case cases[] = {
      // Inner 2 x 2 shots + 4 x 2 rounds = 12 less the outer weight; outer 4 + 7 x 1 / 2 = 7.
      {"turns", kPlayModeTurns, false, 0, 0, {4, 10, 7, 2}},
      {"turns, move and fire", kPlayModeTurns, true, 0, 0, {4, 8, 7, 4}},
      {"simultaneous", kPlayModeSimultaneous, false, 0, 0, {4, 10, 7, 2}},
      {"real time", kPlayModeRealTime, false, 0, 0, {4, 6, 7, 2}},
      {"real time, reloading", kPlayModeRealTime, false, 5, 0, {4, 4, 7, 2}},
      {"real time, move and fire", kPlayModeRealTime, true, 0, 0, {4, 4, 7, 4}},
      {"its own team", kPlayModeTurns, false, 0, 1, {1, 10, 4, 2}},
  };
  // An odd speed separates the two roundings. Without move-and-fire the speed is first raised by
  // one, (5 + 1) / 2 = 3 and a reach of 7; with it 5 / 2 = 2 and a reach of 6.
  const Case oddSpeed[] = {
      // Outer 4 + 6 x 1 / 2 without move-and-fire, 4 + 5 / 2 with it.
      {"turns, speed 5", kPlayModeTurns, false, 0, 0, {4, 10, 7, 2}},
      {"turns, speed 5, move and fire", kPlayModeTurns, true, 0, 0, {4, 8, 6, 4}},
  };
  for (const Case& c : oddSpeed) {
    SCOPED_TRACE(c.name);
    UnitWorld world;
    UNITINFO* tank = EnemyTank(world, c.moveAndFire);
    // Has to follow EnemyTank, which sets the speed to 6.
    tank->effective_speed = 5;
    ThreatFootprint footprint;
    footprint.Compute(*tank, PackSquare(5, 5), c.viewer);
    EXPECT_EQ(Of(footprint), c.expected);
  }
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    UnitWorld world;
    GameFlow().PlayMode = c.playMode;
    UNITINFO* tank = EnemyTank(world, c.moveAndFire);
    tank->fire_delay = c.fireDelay;
    ThreatFootprint footprint;
    // Deliberately another square than the tank's own (5, 5): the footprint's centre comes from
    // the argument, so a threat can be computed for a place the unit does not stand on.
    footprint.Compute(*tank, PackSquare(6, 4), c.viewer);
    EXPECT_EQ(footprint.valid, 1);
    EXPECT_EQ(footprint.attack, 10);
    EXPECT_EQ(footprint.x, 6);
    EXPECT_EQ(footprint.y, 4);
    EXPECT_EQ(Of(footprint), c.expected);
  }
}

// With one round there is no part of the turn left for moving before the shot, so the outer radius
// adds nothing to the range. The inner weight is 2 x 2 for the shots plus 4 x 1 for the rounds,
// less the outer weight of 1, which makes 7.
TEST(ThreatFootprint, OneRoundWithoutMoveAndFireReachesNoFurtherThanItsRange) {
  UnitWorld world;
  UNITINFO* tank = EnemyTank(world, false);
  world.Values(1, kTank).rounds = 1;
  ThreatFootprint footprint;
  footprint.Compute(*tank, PackSquare(5, 5), 0);
  EXPECT_EQ(footprint.outerRadius, footprint.innerRadius);
  world.Values(1, kTank).rounds = 0;  // counts as one
  footprint.Compute(*tank, PackSquare(5, 5), 0);
  EXPECT_EQ(Of(footprint), (Footprint{4, 4 + 4 - 1, 4, 1}));
}

TEST(ThreatFootprint, UnitsThatProjectNothing) {
  struct Case {
    const char* name;
    // The lambdas in the table capture nothing, so they convert to this plain function pointer.
    void (*change)(UNITINFO&);
    int viewer;
  };
  const Case cases[] = {
      {"no attack", [](UNITINFO& unit) { unit.effective_attack = 0; }, 0},
      {"disabled", [](UNITINFO& unit) { unit.status |= kStatusDisabled; }, 0},
      {"frozen", [](UNITINFO& unit) { unit.status |= kStatusFrozen; }, 0},
      {"off the map", [](UNITINFO& unit) { unit.status |= kStatusOffMap; }, 0},
      {"no id", [](UNITINFO& unit) { unit.id = kNoUnitId; }, 0},
      {"unseen and stealthy",
       [](UNITINFO& unit) {
         unit.visible_to[0] = 0;
         unit.status |= kStatusStealthy;
       },
       0},
      {"unseen submarine",
       [](UNITINFO& unit) {
         unit.visible_to[0] = 0;
         unit.unit_type = kSubmarine;
       },
       0},
      {"a computer team at peace with it", [](UNITINFO&) {}, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    UnitWorld world;
    teams[2].kind = kTeamComputer;
    // Only team 2 towards team 1 has relation 0; other pairs get 1. The peace rule can therefore
    // decide the last row alone.
    world.ai.relation = [](int team, int other) { return team == 2 && other == 1 ? 0 : 1; };
    UNITINFO* tank = EnemyTank(world, false);
    // Team 2 sees the tank, so in the last row being at peace is what rules it out, not being
    // unseen.
    tank->visible_to[2] = 1;
    c.change(*tank);
    ThreatFootprint footprint;
    // Starts as valid, so that Compute has to clear the mark itself for a unit that projects
    // nothing.
    footprint.valid = 1;
    footprint.Compute(*tank, PackSquare(5, 5), c.viewer);
    EXPECT_EQ(footprint.valid, 0);
  }
}

// Being unseen is not enough to drop a threat; it takes stealth or a type such as the submarine as
// well. For the neutral viewer even a stealthy unit counts, and only the change to a mine type
// removes it. One footprint is reused, so valid has to go from 1 back to 0.
TEST(ThreatFootprint, AnUnseenTankStillThreatensAndTheObserverSeesAllButMines) {
  UnitWorld world;
  UNITINFO* tank = EnemyTank(world, false);
  tank->visible_to[0] = 0;
  ThreatFootprint footprint;
  footprint.Compute(*tank, PackSquare(5, 5), 0);
  EXPECT_EQ(footprint.valid, 1);
  tank->status |= kStatusStealthy;
  footprint.Compute(*tank, PackSquare(5, 5), kNeutralTeam);
  EXPECT_EQ(footprint.valid, 1);
  tank->unit_type = kLandMine;
  footprint.Compute(*tank, PackSquare(5, 5), kNeutralTeam);
  EXPECT_EQ(footprint.valid, 0);
}

}  // namespace
}  // namespace world
