// The turn clock's start and stop: a clock of unlimited seconds never runs, a running clock keeps
// its start when started again, and the played time counts whole seconds.
#include "world/game_timer.h"

#include <gtest/gtest.h>

#include "os/ticks.h"

namespace world {
namespace {

TEST(GameTimer, AnUnlimitedClockNeverRunsAndALimitedOneStartsAndStops) {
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
  timer.SetSeconds(10000);
  EXPECT_FALSE(timer.running()) << "unlimited seconds stop a running clock";
  timer.SetSeconds(0);
  timer.Start(true);
  EXPECT_TRUE(timer.running()) << "a clock at 0 may run: it expires";
}

TEST(GameTimer, ThePlayedTimeCountsWholeSecondsFromItsBase) {
  os::ScopedVirtualClock clock(5000);
  GameTimer timer;
  timer.ResetElapsed(100);
  clock.clock().Advance(2999);
  EXPECT_EQ(timer.SecondsPlayed(), 102u);
}

}  // namespace
}  // namespace world
