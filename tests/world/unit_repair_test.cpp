// A repair unit at work: reaching its target, the repair arithmetic in both kinds of play, and
// when it stops.
#include <gtest/gtest.h>

#include "tests/world/unit_fixture.h"
#include "world/game_flow_state.h"
#include "world/screen_state.h"
#include "world/unit.h"
#include "world/unit_lists.h"
#include "world/unit_orders.h"

namespace world {
namespace {

using testing_support::CallsNamed;
using world_test::Unit;
using world_test::UnitWorld;

// The repair unit stands directly beside its damaged target and is already at work, so each
// RepairStep goes straight to the repair arithmetic. Tests that need the approach first use the
// derived fixture further down.
class UnitRepairTest : public ::testing::Test {
 protected:
  UnitRepairTest() {
    world.UseLandMap(16, 16);
    repairer = UnitWorld::Place(kRepairUnit, 0, 4, 4, 1);
    repairer->hits = 10;
    repairer->effective_speed = 10;
    repairer->speed = 10;
    target = UnitWorld::Place(kTank, 0, 5, 4, 2);
    // With 20 full hits and 1280 ticks in a turn, one hit costs 1280 / 20 = 64 ticks.
    target->effective_hits = 20;
    target->hits = 5;
    // Half of its 8 points are left, which is half a turn: 640 ticks. This makes the target the
    // slower of the two.
    target->effective_speed = 8;
    target->speed = 4;
    repairer->parent_unit = target;
    // The order held until now goes onto the prior orders, so a repair that ends brings back
    // kOrderAwaiting.
    repairer->SetOrder(kOrderRepairing, kStateStanding);
    // Drops what the setup logged, so the tests count their own calls only.
    world.calls.clear();
  }

  UnitWorld world;
  UNITINFO* repairer = nullptr;
  UNITINFO* target = nullptr;
};

TEST_F(UnitRepairTest, ATurnsRepairCostsBothUnitsTheTimeOfTheSlowerAndEndsTheOrder) {
  repairer->RepairStep();
  // 64 ticks a hit; the tank has 640 ticks of movement left, the repair unit 1280.
  EXPECT_EQ(target->hits, 15);
  // 640 ticks pay for 10 hits. They cost the repair unit 640 * 10 / 1280 = 5 points and the target
  // 640 * 8 / 1280 = 4.
  EXPECT_EQ(CallsNamed(world.calls, "SpendUnitMovePoints"),
            (testing_support::CallLog{"SpendUnitMovePoints(1, 5)", "SpendUnitMovePoints(2, 4)"}));
  EXPECT_EQ(repairer->orders, kOrderAwaiting);

  // Limited to what the target lacks.
  target->hits = 18;
  repairer->SetOrder(kOrderRepairing, kStateStanding);
  world.calls.clear();
  repairer->RepairStep();
  EXPECT_EQ(target->hits, 20);
  // Two hits take 128 ticks: 1 point of the repair unit's 10, and 0.8 of a point for the target,
  // which is charged as a whole one.
  EXPECT_EQ(CallsNamed(world.calls, "SpendUnitMovePoints"),
            (testing_support::CallLog{"SpendUnitMovePoints(1, 1)", "SpendUnitMovePoints(2, 1)"}));
}

TEST_F(UnitRepairTest, InRealTimeAPartHitIsGivenAtOnceAndPaidForByTheRepairDelay) {
  GameFlow().PlayMode = kPlayModeRealTime;
  // Each RepairStep now has 20 ticks to spend, less than the 64 that a hit costs.
  GameFlow().GameSpeed = 20;
  target->fire_delay = 0;
  const uint8_t expectedHits[] = {6, 6, 6, 7, 7, 7, 8};
  // Frame 0 gives a hit and owes 64 - 20 = 44 ticks. Frames 1 and 2 pay that down to 4. Frame 3
  // pays the last 4, has 16 left over, gives the next hit and owes 64 - 16 = 48.
  const int16_t expectedDelays[] = {44, 24, 4, 48, 28, 8, 52};
  for (int frame = 0; frame < 7; ++frame) {
    repairer->RepairStep();
    EXPECT_EQ(target->hits, expectedHits[frame]) << frame;
    EXPECT_EQ(repairer->repair_delay, expectedDelays[frame]) << frame;
  }
  // Seven frames of 20 ticks each, added to a delay that began at 0.
  EXPECT_EQ(target->fire_delay, 140);  // the target holds its fire while repaired
  EXPECT_EQ(repairer->orders, kOrderRepairing);
}

TEST_F(UnitRepairTest, HitCapacitiesOfZeroOrAboveATurnsTicksNeitherDivideByZeroNorStall) {
  GameFlow().PlayMode = kPlayModeRealTime;
  GameFlow().GameSpeed = 20;
  // 1280 / 2000 rounds down to 0 ticks a hit, so the cost is held at 1. The step's 20 ticks then
  // give 20 hits, from 5 to 25.
  target->effective_hits = 2000;  // a hit a tick
  repairer->RepairStep();
  EXPECT_EQ(target->hits, 25);
  target->effective_hits = 0;  // nothing to repair: the repair ends
  // Kept above 0 because a target with no hits counts as destroyed, which would end the repair for
  // a different reason.
  target->hits = 1;
  repairer->RepairStep();
  EXPECT_EQ(repairer->orders, kOrderAwaiting);
}

TEST_F(UnitRepairTest, TheRepairStopsWhenTheTargetMovesOffOrIsFrozenOrDestroyed) {
  struct Case {
    const char* what;
    int32_t order;
    int32_t state;
    uint16_t status;
    uint8_t hits;
    bool stops;
  };
  const Case cases[] = {
      {"standing in a move", kOrderMoving, kStateStanding, 0, 5, false},
      {"moving", kOrderMoving, 3, 0, 5, true},
      {"frozen", kOrderAwaiting, 0, kStatusFrozen, 5, true},
      {"destroyed", kOrderAwaiting, 0, 0, 0, true},
  };
  for (const Case& c : cases) {
    // The units are shared by all cases. With an empty history and kOrderAwaiting beneath the
    // repair, a stop in any case falls back to the same order.
    repairer->prior_orders.length = 0;
    repairer->orders = kOrderAwaiting;
    repairer->SetOrder(kOrderRepairing, kStateStanding);
    target->orders = c.order;
    target->state = c.state;
    target->status = c.status;
    target->hits = c.hits;
    GameFlow().PlayMode = kPlayModeRealTime;
    GameFlow().GameSpeed = 20;
    // With no ticks owed, a repair that goes on gives its part hit in this very step, hence c.hits
    // + 1 below.
    repairer->repair_delay = 0;
    repairer->RepairStep();
    EXPECT_EQ(repairer->orders, c.stops ? kOrderAwaiting : kOrderRepairing) << c.what;
    EXPECT_EQ(target->hits, c.stops ? c.hits : c.hits + 1) << c.what;
  }
}

TEST_F(UnitRepairTest, AFullyRepairedTargetSendsAnAutomaticRepairUnitOnToTheNextDamagedUnit) {
  repairer->auto_move = 3;
  repairer->angle = 2;
  repairer->image_index = 18;
  // The target is whole before the step begins, so the step has nothing to mend and goes directly
  // to the end of the job.
  target->hits = 20;
  UNITINFO* next = UnitWorld::Place(kTank, 0, 9, 9, 3);
  next->effective_hits = 20;
  next->hits = 1;
  repairer->RepairStep();
  // The picture of the work gives way to the plain one for the unit's direction, the same number
  // as angle.
  EXPECT_EQ(repairer->image_index, 2);
  EXPECT_EQ(repairer->parent_unit.Get(), next);
  EXPECT_EQ(repairer->orders, kOrderRepairing);
}

TEST_F(UnitRepairTest, ATurnsRepairThatMakesTheTargetWholeEndsTheJobInTheSameStep) {
  // 16 hits to win back, 64 ticks each: the repair unit's 1280 ticks and the target's 1280 do it.
  core::SmartPointer owner = new world_test::RecordingTask(world.calls, 1);
  target->AddTask(static_cast<Task*>(owner.Get()));
  target->speed = 8;
  target->hits = 4;
  repairer->auto_move = 3;
  repairer->angle = 2;
  repairer->image_index = 18;
  repairer->animation_delay = 3;  // no new picture of the work in this step
  // It was called off a move it stood still in.
  repairer->prior_orders.length = 0;
  repairer->orders = kOrderAwaiting;
  // Two orders now lie beneath the repair: awaiting at the bottom, then the move.
  repairer->SetOrder(kOrderMoving, kStateStanding);
  repairer->SetOrder(kOrderRepairing, kStateStanding);
  UNITINFO* next = UnitWorld::Place(kTank, 0, 9, 9, 3);
  next->effective_hits = 20;
  next->hits = 1;
  world.calls.clear();
  repairer->RepairStep();
  EXPECT_EQ(target->hits, 20);
  EXPECT_EQ(repairer->image_index, 2);
  EXPECT_EQ(CallsNamed(world.calls, "QueueMoveFinished"),
            testing_support::CallLog{"QueueMoveFinished(2, 0)"});
  // On to the next damaged unit, with the order it had before this job, restored once, under it.
  EXPECT_EQ(repairer->parent_unit.Get(), next);
  EXPECT_EQ(repairer->orders, kOrderRepairing);
  EXPECT_EQ(repairer->state, 0);
  // Ending the job takes the move off the history and the new repair puts it back, which makes 2
  // again. Had the prior order been restored twice, the move would be lost and awaiting would be
  // on top.
  EXPECT_EQ(repairer->prior_orders.length, 2);
  EXPECT_EQ(repairer->GetPriorOrder(), kOrderMoving);
  EXPECT_EQ(repairer->GetPriorState(), kStateStanding);
  // Unlinks the task from the target, which would otherwise keep hold of it after the test body
  // ends.
  target->ClearTasks();
}

TEST_F(UnitRepairTest, HitsAndArmorFromTheOwnerAreStoredAndShown) {
  // The status panel is expected to be redrawn because the unit being changed is the selected one.
  GameScreenState().SelectedUnit = target;
  target->SetHitsAndArmor(300, -4);  // held to what the fields can hold
  EXPECT_EQ(target->hits, 255);
  EXPECT_EQ(target->armor, 0);
  target->SetHitsAndArmor(12, 3);
  EXPECT_EQ(target->hits, 12);
  EXPECT_EQ(target->armor, 3);
  EXPECT_NE(GameScreenState().deferredEvents.flags & kDeferredStatusPanel, 0u);
  EXPECT_FALSE(CallsNamed(world.calls, "InvalidateMapRect").empty());  // its own player sees it
}

// Puts the repair unit back one stage: the order is the same, but state 0 means that it still has
// to reach its target, while kStateStanding means that it is at work.
class RepairApproachTest : public UnitRepairTest {
 protected:
  RepairApproachTest() {
    // The base fixture has already pushed a repair order. Without this reset, giving up could fall
    // back to that one instead of to kOrderAwaiting.
    repairer->prior_orders.length = 0;
    repairer->orders = kOrderAwaiting;
    repairer->SetOrder(kOrderRepairing, 0);
    target->status |= kStatusAwaitingRepair;
  }
};

TEST_F(RepairApproachTest, BesideItsTargetTheRepairUnitStartsRepairing) {
  GameScreenState().SelectedUnit = repairer;
  repairer->ApproachRepairTarget();
  EXPECT_EQ(repairer->orders, kOrderRepairing);
  EXPECT_EQ(repairer->state, kStateStanding);
  EXPECT_EQ(target->status & kStatusAwaitingRepair, 0);
  EXPECT_EQ(CallsNamed(world.calls, "ShowMessage"), testing_support::CallLog{"ShowMessage(Unit repaired.)"});
  EXPECT_EQ(GameScreenState().deferredEvents.voiceFirst, 2008);
}

// A large target's grid position is its top left square. A 2 x 2 target at (6, 6) fills 6 and 7,
// so a repair unit at 8 touches it, while one at 9 or at 4 does not.
TEST_F(RepairApproachTest, ItIsBesideWithinASquareOrTwoOnTheFarSideOfALargeTarget) {
  struct Case {
    const char* what;
    int type;
    int dx;
    int dy;
    bool beside;
  };
  const Case cases[] = {
      {"below a 1 x 1 target", kTank, 0, 1, true},
      {"two below a 1 x 1 target", kTank, 0, 2, false},
      {"above a 1 x 1 target", kTank, 0, -1, true},
      {"two squares beyond a 2 x 2 one", kDepot, 2, 2, true},
      {"three beyond a 2 x 2 one", kDepot, 3, 0, false},
      {"two before a 2 x 2 one", kDepot, -2, 0, false},
  };
  for (const Case& c : cases) {
    core::SmartPointer held = UnitWorld::Make(c.type, 0, 6, 6, 9);
    UNITINFO* patient = Unit(held);
    patient->hits = 5;
    repairer->prior_orders.length = 0;
    repairer->orders = kOrderAwaiting;
    repairer->SetOrder(kOrderRepairing, 0);
    repairer->parent_unit = patient;
    repairer->grid_x = static_cast<int16_t>(6 + c.dx);
    repairer->grid_y = static_cast<int16_t>(6 + c.dy);
    repairer->ApproachRepairTarget();
    // When it is not beside the target, the approach turns into a move, so the order alone tells
    // the two outcomes apart.
    EXPECT_EQ(repairer->orders, c.beside ? kOrderRepairing : kOrderMoving) << c.what;
    // Lets go of the patient before the next case makes another.
    repairer->parent_unit = nullptr;
  }
}

TEST_F(RepairApproachTest, FurtherAwayItMovesBesideTheTargetOrGivesUpWhenThereIsNoWay) {
  repairer->grid_x = 10;  // the tank stands at (5, 4)
  repairer->ApproachRepairTarget();
  EXPECT_EQ(repairer->orders, kOrderMoving);
  // Coming from (10, 4), it heads for the free square on its own side of the tank.
  EXPECT_EQ(repairer->target_grid_x, 6);
  EXPECT_EQ(repairer->target_grid_y, 4);
  EXPECT_EQ(repairer->parent_unit.Get(), target);

  // The first approach left a move with its history behind; the second attempt has to start from a
  // clean repair order.
  repairer->prior_orders.length = 0;
  repairer->orders = kOrderAwaiting;
  repairer->SetOrder(kOrderRepairing, 0);
  world.gameFlow.reachable = [](uint32_t) { return false; };
  repairer->ApproachRepairTarget();
  EXPECT_EQ(repairer->orders, kOrderAwaiting);
  // Giving up also drops the link to the target, whereas the move above keeps it for use on
  // arrival.
  EXPECT_EQ(repairer->parent_unit.Get(), nullptr);
}

TEST_F(RepairApproachTest, ATargetThatChangedSidesIsGivenUp) {
  target->team = 1;
  repairer->ApproachRepairTarget();
  EXPECT_EQ(repairer->orders, kOrderAwaiting);
  EXPECT_EQ(repairer->parent_unit.Get(), nullptr);
}

}  // namespace
}  // namespace world
