// Repair units and damaged units finding each other: the candidate rules, the nearest one, and
// the call for a repair unit that leaves nothing behind.
#include "world/repair_calls.h"

#include <gtest/gtest.h>

#include <functional>

#include "tests/world/unit_fixture.h"
#include "world/map_hash_table.h"
#include "world/point.h"
#include "world/unit.h"
#include "world/unit_lists.h"
#include "world/unit_orders.h"

namespace world {
namespace {

using testing_support::CallsNamed;
using world_test::Unit;
using world_test::UnitWorld;

class RepairCallsTest : public ::testing::Test {
 protected:
  RepairCallsTest() { world.UseLandMap(16, 16); }

  // A damaged tank of team 0 in play on the square.
  static UNITINFO* Damaged(int x, int y, uint16_t id) {
    UNITINFO* tank = UnitWorld::Place(kTank, 0, x, y, id);
    tank->effective_hits = 20;
    tank->hits = 10;
    return tank;
  }
  // A repair unit of team 0 in play that looks for work.
  static UNITINFO* Repairer(int x, int y, uint16_t id) {
    UNITINFO* unit = UnitWorld::Place(kRepairUnit, 0, x, y, id);
    unit->auto_move = 3;
    unit->hits = 10;
    unit->orders = kOrderAwaiting;
    return unit;
  }

  UnitWorld world;
};

TEST_F(RepairCallsTest, OnlyReachableDamagedUnitsOfTheTeamThatStandStillAreRepairCandidates) {
  struct Case {
    const char* what;
    std::function<void(UNITINFO&)> change;
    bool candidate;
  };
  const Case cases[] = {
      {"damaged", [](UNITINFO&) {}, true},
      {"disabled", [](UNITINFO& u) { u.status |= kStatusDisabled; }, true},
      {"standing in a move", [](UNITINFO& u) { u.orders = kOrderMoving; }, false},
      {"frozen", [](UNITINFO& u) { u.status |= kStatusFrozen; }, false},
      {"full hits", [](UNITINFO& u) { u.hits = 20; }, false},
      {"no hits", [](UNITINFO& u) { u.hits = 0; }, false},
      {"awaiting an attack result", [](UNITINFO& u) { u.damage_pending = 1; }, false},
      {"off the map", [](UNITINFO& u) { u.status |= kStatusOffMap; }, false},
      {"without id", [](UNITINFO& u) { u.id = kNoUnitId; }, false},
      {"another team's", [](UNITINFO& u) { u.team = 1; }, false},
      {"boxed in", [](UNITINFO& u) { u.grid_x = 99; }, false},  // no ring square on the map
  };
  for (const Case& c : cases) {
    core::SmartPointer repairer = UnitWorld::Make(kRepairUnit, 0, 0, 0, 1);
    core::SmartList list;
    core::SmartPointer held = UnitWorld::Make(kTank, 0, 5, 5, 2);
    UNITINFO& tank = *Unit(held);
    tank.effective_hits = 20;
    tank.hits = 10;
    c.change(tank);
    list.PushBack(&tank);
    EXPECT_EQ(FindNearestRepairTarget(list, *Unit(repairer), nullptr, nullptr) == &tank, c.candidate) << c.what;
  }
}

TEST_F(RepairCallsTest, TheNearestReachableCandidateWinsAndOnlyAStrictlyNearerOneReplacesTheBest) {
  core::SmartPointer repairer = UnitWorld::Make(kRepairUnit, 0, 0, 0, 1);
  UNITINFO* far = Damaged(6, 0, 2);
  UNITINFO* near = Damaged(3, 0, 3);
  UNITINFO* alsoNear = Damaged(0, 3, 4);
  UNITINFO* nearest = FindNearestRepairTarget(MobileUnits, *Unit(repairer), nullptr, nullptr);
  EXPECT_TRUE(nearest == near || nearest == alsoNear);
  // Equally near is not nearer: the best so far stays.
  EXPECT_EQ(FindNearestRepairTarget(MobileUnits, *Unit(repairer), near, nullptr), near);
  EXPECT_EQ(FindNearestRepairTarget(MobileUnits, *Unit(repairer), alsoNear, nullptr), alsoNear);
  EXPECT_EQ(FindNearestRepairTarget(MobileUnits, *Unit(repairer), far, nullptr), nearest);

  // Nothing right of x 1 in the top rows is reachable: of the three, only `alsoNear` has room.
  world.gameFlow.reachable = [](uint32_t square) { return UnpackSquare(square).x < 2 || UnpackSquare(square).y > 1; };
  const auto reach = world.gameFlow.MakePathReachability(*Unit(repairer), 2);
  EXPECT_EQ(FindNearestRepairTarget(MobileUnits, *Unit(repairer), nullptr, reach.get()), alsoNear);
}

TEST_F(RepairCallsTest, AHitUnitCallsTheNearestIdleRepairUnitAndLeavesNoUnitBehind) {
  UNITINFO* damaged = Damaged(5, 5, 2);
  damaged->status |= kStatusAwaitingRepair;
  UNITINFO* far = Repairer(12, 5, 3);
  UNITINFO* busy = Repairer(5, 7, 4);
  busy->orders = kOrderMoving;
  UNITINFO* manual = Repairer(6, 6, 5);
  manual->auto_move = 0;
  UNITINFO* idle = Repairer(8, 5, 6);
  const int16_t mobiles = MobileUnits.count;
  const int16_t team = TeamUnitLists[0].count;
  world.calls.clear();

  damaged->CallRepairUnit();
  EXPECT_EQ(idle->parent_unit.Get(), damaged);
  EXPECT_EQ(idle->orders, kOrderRepairing);
  EXPECT_EQ(idle->state, 0);
  EXPECT_EQ(damaged->status & kStatusAwaitingRepair, 0);
  EXPECT_EQ(far->parent_unit.Get(), nullptr);
  // The stand-in repair unit asked about reachable squares is in no list and no square.
  EXPECT_EQ(MobileUnits.count, mobiles);
  EXPECT_EQ(TeamUnitLists[0].count, team);
  EXPECT_TRUE(CallsNamed(world.calls, "CreateUnit").empty());
  int onSquare = 0;
  for (core::ListNode* node = mapHashTable.FindAt(5, 5); node != nullptr; node = node->Next()) {
    ++onSquare;
  }
  EXPECT_EQ(onSquare, 1);
}

TEST_F(RepairCallsTest, OnlyALocalPlayersUnitCallsAndOnlyWhenARepairUnitIsFree) {
  UNITINFO* damaged = Damaged(5, 5, 2);
  damaged->CallRepairUnit();  // none there: nothing
  EXPECT_EQ(damaged->orders, kOrderAwaiting);
  UNITINFO* repairer = Repairer(7, 5, 3);
  teams[0].kind = kTeamComputer;
  damaged->CallRepairUnit();
  EXPECT_EQ(repairer->parent_unit.Get(), nullptr);
  teams[0].kind = kTeamLocalHuman;
  repairer->status |= kStatusDisabled;
  damaged->CallRepairUnit();
  EXPECT_EQ(repairer->parent_unit.Get(), nullptr);
}

TEST_F(RepairCallsTest, AnIdleRepairUnitLooksAmongMobileUnitsAndBuildingsForTheNearestDamagedOne) {
  UNITINFO* repairer = Repairer(0, 0, 1);
  Damaged(4, 0, 2);
  UNITINFO* building = UnitWorld::Place(kRadarStation, 0, 2, 0, 3);
  building->effective_hits = 20;
  building->hits = 5;
  building->status |= kStatusAwaitingRepair;
  repairer->SeekRepairTarget();
  EXPECT_EQ(repairer->parent_unit.Get(), building);
  EXPECT_EQ(repairer->orders, kOrderRepairing);
  EXPECT_EQ(building->status & kStatusAwaitingRepair, 0);

  // Not while it moves, nor while it dies, nor without the order to look for work.
  struct Case {
    const char* what;
    int32_t order;
    int32_t state;
    int32_t autoMove;
  };
  const Case cases[] = {{"moving", kOrderMoving, 3, 3}, {"dying", kOrderExploding, 23, 3}, {"manual", 0, 0, 0}};
  for (const Case& c : cases) {
    repairer->parent_unit = nullptr;
    repairer->prior_orders.length = 0;
    repairer->orders = c.order;
    repairer->state = c.state;
    repairer->auto_move = c.autoMove;
    repairer->SeekRepairTarget();
    EXPECT_EQ(repairer->parent_unit.Get(), nullptr) << c.what;
  }
  // Standing at the end of a move it looks.
  repairer->orders = kOrderMoving;
  repairer->state = kStateStanding;
  repairer->auto_move = 3;
  repairer->SeekRepairTarget();
  EXPECT_EQ(repairer->parent_unit.Get(), building);
}

}  // namespace
}  // namespace world
