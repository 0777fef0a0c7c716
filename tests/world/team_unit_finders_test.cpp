// A team's units in the lists: which can still act this turn, the next of them in both
// directions, and the units a carrier holds.
#include "world/team_unit_finders.h"

#include <gtest/gtest.h>

#include "tests/world/unit_fixture.h"
#include "world/map_hash_table.h"
#include "world/unit.h"
#include "world/unit_list_files.h"
#include "world/unit_lists.h"
#include "world/unit_orders.h"
#include "world/unit_type_ids.h"

namespace world {
namespace {

using world_test::Unit;
using world_test::UnitWorld;

constexpr int kFighter = 59;
constexpr int kGunTurret = 22;

// The finders under test read global unit lists, so a unit has to be put into them as well as
// made. Units from Ready() are listed, hashed on the map and given movement points; a test then
// takes away what it wants missing.
class TeamUnitFindersTest : public ::testing::Test {
 protected:
  TeamUnitFindersTest() { world.UseLandMap(10, 10); }

  // A unit in play that can still move this turn.
  UNITINFO* Ready(int type, int team, uint32_t extraFlags = 0) {
    ++lastId_;
    // The running number is both the id and, modulo 10, the column on row 1. The first ten units
    // therefore stand on squares of their own within the 10 by 10 map; an eleventh would share
    // column 1 with the first.
    core::SmartPointer held = UnitWorld::Make(type, team, lastId_ % 10, 1, lastId_);
    UNITINFO* unit = Unit(held);
    // Extra flags go in before the unit is listed, because kHovering is meant to bring the plane
    // into AirborneUnits.
    unit->flags |= extraFlags;
    unit->speed = 4;
    // The local handle ends with this function, so it is the lists that keep the unit behind the
    // returned raw pointer alive.
    AddUnitToLists(unit, 0);
    mapHashTable.AddUnit(unit, false);
    return unit;
  }

  UnitWorld world;

 private:
  uint16_t lastId_ = 0;
};

// Each case starts from a unit with no points, no shots and an unfinished path, then changes only
// what it names. The states that forbid acting are tested with type group work still left, so they
// have to outrank it. A building unit is refused as well, except in state 28.
TEST_F(TeamUnitFindersTest, WhatLeavesAUnitSomethingToDoThisTurn) {
  world.Values(0, kTank).range = 2;
  // The enemy stands at (5, 7) and the units under test at (5, 2), five squares off and beyond
  // range 2. The shot case moves its unit to row 5, which leaves two squares and puts the enemy
  // just in range.
  UNITINFO* enemy = UnitWorld::Place(kTank, 1, 5, 7, 900);
  enemy->visible_to[0] = 1;
  bool workLeft = false;
  // Captured by reference, so that each case can switch the answer by assigning workLeft.
  world.gameFlow.workLeft = [&workLeft](UNITINFO&) { return workLeft; };
  auto* path = new world_test::TestPath;
  // This handle keeps the one path alive between cases, as every unit that refers to it goes away
  // at the end of its round.
  const core::SmartPointer pathHeld = path;
  struct Case {
    const char* what;
    void (*change)(UNITINFO&);
    bool work;
    bool acts;
  };
  const Case cases[] = {
      {"nothing left", [](UNITINFO&) {}, false, false},
      {"movement points and no path", [](UNITINFO& u) { u.speed = 1, u.path = nullptr; }, false, true},
      {"points for the rest of its path", [](UNITINFO& u) { u.speed = 2, u.move_fraction = 1; }, false, true},
      {"too few points for the rest of its path", [](UNITINFO& u) { u.speed = 2; }, false, false},
      {"a shot at a target in range", [](UNITINFO& u) { u.shots = 1, u.grid_y = 5; }, false, true},
      {"a shot but no target in range", [](UNITINFO& u) { u.shots = 1; }, false, false},
      {"its type group's work", [](UNITINFO&) {}, true, true},
      {"off the map", [](UNITINFO& u) { u.speed = 1, u.status = kStatusOffMap; }, true, false},
      {"skipped", [](UNITINFO& u) { u.speed = 1, u.status = kStatusSkipped; }, true, false},
      {"exploding", [](UNITINFO& u) { u.speed = 1, u.orders = kOrderExploding; }, true, false},
      {"final", [](UNITINFO& u) { u.speed = 1, u.state = kStateFinal; }, true, false},
      {"building", [](UNITINFO& u) { u.speed = 1, u.orders = kOrderBuilding; }, true, false},
      {"finished and waiting", [](UNITINFO& u) { u.speed = 2, u.move_fraction = 1, u.orders = kOrderBuilding, u.state = 28; },
       false, true},
  };
  for (const Case& c : cases) {
    // A fresh unit for each case keeps a status or order set by one from leaking into the next.
    core::SmartPointer held = UnitWorld::Make(kTank, 0, 5, 2, 1);
    UNITINFO& unit = *Unit(held);
    unit.speed = 0;
    unit.shots = 0;
    unit.path = path;
    // The comparison is strict: 2 points give 2 * 4 = 8, which is not above the cost of 8, while a
    // fraction of 1 makes it 9 and the unit can act.
    path->remainingCost = 8;  // below 4 per point plus the fraction already moved
    c.change(unit);
    workLeft = c.work;
    EXPECT_EQ(CanUnitActThisTurn(&unit), c.acts) << c.what;
  }
  EXPECT_FALSE(CanUnitActThisTurn(nullptr));
}

// New units go to the front of their list, so the forward cycle is c, a, plane, turret and then c
// again. The enemy between c and a must be passed over in both directions.
TEST_F(TeamUnitFindersTest, TheNextUnitCyclesThroughTheListsInBothDirections) {
  UNITINFO* a = Ready(kTank, 0);
  Ready(kTank, 1);
  UNITINFO* c = Ready(kTank, 0);  // MobileUnits: c, the enemy, a
  UNITINFO* plane = Ready(kFighter, 0, kHovering);
  UNITINFO* turret = Ready(kGunTurret, 0);
  // The expected order rests on the plane and the turret being in lists of their own, so the test
  // stops here if they are not.
  ASSERT_EQ(AirborneUnits.count, 1);
  ASSERT_EQ(StationaryUnits.count, 1);

  EXPECT_EQ(FindNextTeamUnit(0, c, true), a);
  EXPECT_EQ(FindNextTeamUnit(0, a, true), plane);
  EXPECT_EQ(FindNextTeamUnit(0, plane, true), turret);
  EXPECT_EQ(FindNextTeamUnit(0, turret, true), c);  // round to the first list again
  EXPECT_EQ(FindNextTeamUnit(0, c, false), turret);
  EXPECT_EQ(FindNextTeamUnit(0, turret, false), plane);
  EXPECT_EQ(FindNextTeamUnit(0, a, false), c);
  EXPECT_EQ(FindNextTeamUnit(0, nullptr, true), c);  // from the start
  EXPECT_EQ(FindNextTeamUnit(0, nullptr, false), turret);  // from the end
  a->speed = 0;
  EXPECT_EQ(FindNextTeamUnit(0, c, true), plane);  // passed over: nothing to do
}

// The search goes once round and may come back to where it began. The current unit is then
// accepted only if it can still act; idle and the enemy never qualify.
TEST_F(TeamUnitFindersTest, WithNoOtherUnitReadyTheAnswerIsTheCurrentUnitWhileItCanAct) {
  UNITINFO* only = Ready(kTank, 0);
  UNITINFO* idle = Ready(kTank, 0);
  idle->speed = 0;
  Ready(kTank, 1);
  EXPECT_EQ(FindNextTeamUnit(0, only, true), only);
  EXPECT_EQ(FindNextTeamUnit(0, only, false), only);
  only->speed = 0;
  EXPECT_EQ(FindNextTeamUnit(0, only, true), nullptr);
  // This unit is in no list, so a walk that waited to meet it again would not end.
  core::SmartPointer unlisted = UnitWorld::Make(kTank, 0, 3, 3, 77);
  EXPECT_EQ(FindNextTeamUnit(0, Unit(unlisted), true), nullptr);  // one round, then none
  EXPECT_EQ(FindNextTeamUnit(2, nullptr, true), nullptr);
  DestroyGameUnits();
  EXPECT_EQ(FindNextTeamUnit(0, nullptr, true), nullptr);  // no lists at all
}

// Both lookups answer with the first match from the front, which is the unit added last.
TEST_F(TeamUnitFindersTest, ATeamsMiningStationAndFirstUnitInPlay) {
  UnitWorld::Place(kMaterialHarvester, 1, 1, 1, 10);
  UnitWorld::Place(kMiningStation, 0, 4, 4, 11);
  UnitWorld::Place(kMiningStation, 0, 6, 6, 12);  // in front of the other
  EXPECT_EQ(FindTeamMiningStation(0)->id, 12);
  EXPECT_EQ(FindTeamMiningStation(2), nullptr);
  UNITINFO* tank = Ready(kTank, 0);
  UNITINFO* carried = Ready(kTank, 0);
  // This tank is in front of the other in MobileUnits, so finding the other shows that units off
  // the map are skipped.
  carried->status |= kStatusOffMap;
  EXPECT_EQ(FindTeamUnitInList(0, MobileUnits), tank);
  EXPECT_EQ(FindTeamUnitInList(0, StationaryUnits)->id, 12);
}

// A unit counts as carried only if its parent is the carrier and it is off the map. The tanks
// break one condition or the other, and the plane shows that the airborne list is counted too.
TEST_F(TeamUnitFindersTest, ACarrierCountsTheUnitsOffTheMapThatItHolds) {
  UNITINFO* depot = UnitWorld::Place(kDepot, 0, 2, 2, 20);
  UNITINFO* hangar = UnitWorld::Place(kHangar, 0, 6, 2, 21);
  for (int i = 0; i < 3; ++i) {
    UNITINFO* tank = Ready(kTank, 0);
    tank->parent_unit = depot;
    tank->status |= i < 2 ? kStatusOffMap : 0;  // the third stands beside it
  }
  Ready(kTank, 0)->status |= kStatusOffMap;  // held elsewhere
  UNITINFO* plane = Ready(kFighter, 0, kHovering);
  plane->parent_unit = hangar;
  plane->status |= kStatusOffMap;
  EXPECT_EQ(CountUnitsCarriedBy(depot), 2);
  EXPECT_EQ(CountUnitsCarriedBy(hangar), 1);
  EXPECT_EQ(CountUnitsCarriedBy(nullptr), 0);
  // The head is the tank held elsewhere, the last mobile unit added, so the seek has to move the
  // cursor on to find one of the depot's.
  core::SmartPointer cursor = MobileUnits.head;
  ASSERT_TRUE(SeekUnitCarriedBy(depot, cursor));
  EXPECT_EQ(ListUnit(static_cast<core::ListNode*>(cursor.Get()))->parent_unit.Get(), depot);
}

}  // namespace
}  // namespace world
