// The game's millisecond clock: the tick counter, and elapsed time that never runs backwards.
#include "core/timer.h"

#include <gtest/gtest.h>

#include "os/ticks.h"

namespace core {
namespace {

TEST(Timer, ElapsedFollowsTheClockAndIsZeroWhileTheClockIsBehind) {
  os::ScopedVirtualClock scoped(5000);
  const uint32_t start = TimerNow();
  EXPECT_EQ(start, 5000u);
  scoped.clock().Advance(41);
  EXPECT_EQ(TimerElapsed(start), 41u);
  EXPECT_EQ(TimerElapsed(TimerNow()), 0u);
  EXPECT_EQ(TimerElapsed(TimerNow() + 5), 0u) << "a start after the clock answers 0, not a wrap";
  EXPECT_EQ(TimerElapsed(0), 5041u);
}

}  // namespace
}  // namespace core
