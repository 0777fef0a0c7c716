// The unit update loop: how many frame steps a call runs, what each step begins and ends with, and
// the firing queue.
#include "game/unit_update.h"

#include <gtest/gtest.h>

#include <vector>

#include "game/orders/reaction_fire.h"
#include "game/victory/victory_check.h"
#include "game/victory/victory_state.h"
#include "net/net_state.h"
#include "screen/team_pause.h"
#include "tests/support/game_world.h"
#include "world/game_flow_state.h"
#include "world/game_timer.h"
#include "world/screen_state.h"
#include "world/team_info.h"
#include "world/unit.h"
#include "world/unit_groups.h"
#include "world/unit_lists.h"
#include "world/unit_orders.h"
#include "world/unit_type_ids.h"
#include "world/unit_values.h"

namespace game {
namespace {

using testing_support::CallLog;
using testing_support::CallsNamed;
using testing_support::GameWorld;

constexpr int32_t kStateInFiringQueue = 37;
// A firing unit waits in the queue state until the queue serves it and moves it on to this one.
constexpr int32_t kStateClearedToFire = 38;

// Frame steps run by the calls so far: each begins by clearing the computer players' busy marks.
size_t StepsRun(const GameWorld& world) {
  // The count runs from the last time the call log was cleared, so tests that do not clear it see
  // the sum over several UpdateUnits calls.
  return CallsNamed(world.calls, "ClearComputerPlayersBusy").size();
}

class UnitUpdateTest : public ::testing::Test {
 protected:
  // The playing state matters to the step count: in the menu and loading states even a network
  // game runs a single step a call. The pause flag is global, so the destructor clears it for the
  // next test.
  UnitUpdateTest() { world::GameFlow().GameState = world::kGameStatePlayingTurn; }
  ~UnitUpdateTest() override { screen::GamePaused() = false; }

  // The clock stands still between calls, which makes the step counts exact.
  void SetNow(uint32_t ms) { world.clock.clock().Set(ms); }

  GameWorld world;
};

// A step is worth 41 ms. Of the 200 ms elapsed, 4 steps use 164, so the start tick moves to 1164
// and 36 ms stay owed. At 1204 that makes 40, one short; at 1205 it makes 41 and a fifth step
// runs.
TEST_F(UnitUpdateTest, ANetworkGameCatchesUpWholeStepsAndCarriesTheRest) {
  net::NetworkGameActive = 1;
  world::GameFlow().FrameStartTick = 1000;
  SetNow(1200);
  UpdateUnits();
  EXPECT_EQ(StepsRun(world), 4u);
  EXPECT_EQ(CallsNamed(world.calls, "RunRemoteStateMachine").size(), 4u);
  EXPECT_EQ(world::GameFlow().FrameStartTick, 1164u);
  SetNow(1204);
  UpdateUnits();
  EXPECT_EQ(StepsRun(world), 4u) << "the 36 ms carried and 4 more make no step yet";
  EXPECT_EQ(world::GameFlow().FrameStartTick, 1164u);
  SetNow(1205);
  UpdateUnits();
  EXPECT_EQ(StepsRun(world), 5u);
  EXPECT_EQ(world::GameFlow().FrameStartTick, 1205u);
}

TEST_F(UnitUpdateTest, OutsideNetworkGamesEachCallRunsOneStep) {
  world::GameFlow().FrameStartTick = 1000;
  SetNow(1200);
  UpdateUnits();
  EXPECT_EQ(StepsRun(world), 1u);
  EXPECT_TRUE(CallsNamed(world.calls, "RunRemoteStateMachine").empty());
  // The start tick jumps to the present here. The 200 ms are dropped and not carried, so time
  // spent outside a network game does not build up into a burst of steps.
  EXPECT_EQ(world::GameFlow().FrameStartTick, 1200u);
}

TEST_F(UnitUpdateTest, ANetworkGameInTheMenusOrLoadingRunsOneStep) {
  net::NetworkGameActive = 1;
  // The 400 ms set below would be 9 steps in play, so a single step shows that these states skip
  // the catching up.
  for (int32_t state : {3, 7, 10, 12, 13}) {
    world.calls.clear();
    world::GameFlow().GameState = state;
    world::GameFlow().FrameStartTick = 1000;
    SetNow(1400);
    UpdateUnits();
    EXPECT_EQ(StepsRun(world), 1u) << state;
  }
}

// The ticks are unsigned, so 900 - 1000 would wrap to a huge elapsed time. The loop has to treat
// it as negative and run nothing.
TEST_F(UnitUpdateTest, AClockBehindTheStartTickRunsNoStep) {
  net::NetworkGameActive = 1;
  world::GameFlow().FrameStartTick = 1000;
  SetNow(900);
  UpdateUnits();
  EXPECT_EQ(StepsRun(world), 0u);
}

TEST_F(UnitUpdateTest, ALongStallIsCaughtUpAtMost24StepsACall) {
  net::NetworkGameActive = 1;
  world::GameFlow().FrameStartTick = 1000;
  // This is 1237 ms, or 30 steps and 7 ms over. The first call stops at 24 and moves the start
  // tick by 984 ms; the second, with the clock unchanged, runs the 6 left and still keeps the 7
  // ms.
  SetNow(1000 + 41 * 30 + 7);
  UpdateUnits();
  EXPECT_EQ(StepsRun(world), 24u);
  EXPECT_EQ(world::GameFlow().FrameStartTick, 1000u + 41 * 24);
  UpdateUnits();
  EXPECT_EQ(StepsRun(world), 30u) << "the steps left come with the next call";
  EXPECT_EQ(world::GameFlow().FrameStartTick, 1000u + 41 * 30);
}

// Notes, when fired, whether its step was the call's first, and can queue another event.
class ProbeEvent : public world::UnitEvent {
 public:
  // chain is how many more events follow this one, each queued by the one before. The vector is
  // held by reference and has to outlive the firing.
  ProbeEvent(world::UNITINFO* target, std::vector<int>& seen, int chain)
      : UnitEvent(target), seen_(seen), chain_(chain) {}
  void Fire() override {
    seen_.push_back(world::GameFlow().NewFrame);
    if (chain_ > 0) {
      // The new event goes to the back of the very queue being worked through, which is the case
      // that could make a step run on through the whole chain.
      world::PendingUnitEvents.PushBack(
          new ProbeEvent(static_cast<world::UNITINFO*>(unit.Get()), seen_, chain_ - 1));
    }
  }

 private:
  std::vector<int>& seen_;
  int chain_;
};

TEST_F(UnitUpdateTest, EventsQueuedByEventsFireInTheNextStepAndOnlyTheFirstStepIsANewFrame) {
  net::NetworkGameActive = 1;
  std::vector<int> seen;
  // A chain of 5 allows six events, but the call has time for three steps. Three fire and the
  // fourth is left in the queue.
  world::PendingUnitEvents.PushBack(new ProbeEvent(nullptr, seen, 5));
  world::GameFlow().FrameStartTick = 1000;
  SetNow(1000 + 3 * 41);
  UpdateUnits();
  EXPECT_EQ(seen, (std::vector<int>{1, 0, 0}))
      << "one event a step, the new frame on the first only";
  EXPECT_EQ(world::PendingUnitEvents.count, 1);
  EXPECT_EQ(world::GameFlow().NewFrame, 0);
}

TEST_F(UnitUpdateTest, SequentialPlayFiresOneShotAtATime) {
  world.Values(0, world::kTank).rounds = 1;
  world::UNITINFO* first = world.Create(world::kTank, 0, 3, 3);
  world::UNITINFO* second = world.Create(world::kTank, 0, 6, 3);
  // The orders are given in the same sequence as the list holds the tanks, and each aims two
  // squares above its own position.
  for (world::UNITINFO* tank : {second, first}) {
    tank->target_grid_x = tank->grid_x;
    tank->target_grid_y = tank->grid_y - 2;
    tank->SetOrder(world::kOrderFiring, 0);
  }
  UpdateUnits();
  // Both queued in list order (the newer tank first); only the head was served.
  EXPECT_EQ(second->state, kStateClearedToFire);
  EXPECT_EQ(first->state, kStateInFiringQueue);
  EXPECT_EQ(world::FiringUnits.count, 1);
  // The first tank stays queued because the shot in progress blocks the queue, however many steps
  // pass.
  for (int step = 0; step < 3; ++step) {
    UpdateUnits();
    EXPECT_EQ(first->state, kStateInFiringQueue) << "waits while the shot is on";
    EXPECT_EQ(world::GameFlow().ShotInProgress, 1);
  }
}

TEST_F(UnitUpdateTest, RealTimePlayServesEveryLoadedUnitOfTheQueue) {
  world.UsePlayMode(world::kPlayModeRealTime);
  world::UNITINFO* loaded = world.Create(world::kTank, 0, 3, 3);
  world::UNITINFO* reloading = world.Create(world::kTank, 0, 6, 3);
  world::UNITINFO* other = world.Create(world::kTank, 0, 9, 3);
  for (world::UNITINFO* tank : {loaded, reloading}) {
    tank->SetOrder(world::kOrderFiring, kStateInFiringQueue);
    world::FiringUnits.PushBack(tank);
  }
  // A unit still reloading keeps its place and its state, and does not hold up the others.
  reloading->fire_delay = 100;
  world::FiringUnits.PushBack(other);  // in another order
  UpdateUnits();
  EXPECT_EQ(loaded->state, kStateClearedToFire);
  EXPECT_EQ(reloading->state, kStateInFiringQueue);
  EXPECT_EQ(world::FiringUnits.count, 2);
}

TEST_F(UnitUpdateTest, SequentialPlayLetsAUnitWithoutShotsGoBack) {
  world::UNITINFO* tank = world.Create(world::kTank, 0, 3, 3);
  tank->SetOrder(world::kOrderFiring, kStateInFiringQueue);
  // With no shots left the unit could never be served, and at the head of the queue it would block
  // those behind it. It goes back to awaiting and leaves the queue instead.
  tank->shots = 0;
  world::FiringUnits.PushBack(tank);
  UpdateUnits();
  EXPECT_EQ(tank->orders, world::kOrderAwaiting);
  EXPECT_EQ(world::FiringUnits.count, 0);
}

TEST_F(UnitUpdateTest, RealTimeStepsRunTheEconomyAndWindUnlessPaused) {
  // The wind countdown falls by the 11 given here in one step, from 100 to 89. The later checks
  // expect 89 again, so neither the paused step nor the turn-play step has touched it.
  world.UsePlayMode(world::kPlayModeRealTime, 11);
  world::GameFlow().WindCountdown = 100;
  UpdateUnits();
  EXPECT_EQ(CallsNamed(world.calls, "BalanceTeamPower").size(), 7u) << "teams 0 to 6";
  EXPECT_EQ(world::GameFlow().WindCountdown, 89);
  screen::GamePaused() = true;
  world.calls.clear();
  UpdateUnits();
  EXPECT_TRUE(CallsNamed(world.calls, "BalanceTeamPower").empty());
  EXPECT_EQ(world::GameFlow().WindCountdown, 89);

  world.UsePlayMode(world::kPlayModeTurns);
  screen::GamePaused() = false;
  UpdateUnits();
  EXPECT_TRUE(CallsNamed(world.calls, "BalanceTeamPower").empty())
      << "turn play runs it at the turn's start";
  EXPECT_EQ(world::GameFlow().WindCountdown, 89);
}

TEST_F(UnitUpdateTest, EachStepClearsThePendingAttackersAndResumesAWaitingGroup) {
  world.Values(0, world::kTank).hits = 10;
  world::UNITINFO* leader = world.Create(world::kTank, 0, 3, 3);
  world::UNITINFO* member = world.Create(world::kTank, 0, 4, 3);
  member->JoinGroup(*leader);
  // The leader stays pending as long as a member is in this state. Once the member's order is
  // reset, the next step finds nobody waiting and clears the pending unit.
  member->SetOrder(world::kOrderMoving, world::kStatePathPending);
  Reactions().PendingAttackers[2] = leader;
  world::PendingGroupUnit() = leader;
  UpdateUnits();
  EXPECT_EQ(Reactions().PendingAttackers[2], 0);
  EXPECT_EQ(world::PendingGroupUnit().Get(), leader) << "a member still waits for its path";
  member->ResetOrder(world::kOrderAwaiting, world::kStateStanding);
  UpdateUnits();
  EXPECT_EQ(world::PendingGroupUnit(), 0);
}

TEST_F(UnitUpdateTest, IdleAnimationsMayStartOnlyWhenTheLastStepLeftSomeBudget) {
  world.SetSetting(core::SettingKey::effects, 1);
  // A step decides from the budget left by the one before and then refills it. With 0 left the
  // first step switches the animations off but refills, so the second switches them on. The
  // effects setting overrides both.
  world::GameFlow().IdleAnimationBudget = 0;
  UpdateUnits();
  EXPECT_EQ(world::GameFlow().IdleAnimationsOn, 0);
  EXPECT_EQ(world::GameFlow().IdleAnimationBudget, kIdleAnimationsPerStep);
  UpdateUnits();
  EXPECT_EQ(world::GameFlow().IdleAnimationsOn, 1);
  world.SetSetting(core::SettingKey::effects, 0);
  UpdateUnits();
  EXPECT_EQ(world::GameFlow().IdleAnimationsOn, 0);
}

TEST_F(UnitUpdateTest,
       ResettingTheOrderListsEmptiesThemAndGivesTheReactionTurnToTheFirstTeamInPlay) {
  // Team 1 has type 4 and is passed over, so the reaction cursor lands on team 2, the first that
  // counts as in play.
  world.UseTeams({0, 4, 2, 1, 0, 0});
  world::UNITINFO* tank = world.Create(world::kTank, 2, 3, 3);
  world::FiringUnits.PushBack(tank);
  world::TeamUnitLists[2].PushBack(tank);
  // A value other than 0, so that the reset can be seen.
  Reactions().TurnTokenCounter = 9;
  ResetOrderLists();
  EXPECT_EQ(world::FiringUnits.count, 0);
  EXPECT_EQ(world::TeamUnitLists[2].count, 0);
  EXPECT_EQ(Reactions().ReactionCursor, 2);
  EXPECT_EQ(Reactions().TurnTokenCounter, 0);
}

TEST_F(UnitUpdateTest, ARunningRealTimeGameChecksItsVictoryAfterTheSteps) {
  Victory().status = kVictoryFailed;
  Victory().decisionTick = GameWorld::kStartTick;
  // One millisecond past the report delay, so the victory is due in all three updates. What
  // differs between them is the play mode and the pause, and the game ends when it is real time
  // and running.
  SetNow(GameWorld::kStartTick + kReportDelayMs + 1);
  UpdateUnits();
  EXPECT_EQ(world::GameFlow().GameState, world::kGameStatePlayingTurn)
      << "turns are checked at their end";
  world.UsePlayMode(world::kPlayModeRealTime);
  screen::GamePaused() = true;
  UpdateUnits();
  EXPECT_EQ(world::GameFlow().GameState, world::kGameStatePlayingTurn);
  screen::GamePaused() = false;
  UpdateUnits();
  EXPECT_EQ(world::GameFlow().GameState, world::kGameStateMenus)
      << "decided long ago: the report ends it";
  // The victory state is global and would otherwise still read as failed in later tests.
  Victory() = {};
}

TEST(RealTimeTurnTest, ATurnLasts1333SecondsOverTheGameSpeed) {
  world::GameFlow() = {};
  struct Case {
    int16_t speed;
    uint32_t seconds;
    int32_t turn;
  };
  // The turn length is divided to a whole number first: 1333 / 10 is 133 seconds, so second 133
  // already starts turn 2, although 133 * 10 is below 1333. At speed 20 it is 66 seconds. Speed 0
  // must not divide by zero and is expected to start turn 2 at second 1333, as a length of 1333
  // would give.
  for (const Case c : {Case{10, 0, 1}, Case{10, 132, 1}, Case{10, 133, 2}, Case{20, 66, 2},
                       Case{1, 1332, 1}, Case{0, 1333, 2}}) {
    world::GameFlow().GameSpeed = c.speed;
    EXPECT_EQ(RealTimeTurn(c.seconds), c.turn) << c.speed << " " << c.seconds;
  }
  world::GameFlow() = {};
}

}  // namespace
}  // namespace game
