// The audio device without sound hardware: the mixer runs on the game's clock (os/ticks.h), so a
// test that drives a virtual clock moves the play cursors exactly; the mix can be captured, every
// operation on a buffer is logged, and a buffer can be made "lost" as the design's sound hardware
// loses buffers. Timers run on threads of their own, or, after UseClockTimers, at their times on
// the clock inside Pump on the caller's thread.
#pragma once

#include <atomic>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "os/audio_device.h"

namespace os {

class HeadlessAudioDevice : public AudioDevice {
 public:
  struct LogEntry {
    uint32_t timeMs;
    std::string label;  // the buffer's label, or "#id" for no such buffer
    std::string operation;
    std::string arguments;
  };
  static constexpr size_t kLogLimit = 100000;  // the oldest entries go beyond it

  HeadlessAudioDevice() = default;
  ~HeadlessAudioDevice() override;

  // Test controls.
  void FailOpen(bool fail) { failOpen_ = fail; }
  void UseClockTimers();  // before any timer starts
  // Mixes up to the clock's time, running the clock timers that fall due on the way in order,
  // each after the mix up to its time.
  void Pump();
  void StartCapture();
  // The output mixed since StartCapture (left, right interleaved); capturing goes on.
  std::vector<int16_t> TakeCapture();
  void LoseBuffer(uint32_t id);

  // What happened: every operation but the reads of buffers that exist, and the count of
  // operations of any kind on buffers that did not.
  std::vector<LogEntry> Log();
  void ClearLog();
  uint64_t StaleCalls();
  uint64_t FramesMixed();

 protected:
  bool OpenOutput() override;
  void CloseOutput() override {}
  void CatchUp() override;
  void Note(uint32_t id, bool known, bool query, const char* operation,
            const std::string& arguments) override;
  uint32_t StartTimer(uint32_t periodMs, std::function<void()> callback) override;
  void StopTimer(uint32_t timer) override;

 private:
  struct ClockTimer {
    uint32_t periodMs;
    uint64_t dueMs;
    std::shared_ptr<std::function<void()>> callback;
  };
  // Under the lock: milliseconds since the output opened, and the mix up to a time.
  uint64_t ElapsedLocked();
  void MixUntilLocked(uint64_t elapsedMs);

  std::atomic<bool> failOpen_{false};
  std::atomic<bool> useClockTimers_{false};
  // Guarded by the device lock. Time runs from the first look at the clock.
  bool clockStarted_ = false;
  uint32_t lastTick_ = 0;
  uint64_t elapsedMs_ = 0;
  uint64_t openedAtMs_ = 0;
  uint64_t framesMixed_ = 0;
  uint64_t horizonMs_ = UINT64_MAX;  // while Pump runs a timer, the mix goes no further
  bool capturing_ = false;
  std::vector<int16_t> capture_;
  std::vector<int16_t> scratch_;
  std::deque<LogEntry> log_;
  uint64_t staleCalls_ = 0;

  std::mutex clockTimerMutex_;
  std::map<uint32_t, ClockTimer> clockTimers_;
  uint32_t nextClockTimer_ = 1;
};

}  // namespace os
