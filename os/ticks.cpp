// The real clock: a monotonic count of milliseconds since the first call, cut to 32 bits.
#include "os/ticks.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <thread>

namespace os {
namespace {

class SteadyClock : public TimeSource {
 public:
  uint32_t NowMs() override {
    auto elapsed = std::chrono::steady_clock::now() - start_;
    return static_cast<uint32_t>(
        std::chrono::duration_cast<std::chrono::milliseconds>(elapsed).count());
  }
  void SleepMs(uint32_t ms) override { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); }

 private:
  std::chrono::steady_clock::time_point start_ = std::chrono::steady_clock::now();
};

SteadyClock& RealClock() {
  static SteadyClock clock;
  return clock;
}

std::atomic<TimeSource*>& CurrentSource() {
  static std::atomic<TimeSource*> source{nullptr};
  return source;
}

TimeSource& Source() {
  TimeSource* source = CurrentSource().load();
  return source != nullptr ? *source : RealClock();
}

}  // namespace

uint32_t TickMs() { return Source().NowMs(); }

void SleepMs(uint32_t ms) { Source().SleepMs(ms); }

void SetTimeSource(TimeSource* source) { CurrentSource().store(source); }

struct SteppedClock::Sleeper {
  bool asleep = false;
  uint32_t wakeMs = 0;
};

// A thread other than the driver gets its record at its first sleep on a clock; the record leaves
// the clock with the thread, so the driver never waits for a thread that has ended.
struct SleeperRegistration {
  SteppedClock* clock = nullptr;
  SteppedClock::Sleeper sleeper;
  ~SleeperRegistration() {
    if (clock != nullptr) {
      clock->Forget(&sleeper);
    }
  }
};

namespace {

thread_local SleeperRegistration registration;
thread_local bool keepsInStep = false;

// How long the driver waits for the others after an advance: a thread held up by something the
// driver holds must not stop the run.
constexpr std::chrono::milliseconds kSettleLimit{1000};

// Whether `now` has reached `then` on the wrapping counter.
bool Reached(uint32_t now, uint32_t then) { return static_cast<int32_t>(now - then) >= 0; }

}  // namespace

SteppedClock::SteppedClock() : driver_(std::this_thread::get_id()) {}

bool SteppedClock::OthersSettled() const {
  const uint32_t now = now_.load();
  return std::all_of(sleepers_.begin(), sleepers_.end(), [now](const Sleeper* other) {
    return other->asleep && !Reached(now, other->wakeMs);
  });
}

void SteppedClock::Forget(Sleeper* sleeper) {
  std::lock_guard<std::mutex> hold(lock_);
  sleepers_.erase(std::remove(sleepers_.begin(), sleepers_.end(), sleeper), sleepers_.end());
  changed_.notify_all();
}

void SteppedClock::SleepMs(uint32_t ms) {
  if (std::this_thread::get_id() == driver_) {
    std::unique_lock<std::mutex> hold(lock_);
    now_.fetch_add(ms);
    changed_.notify_all();
    changed_.wait_for(hold, kSettleLimit, [this] { return OthersSettled(); });
    return;
  }
  if (keepsInStep && registration.clock != this) {
    if (registration.clock != nullptr) {
      registration.clock->Forget(&registration.sleeper);
    }
    std::lock_guard<std::mutex> hold(lock_);
    registration.clock = this;
    registration.sleeper = {};
    sleepers_.push_back(&registration.sleeper);
  }
  std::unique_lock<std::mutex> hold(lock_);
  const uint32_t wakeMs = now_.load() + ms;
  Sleeper* self = keepsInStep ? &registration.sleeper : nullptr;
  if (self != nullptr) {
    self->wakeMs = wakeMs;
    self->asleep = true;
    changed_.notify_all();
  }
  changed_.wait_for(hold, std::chrono::milliseconds(ms),
                    [&] { return Reached(now_.load(), wakeMs); });
  if (self != nullptr) {
    self->asleep = false;
  }
}

void KeepInStepWithClock() { keepsInStep = true; }

void UseClockFromEnvironment() {
  const char* name = std::getenv("QOR2_CLOCK");
  if (name == nullptr || *name == '\0' || std::strcmp(name, "real") == 0) {
    return;
  }
  if (std::strcmp(name, "virtual") == 0) {
    // Never destroyed: threads may still sleep on it while the run-time tears down.
    static SteppedClock* clock = new SteppedClock;
    SetTimeSource(clock);
    return;
  }
  std::fprintf(stderr, "QOR2_CLOCK=%s is unknown (virtual or real); the real clock runs\n", name);
}

}  // namespace os
