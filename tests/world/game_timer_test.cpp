// The turn clock and the pause-income timer on the virtual clock: whole seconds counted with the
// remainder dropped, the expiry, the held seconds, the reload table and the played time.
#include "world/game_timer.h"

#include <gtest/gtest.h>

#include "os/ticks.h"
#include "tests/support/test_world.h"
#include "world/game_flow_state.h"

namespace world {
namespace {

using testing_support::CallsNamed;

// A clock that counts its expiries and otherwise behaves as the turn clock.
class CountingTimer : public GameTimer {
 public:
  int expired = 0;

 protected:
  // The count is added in front of the base handling, which still runs, so the clock under test
  // expires just as a plain turn clock does.
  void OnExpired() override {
    ++expired;
    GameTimer::OnExpired();
  }
};

class GameTimerTest : public ::testing::Test {
 protected:
  // Both timers are shared by the whole program, so they are put back to their defaults before and
  // after each test; otherwise seconds or a running state would leak into the next one. The
  // members are built before this body and destroyed after the destructor's body, so both resets
  // happen while the virtual clock and the test world exist.
  GameTimerTest() {
    TheGameTimer() = {};
    ThePauseIncomeTimer() = {};
  }
  ~GameTimerTest() override {
    TheGameTimer() = {};
    ThePauseIncomeTimer() = {};
  }

  // Time starts at 5000 ms and is moved on by Advance, so no test waits for real seconds. It is
  // declared before the world and therefore outlives it.
  os::ScopedVirtualClock clock_{5000};
  testing_support::TestWorld world_;
};

TEST_F(GameTimerTest, AnUnlimitedClockNeverRunsAndALimitedOneStartsAndStops) {
  GameTimer timer;
  EXPECT_EQ(timer.seconds(), GameTimer::kUnlimitedSeconds);
  timer.Start(true);
  EXPECT_FALSE(timer.running()) << "unlimited at first";

  timer.SetSeconds(180);
  timer.Start(true);
  EXPECT_TRUE(timer.running());
  timer.Start(false);
  EXPECT_FALSE(timer.running());
  EXPECT_EQ(timer.seconds(), 180) << "stopping keeps the seconds";

  timer.Start(true);
  // 10000 is the unlimited value, so setting it on a running clock has to stop it, not just change
  // the number.
  timer.SetSeconds(10000);
  EXPECT_FALSE(timer.running()) << "unlimited seconds stop a running clock";
  timer.SetSeconds(0);
  timer.Start(true);
  EXPECT_TRUE(timer.running()) << "a clock at 0 may run: it expires";
}

TEST_F(GameTimerTest, TicksCountWholeSecondsDropTheRemainderAndExpireOnce) {
  CountingTimer timer;
  timer.SetSeconds(21);
  timer.Start(true);
  struct Step {
    uint32_t advanceMs;
    bool counted;
    int secondsAfter;
  };
  const Step steps[] = {
      {999, false, 21},                    // not yet a second
      {1, true, 20},    {1500, true, 19},  // the 500 ms beyond the second are dropped...
      {500, false, 19},                    // ...so only 500 ms have passed since the last count
      {500, true, 18},
  };
  // All steps run on the same timer, so each one depends on the time left over by those before it:
  // 999 + 1 ms gives the first count, and 1500 ms gives one count, not one and a half.
  for (const Step& step : steps) {
    clock_.clock().Advance(step.advanceMs);
    EXPECT_EQ(timer.Tick(), step.counted) << "after +" << step.advanceMs;
    EXPECT_EQ(timer.seconds(), step.secondsAfter) << "after +" << step.advanceMs;
  }
  EXPECT_EQ(timer.expired, 0);

  timer.SetSeconds(1);
  // Three seconds pass with one left. The count has to stop at 0 instead of reaching -2, and the
  // expiry is reported once, not once per second.
  clock_.clock().Advance(3000);
  EXPECT_TRUE(timer.Tick());
  EXPECT_EQ(timer.seconds(), 0) << "held at 0 however many seconds passed";
  EXPECT_EQ(timer.expired, 1);
  EXPECT_FALSE(timer.running()) << "the turn clock stops when it expires";
  clock_.clock().Advance(5000);
  EXPECT_FALSE(timer.Tick()) << "a stopped clock never ticks";
  EXPECT_EQ(timer.expired, 1);
}

TEST_F(GameTimerTest, SecondsAreHeldToUnlimitedBeforeTheyAreStored) {
  GameTimer timer;
  // The larger values matter if the number is narrowed before it is held: in 16 signed bits 40000
  // would become -25536 and 100000 would become -31072, and neither would look unlimited any more.
  for (int seconds : {10000, 32767, 40000, 100000}) {
    timer.SetSeconds(seconds);
    timer.Start(true);
    EXPECT_EQ(timer.seconds(), GameTimer::kUnlimitedSeconds) << seconds;
    EXPECT_FALSE(timer.running()) << seconds;
  }
  // 9999 is the largest limited value, one below unlimited; negative input is held at 0.
  timer.SetSeconds(9999);
  EXPECT_EQ(timer.seconds(), 9999);
  timer.SetSeconds(-5);
  EXPECT_EQ(timer.seconds(), 0);
}

TEST_F(GameTimerTest, TheWarningIsArmedOnlyAboveTwentySeconds) {
  GameTimer timer;
  timer.SetSeconds(20);
  EXPECT_FALSE(timer.warningArmed());
  timer.SetSeconds(21);
  EXPECT_TRUE(timer.warningArmed());
  // The warning is disarmed by hand first, so the check below shows that setting 20 leaves it off,
  // not that it clears an armed one.
  timer.DisarmWarning();
  timer.SetSeconds(20);
  EXPECT_FALSE(timer.warningArmed()) << "setting 20 does not arm it again";
}

TEST_F(GameTimerTest, TimeIsUpAtZeroOutsideRealTimePlayOnly) {
  GameTimer timer;
  timer.SetSeconds(0);
  GameFlow().PlayMode = kPlayModeSimultaneous;
  EXPECT_TRUE(timer.IsTimeUp());
  GameFlow().PlayMode = kPlayModeRealTime;
  EXPECT_FALSE(timer.IsTimeUp());
  GameFlow().PlayMode = kPlayModeTurns;
  timer.SetSeconds(1);
  EXPECT_FALSE(timer.IsTimeUp());
}

TEST_F(GameTimerTest, TheTurnClockRunningOutEndsThePauseInRealTimePlayOnly) {
  // The team number comes back in the logged call, which shows that the current team is the one
  // unpaused.
  GameFlow().CurrentTeam = 3;
  for (uint8_t mode : {kPlayModeTurns, kPlayModeRealTime}) {
    // The log is emptied on each pass, and each pass sets the clock up again because the expiry of
    // the one before stopped it.
    world_.calls.clear();
    GameFlow().PlayMode = mode;
    GameTimer& timer = TheGameTimer();
    timer.SetSeconds(1);
    timer.Start(true);
    clock_.clock().Advance(1000);
    ASSERT_TRUE(timer.Tick());
    EXPECT_FALSE(timer.running());
    const testing_support::CallLog expected = mode == kPlayModeRealTime
                                                  ? testing_support::CallLog{"UnpauseTeam(3)"}
                                                  : testing_support::CallLog{};
    EXPECT_EQ(CallsNamed(world_.calls, "UnpauseTeam"), expected) << "mode " << int{mode};
  }
}

TEST_F(GameTimerTest, ThePauseIncomeTimerReloadsFromThePauseTime) {
  struct Row {
    int pauseMaxTime;
    int seconds;
  };
  // The results fit 720 divided by the pause time, rounded down and held to at least 1: 720 / 7
  // gives 102, 720 / 360 gives 2, and 720 / 721 would give 0 but becomes 1. A pause time of 0
  // gives the unlimited 10000 instead of a division.
  for (const Row& row :
       {Row{7, 102}, Row{720, 1}, Row{721, 1}, Row{1000, 1}, Row{360, 2}, Row{0, 10000}}) {
    world_.SetSetting(core::SettingKey::pause_max_time, row.pauseMaxTime);
    PauseIncomeTimer timer;
    timer.SetSeconds(5);
    // The timer is running before the reload, so the row with 0 shows that reloading with
    // unlimited seconds stops it.
    timer.Start(true);
    timer.Reload();
    EXPECT_EQ(timer.seconds(), row.seconds) << row.pauseMaxTime;
    EXPECT_EQ(timer.running(), row.pauseMaxTime != 0) << row.pauseMaxTime;
  }
}

TEST_F(GameTimerTest, PauseIncomeGivesASecondBackUntilThePauseTimeIsFull) {
  world_.SetSetting(core::SettingKey::pause_max_time, 7);
  // The income timer works on this shared clock. It is never started here, so its seconds change
  // only through the income.
  GameTimer& turnClock = TheGameTimer();
  PauseIncomeTimer& income = ThePauseIncomeTimer();
  turnClock.SetSeconds(5);
  income.SetSeconds(1);
  income.Start(true);

  clock_.clock().Advance(1000);
  EXPECT_TRUE(income.Tick());
  EXPECT_EQ(turnClock.seconds(), 6);
  EXPECT_EQ(income.seconds(), 102) << "reloaded";
  EXPECT_TRUE(income.running());

  // The full 102 seconds of the reload have to pass before the next second is given. It takes the
  // turn clock from 6 to 7, its limit, yet the income runs on until an expiry finds nothing left
  // to fill.
  clock_.clock().Advance(102 * 1000);
  EXPECT_TRUE(income.Tick());
  EXPECT_EQ(turnClock.seconds(), 7) << "pause_max_time reached";
  EXPECT_TRUE(income.running());

  clock_.clock().Advance(102 * 1000);
  EXPECT_TRUE(income.Tick());
  EXPECT_EQ(turnClock.seconds(), 7) << "a full pause time stays as it is";
  EXPECT_FALSE(income.running()) << "and the income stops";
}

TEST_F(GameTimerTest, ThePlayedTimeCountsWholeSecondsFromItsBase) {
  GameTimer timer;
  // The base of 100 is added to the seconds since the reset: 2500 ms gives 102, 2999 ms still 102
  // and 3000 ms gives 103. Unlike Tick, reading the played time drops no remainder, or the last
  // step would not reach 103.
  timer.ResetElapsed(100);
  clock_.clock().Advance(2500);
  EXPECT_EQ(timer.SecondsPlayed(), 102u);
  clock_.clock().Advance(499);
  EXPECT_EQ(timer.SecondsPlayed(), 102u);
  clock_.clock().Advance(1);
  EXPECT_EQ(timer.SecondsPlayed(), 103u);
}

}  // namespace
}  // namespace world
