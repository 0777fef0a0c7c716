// Units stored in a depot: repaired and upgraded there, then led out.
#include <gtest/gtest.h>

#include "net/net_state.h"
#include "tests/world/unit_fixture.h"
#include "world/unit.h"
#include "world/unit_orders.h"
#include "world/unit_values.h"

namespace world {
namespace {

using testing_support::CallLog;
using testing_support::CallsNamed;
using world_test::UnitWorld;

class UnitStorageRepairTest : public ::testing::Test {
 protected:
  // The tank shares the depot's square but is off the map, with the depot as its parent, which is
  // how a stored unit looks. Its values are set before it is placed, so it starts whole at 20
  // hits.
  UnitStorageRepairTest() {
    world.UseLandMap(12, 12);
    UnitValues& values = world.Values(0, kTank);
    values.hits = 20;
    values.armor = 6;
    depot = UnitWorld::Place(kDepot, 0, 4, 4, 1);
    tank = UnitWorld::Place(kTank, 0, 4, 4, 2);
    tank->status |= kStatusOffMap;
    tank->parent_unit = depot;
    tank->repair_delay = 300;
    world.calls.clear();
  }
  // The tank points to the depot, and a depot leading it out points back. Cutting the links on
  // both ends that cycle of references, and the network flag is global, so it must be put back for
  // later tests.
  ~UnitStorageRepairTest() override {
    tank->ClearUnitLinks();
    depot->ClearUnitLinks();
    net::NetworkGameActive = 0;
  }

  UnitWorld world;
  UNITINFO* depot = nullptr;
  UNITINFO* tank = nullptr;
};

TEST_F(UnitStorageRepairTest, AWholeUnitIsStillLedOutOnceItsDelayRunsOut) {
  // The argument is taken off the delay, 300 - 200 = 100. The second call would go below zero,
  // stops at 0 and, as nothing is left to wait for, orders the depot to lead the tank out.
  tank->RepairInStorage(200);
  EXPECT_EQ(tank->repair_delay, 100);
  EXPECT_EQ(depot->orders, kOrderAwaiting);
  tank->RepairInStorage(200);
  EXPECT_EQ(tank->repair_delay, 0);
  EXPECT_EQ(depot->orders, kOrderActivate);
  EXPECT_EQ(depot->state, kStateLeavingBuilding);
  EXPECT_EQ(depot->parent_unit.Get(), tank);

  // While the depot leads a unit out, the next one waits.
  tank->hits = 4;
  tank->RepairInStorage(20);
  EXPECT_EQ(tank->hits, 4);
}

TEST_F(UnitStorageRepairTest, ADamagedOutdatedUnitIsUpgradedAndMadeWholeAndThePlayersAreTold) {
  net::NetworkGameActive = 1;
  tank->repair_delay = 0;
  tank->hits = 4;
  tank->armor = 1;
  // The copy differs only in its hits, so the tank's own values are now older than the team's
  // current ones.
  auto* raised = new UnitValues(world.Values(0, kTank));
  raised->hits = 30;
  teamUnitValues[0].currentValues[kTank] = raised;
  tank->RepairInStorage(20);
  EXPECT_EQ(tank->BaseValues(), raised);
  // The repair fills up to the upgraded 30 hits, not to the old 20. Armor was not raised, so it
  // returns to 6.
  EXPECT_EQ(tank->hits, 30);
  EXPECT_EQ(tank->armor, 6);
  EXPECT_EQ(CallsNamed(world.calls, "SendUnitUpgradePacket"), CallLog{"SendUnitUpgradePacket(2)"});
  EXPECT_EQ(CallsNamed(world.calls, "SendUnitHitsArmorPacket"), CallLog{"SendUnitHitsArmorPacket(2, 30, 6)"});
}

TEST_F(UnitStorageRepairTest, AComputerPlayersUnitOnlyWakesItsTasksAndARemoteOneIsLeftToItsOwner) {
  core::SmartPointer watcher = new world_test::RecordingTask(world.calls, 1);
  core::SmartPointer owner = new world_test::RecordingTask(world.calls, 2);
  // The two tasks are linked in different ways, since a referring task and the unit's own top task
  // are woken through different queues.
  tank->AddReferringTask(static_cast<Task*>(watcher.Get()));
  tank->AddTask(static_cast<Task*>(owner.Get()));
  tank->repair_delay = 0;
  tank->hits = 4;
  teams[0].kind = kTeamComputer;
  tank->RepairInStorage(20);
  EXPECT_EQ(tank->hits, 20);
  // A computer player's unit is repaired but not led out, so the depot stays free; the woken tasks
  // are left to act.
  EXPECT_EQ(depot->orders, kOrderAwaiting);
  // Its tasks hear of it at once, on the urgent queue.
  EXPECT_EQ(CallsNamed(world.calls, "QueueTurnEnd"), CallLog{"QueueTurnEnd(1, 1)"});
  // The 2 here is the tank's id, whereas the 1 in the call above is the number of the watching
  // task.
  EXPECT_EQ(CallsNamed(world.calls, "QueueMoveFinished"), CallLog{"QueueMoveFinished(2, 1)"});
  tank->ClearTasks();
  tank->RemoveReferringTask(static_cast<Task*>(watcher.Get()));

  // For a remote player not even the repair is done here, so the hits remain at 4.
  teams[0].kind = kTeamRemoteHuman;
  tank->hits = 4;
  tank->RepairInStorage(20);
  EXPECT_EQ(tank->hits, 4);
}

TEST_F(UnitStorageRepairTest, AUnitThatCannotLeaveOverTheDepotsSquareIsPlacedOutBesideIt) {
  tank->repair_delay = 0;
  // Only the depot's own square is refused, which rules out the usual way out and forces a square
  // beside it.
  world.gameFlow.reachable = [](uint32_t square) { return square != PackSquare(4, 4); };
  tank->RepairInStorage(20);
  EXPECT_EQ(depot->orders, kOrderActivate);
  EXPECT_EQ(depot->parent_unit.Get(), tank);
  // The first free square of the ring, up the west side.
  EXPECT_EQ(tank->target_grid_x, 3);
  EXPECT_EQ(tank->target_grid_y, 5);
}

}  // namespace
}  // namespace world
