// The millisecond tick counter and sleep. Every piece of the game takes its time from here, so
// that tests and the headless run can drive a virtual clock instead of the real one.
#pragma once

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <thread>
#include <vector>

namespace os {

// A source of milliseconds. The counter is unsigned 32-bit and wraps like the system tick count.
class TimeSource {
 public:
  virtual ~TimeSource() = default;
  virtual uint32_t NowMs() = 0;
  virtual void SleepMs(uint32_t ms) = 0;
};

// Milliseconds since the process started (or the virtual clock's time).
uint32_t TickMs();
void SleepMs(uint32_t ms);

// Replaces the clock; null goes back to the real one. The caller keeps the source alive.
void SetTimeSource(TimeSource* source);

// A clock that moves only when told to. Sleeping on it advances it by the time slept.
class VirtualClock : public TimeSource {
 public:
  explicit VirtualClock(uint32_t startMs = 0) : now_(startMs) {}
  uint32_t NowMs() override { return now_.load(); }
  void SleepMs(uint32_t ms) override { now_.fetch_add(ms); }
  void Advance(uint32_t ms) { now_.fetch_add(ms); }
  void Set(uint32_t ms) { now_.store(ms); }

 private:
  std::atomic<uint32_t> now_;
};

// Installs a virtual clock for the lifetime of the object and puts the real clock back after.
class ScopedVirtualClock {
 public:
  explicit ScopedVirtualClock(uint32_t startMs = 0) : clock_(startMs) { SetTimeSource(&clock_); }
  ~ScopedVirtualClock() { SetTimeSource(nullptr); }
  ScopedVirtualClock(const ScopedVirtualClock&) = delete;
  ScopedVirtualClock& operator=(const ScopedVirtualClock&) = delete;
  VirtualClock& clock() { return clock_; }

 private:
  VirtualClock clock_;
};

// The virtual clock of a whole program run (QOR2_CLOCK=virtual). The thread that makes it, the
// main thread, drives it: its sleeps advance the clock at once. Another thread that sleeps on it
// wakes when the clock has reached its time (or after as many real milliseconds, so that a stop
// that waits for it cannot hang). A thread that keeps in step with the clock (KeepInStepWithClock)
// is waited for: after an advance that makes its sleep due, the driver goes on only once that
// thread has done its work and sleeps again (or has ended), so what it does falls between the
// same two sleeps of the main thread in every run.
class SteppedClock : public TimeSource {
 public:
  SteppedClock();
  uint32_t NowMs() override { return now_.load(); }
  void SleepMs(uint32_t ms) override;

 private:
  struct Sleeper;
  friend struct SleeperRegistration;
  void Forget(Sleeper* sleeper);
  bool OthersSettled() const;

  const std::thread::id driver_;
  std::atomic<uint32_t> now_{0};
  std::mutex lock_;
  std::condition_variable changed_;
  std::vector<Sleeper*> sleepers_;
};

// Makes the calling thread one that a stepped clock's driver waits for, as above: a thread that
// sleeps at the head of its loop, like the game's background thread.
void KeepInStepWithClock();

// Sets the clock for the rest of the run from QOR2_CLOCK: "virtual" a SteppedClock driven by the
// calling thread; unset, empty or "real" the real clock. Another value is named on stderr and
// the real clock kept.
void UseClockFromEnvironment();

}  // namespace os
