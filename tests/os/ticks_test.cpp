// The tick counter follows the installed clock and goes back to the real one afterwards.
#include "os/ticks.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <thread>
#include <vector>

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

// The stepped clock: the driver's sleeps move it; a thread in step with it wakes at its virtual
// time, and the driver goes on only once that thread has done its work and sleeps again.
TEST(SteppedClock, AnotherThreadWakesAtItsVirtualTimeBetweenTheDriversSleeps) {
  os::SteppedClock clock;
  std::vector<uint32_t> woke;
  std::thread worker([&] {
    os::KeepInStepWithClock();
    for (int i = 0; i < 3; ++i) {
      clock.SleepMs(50);
      woke.push_back(clock.NowMs());
    }
  });
  // After each of the driver's sleeps: the clock, and the worker's wakes recorded by then.
  std::vector<std::pair<uint32_t, size_t>> seen;
  while (woke.size() < 3) {
    clock.SleepMs(10);
    seen.emplace_back(clock.NowMs(), woke.size());
  }
  worker.join();
  // The worker fell asleep at some step of the driver; it wakes exactly 50 ms of the clock later,
  // each time, never at a later step.
  ASSERT_EQ(woke.size(), 3u);
  EXPECT_EQ(woke[0] % 10, 0u);
  EXPECT_GE(woke[0], 50u);
  EXPECT_EQ(woke[1] - woke[0], 50u);
  EXPECT_EQ(woke[2] - woke[1], 50u);
  for (const auto& [now, recorded] : seen) {
    const auto due =
        std::count_if(woke.begin(), woke.end(), [now = now](uint32_t t) { return t <= now; });
    EXPECT_EQ(recorded, static_cast<size_t>(due)) << "after the driver's sleep to " << now;
  }
}

TEST(SteppedClock, AnotherThreadsSleepEndsWhileTheDriverWaitsForIt) {
  os::SteppedClock clock;
  std::thread worker([&] {
    os::KeepInStepWithClock();
    clock.SleepMs(20);
  });
  worker.join();  // the driver never sleeps: the worker's sleep ends on real time
  EXPECT_EQ(clock.NowMs(), 0u);
}
