// The millisecond tick counter and sleep. Every piece of the game takes its time from here, so
// that tests and the headless run can drive a virtual clock instead of the real one.
#pragma once

#include <atomic>
#include <cstdint>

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

}  // namespace os
