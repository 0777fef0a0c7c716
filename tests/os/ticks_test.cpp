// The tick counter follows the installed clock and goes back to the real one afterwards.
#include "os/ticks.h"

#include <gtest/gtest.h>

TEST(Ticks, VirtualClockDrivesTickAndSleep) {
  os::ScopedVirtualClock scoped(1000);
  EXPECT_EQ(os::TickMs(), 1000u);
  os::SleepMs(250);
  EXPECT_EQ(os::TickMs(), 1250u);
  scoped.clock().Set(0xFFFFFFF0u);
  scoped.clock().Advance(0x20);
  EXPECT_EQ(os::TickMs(), 0x10u) << "the counter wraps at 32 bits";
}

TEST(Ticks, RealClockIsMonotonic) {
  uint32_t before = os::TickMs();
  os::SleepMs(2);
  EXPECT_GE(os::TickMs() - before, 2u);
}
