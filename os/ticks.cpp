// The real clock: a monotonic count of milliseconds since the first call, cut to 32 bits.
#include "os/ticks.h"

#include <chrono>
#include <thread>

namespace os {
namespace {

class SteadyClock : public TimeSource {
 public:
  uint32_t NowMs() override {
    auto elapsed = std::chrono::steady_clock::now() - start_;
    return static_cast<uint32_t>(std::chrono::duration_cast<std::chrono::milliseconds>(elapsed).count());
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

}  // namespace os
