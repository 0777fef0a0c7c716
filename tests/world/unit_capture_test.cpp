// A unit handed over to another team: what it leaves behind, what it takes along, and what it
// stops doing.
#include <gtest/gtest.h>

#include "tests/world/unit_fixture.h"
#include "world/complex.h"
#include "world/team_unit_values.h"
#include "world/unit.h"
#include "world/unit_lists.h"
#include "world/unit_orders.h"

namespace world {
namespace {

using testing_support::CallLog;
using testing_support::CallsNamed;
using world_test::RecordingTask;
using world_test::UnitWorld;

// Runs ChangeTeam on units placed on a small land map and checks the outcome in three places: the
// unit's own fields, the global unit lists and team totals, and the call log recorded by the
// fixture's world. A test sets the unit up, changes its team and compares. Setup and the tested
// call write to the same log, so a test either clears it before the change or picks out the
// entries of one name.
constexpr int kFactory = 16;

class UnitCaptureTest : public ::testing::Test {
 protected:
  UnitCaptureTest() { world.UseLandMap(8, 8); }

  UnitWorld world;
};

TEST_F(UnitCaptureTest, ACapturedUnitLeavesItsOldTeamForTheNew) {
  // Negative power is a draw: AddPowerTotals books 3 for team 0, and the capture must take those 3
  // off team 0 and enter them for team 1.
  world.Values(0, kTank).power = -3;  // a consumer
  UNITINFO* tank = UnitWorld::Place(kTank, 0, 2, 2, 5);
  tank->AddPowerTotals();
  TeamUnitLists[0].PushBack(tank);
  // The local pointer keeps its own hold on the task, so the task outlives its removal from the
  // unit's list.
  core::SmartPointer task = new RecordingTask(world.calls, 1);
  tank->AddTask(static_cast<Task*>(task.Get()));
  tank->status |= kStatusDisabled;
  tank->disable_timer = 300;
  tank->recoil_delay = 4;
  tank->surveying = 1;
  tank->orders = kOrderMoving;
  tank->state = 3;
  world.calls.clear();

  ChangeTeam(*tank, 1, TeamChangeReport::kReport);

  EXPECT_EQ(tank->team, 1);
  EXPECT_EQ(tank->flags & kTeamFlagBits, teamUnitValues[1].teamFlag);
  EXPECT_EQ(tank->surveying, 0);
  EXPECT_EQ(tank->status & kStatusDisabled, 0);
  EXPECT_EQ(tank->recoil_delay, 0);
  EXPECT_EQ(tank->disable_timer, 300);  // the timer is kept
  EXPECT_EQ(TeamUnitLists[0].FindNode(tank), nullptr);
  EXPECT_NE(MobileUnits.FindNode(tank), nullptr);
  EXPECT_EQ(tank->tasks.count, 0);
  EXPECT_EQ(tank->GetTask(), nullptr);
  EXPECT_EQ(static_cast<Complex*>(teamUnitValues[0].totals.Get())->power_consumption, 0);
  EXPECT_EQ(static_cast<Complex*>(teamUnitValues[1].totals.Get())->power_consumption, 3);
  EXPECT_EQ(tank->visible_to[0], 0);  // the old team does not cover its square
  EXPECT_EQ(tank->visible_to[1], 1);
  EXPECT_EQ(tank->orders, kOrderMoving);
  // The order survives the capture but its progress does not: state 3 gives way to the standing
  // state.
  EXPECT_EQ(tank->state, kStateStanding);

  const CallLog& calls = world.calls;
  // The first number is the recording task's id, the second the unit's: task 1 is told once that
  // unit 5 is gone.
  EXPECT_EQ(CallsNamed(calls, "RemoveUnit"), (CallLog{"RemoveUnit(1, 5)"}));
  EXPECT_EQ(CallsNamed(calls, "NotifyAIUnitRemoved"), (CallLog{"NotifyAIUnitRemoved(5)"}));
  EXPECT_EQ(CallsNamed(calls, "NotifyAIUnitAdded"), (CallLog{"NotifyAIUnitAdded(5)"}));
  EXPECT_EQ(CallsNamed(calls, "NotifyAIUnitSpotted"), (CallLog{"NotifyAIUnitSpotted(5, 0)"}));
  EXPECT_EQ(CallsNamed(calls, "RemoveThreatRecord").size(), 6u);
  EXPECT_EQ(CallsNamed(calls, "UpdateUnitScanMaps"), (CallLog{"UpdateUnitScanMaps(5, 0)", "UpdateUnitScanMaps(5, 1)"}));
  // The arguments are the team left, the unit twice and the event: 3 for a take-over, where the
  // next test gets 4 for a return.
  EXPECT_EQ(CallsNamed(calls, "OnUnitEventForVictory"),
            (CallLog{"OnUnitEventForVictory(0, 5, 5, 3)"}))
      << "a take-over, reported with the team the unit left";
}

TEST_F(UnitCaptureTest, AReturnToTheOriginalTeamIsReportedAsSuchAndASilentChangeNotAtAll) {
  UNITINFO* tank = UnitWorld::Place(kTank, 2, 2, 2, 8);
  // The silent change has to leave original_team at 2; that is what makes the second change a
  // return to team 2 and not a take-over.
  ChangeTeam(*tank, 4, TeamChangeReport::kSilent);
  EXPECT_TRUE(CallsNamed(world.calls, "OnUnitEventForVictory").empty());
  EXPECT_EQ(tank->original_team, 2);
  ChangeTeam(*tank, 2, TeamChangeReport::kReport);
  EXPECT_EQ(CallsNamed(world.calls, "OnUnitEventForVictory"),
            (CallLog{"OnUnitEventForVictory(4, 8, 8, 4)"}));
}

TEST_F(UnitCaptureTest, TheOldTeamKeepsSightOfABuilding) {
  UNITINFO* factory = UnitWorld::Place(kFactory, 0, 2, 2, 6);
  ChangeTeam(*factory, 2, TeamChangeReport::kSilent);
  // The building stays visible to the team that lost it, where the captured tank above drops to 0.
  EXPECT_EQ(factory->visible_to[0], 1);
  EXPECT_EQ(factory->visible_to[2], 1);
  EXPECT_NE(StationaryUnits.FindNode(factory), nullptr);
}

TEST_F(UnitCaptureTest, TheSameTeamChangesNothing) {
  UNITINFO* tank = UnitWorld::Place(kTank, 3, 2, 2, 7);
  tank->orders = kOrderMoving;
  tank->state = 3;
  world.calls.clear();
  // Asked to report, so the empty log comes from the unchanged team and not from a silent call. A
  // real change would also have reset state 3.
  ChangeTeam(*tank, 3, TeamChangeReport::kReport);
  EXPECT_TRUE(world.calls.empty());
  EXPECT_EQ(tank->state, 3);
}

}  // namespace
}  // namespace world
