// The real-clock timer: it calls, and once Stop returns it never calls again, also when the
// callback itself stops it.
#include "os/periodic_timer.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <future>
#include <memory>
#include <thread>

namespace os {
namespace {

// Runs timers on the real clock, whose callbacks share atomic counts and flags with the test. One
// test stops the timer from outside during a call, the other destroys it from inside its own
// callback. Waiting for calls is bounded to ten seconds, so a timer that never fires gives a
// failed check and not a hang.
void WaitFor(const std::atomic<int>& calls, int count) {
  const auto give_up = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (calls.load() < count && std::chrono::steady_clock::now() < give_up) {
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
}

TEST(PeriodicTimer, StopWaitsForARunningCallAndNoneFollows) {
  std::atomic<int> calls{0};
  std::atomic<bool> inside{false};
  PeriodicTimer timer(2, [&] {
    inside = true;
    // Far longer than the 2 ms period, which leaves a wide window for Stop to arrive during a
    // call.
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    inside = false;
    ++calls;
  });
  ASSERT_TRUE(timer.Started());
  WaitFor(calls, 1);
  const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  // Spins without sleeping, so that Stop follows soon after a call has begun.
  while (!inside.load() && std::chrono::steady_clock::now() < giveUp) {
  }
  timer.Stop();
  EXPECT_FALSE(inside.load()) << "Stop waits for the running call";
  const int stoppedAt = calls.load();
  // Room for a further 20 ms call to begin and end, so one that followed Stop would raise the
  // count.
  std::this_thread::sleep_for(std::chrono::milliseconds(50));
  EXPECT_EQ(calls.load(), stoppedAt);
}

TEST(PeriodicTimer, ACallbackMayStopAndDestroyItsOwnTimer) {
  std::atomic<int> calls{0};
  // The slot exists before the timer does, so the callback can capture it and reset the timer
  // through it.
  auto timer = std::make_shared<std::unique_ptr<PeriodicTimer>>();
  std::atomic<bool> done{false};
  std::promise<void> made;
  std::shared_future<void> madeFuture = made.get_future().share();
  *timer = std::make_unique<PeriodicTimer>(1, [&calls, &done, timer, madeFuture] {
    madeFuture.wait();  // the timer is in place before its first call uses it
    ++calls;
    timer->reset();
    done = true;
  });
  made.set_value();
  const auto give_up = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (!done.load() && std::chrono::steady_clock::now() < give_up) {
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  // Ten periods of 1 ms, in which a timer that still ran would count again.
  std::this_thread::sleep_for(std::chrono::milliseconds(10));
  EXPECT_EQ(calls.load(), 1);
}

}  // namespace
}  // namespace os
