// The headless audio device: mixing on the game's clock, the capture, the log and clock timers.
#include "os/headless_audio.h"

#include <algorithm>
#include <string>
#include <utility>

#include "os/ticks.h"

namespace os {
namespace {

// Mixes sound by elapsed clock time: ElapsedLocked turns the tick counter into a running 64-bit
// time, and MixUntilLocked mixes as many frames as that time calls for. Captures, lost buffers and
// frame counts catch the mix up first, so they take effect at the present moment of the clock.
// Pump runs the clock timers in order of due time and holds the mix at each one's time through
// horizonMs_ while its callback runs. Clock timers have a mutex of their own, and neither lock is
// held during a callback.
constexpr size_t kMixChunkFrames = 4096;

}  // namespace

HeadlessAudioDevice::~HeadlessAudioDevice() { Shutdown(); }

bool HeadlessAudioDevice::OpenOutput() {
  if (failOpen_) {
    return false;
  }
  std::lock_guard<std::mutex> lock(Mutex());
  // Frames are counted from this moment, so the opening time and the frame count must be reset
  // together.
  openedAtMs_ = ElapsedLocked();
  framesMixed_ = 0;
  return true;
}

uint64_t HeadlessAudioDevice::ElapsedLocked() {
  const uint32_t now = TickMs();
  if (!clockStarted_) {
    clockStarted_ = true;
    lastTick_ = now;
  }
  // The 32-bit subtraction stays right when the tick counter wraps: from 0xFFFFFFF0 to 0x10 gives
  // 32 ms.
  elapsedMs_ += static_cast<uint32_t>(now - lastTick_);
  lastTick_ = now;
  return elapsedMs_;
}

void HeadlessAudioDevice::MixUntilLocked(uint64_t elapsedMs) {
  if (!OpenLocked()) {
    return;
  }
  // The target comes from the whole time since opening, not from the step since the last call, so
  // the fraction lost in the division does not add up over many calls.
  const uint64_t target =
      elapsedMs > openedAtMs_ ? (elapsedMs - openedAtMs_) * kAudioOutputRate / 1000 : 0;
  while (framesMixed_ < target) {
    // Chunks bound the scratch buffer however long the gap: 10000 frames are mixed as 4096, 4096
    // and 1808.
    const size_t frames =
        static_cast<size_t>(std::min<uint64_t>(target - framesMixed_, kMixChunkFrames));
    scratch_.resize(frames * kAudioOutputChannels);
    Mixer().Mix(scratch_.data(), frames);
    if (capturing_) {
      capture_.insert(capture_.end(), scratch_.begin(), scratch_.end());
    }
    framesMixed_ += frames;
  }
}

void HeadlessAudioDevice::CatchUp() {
  if (OpenLocked()) {
    // The caller holds the device lock. During a timer callback the horizon stops the mix at the
    // timer's due time, even if the clock is already past it.
    MixUntilLocked(std::min(ElapsedLocked(), horizonMs_));
  }
}

// Takes no lock itself, so the caller must hold the device lock that guards log_ and staleCalls_.
// A query on an unknown buffer is counted and logged; on a known one it leaves no trace.
void HeadlessAudioDevice::Note(uint32_t id, bool known, bool query, const char* operation,
                               const std::string& arguments) {
  if (!known) {
    ++staleCalls_;
  }
  if (query && known) {
    return;
  }
  if (log_.size() >= kLogLimit) {
    log_.pop_front();
  }
  // Appended rather than built with operator+ (const char*, string), on which GCC 12 at -O3
  // reports an overlap that cannot happen (-Wrestrict).
  std::string label = known ? Mixer().Label(id) : std::string("#");
  if (!known) {
    label += std::to_string(id);
  }
  log_.push_back({TickMs(), std::move(label), operation, arguments});
}

void HeadlessAudioDevice::UseClockTimers() { useClockTimers_ = true; }

uint32_t HeadlessAudioDevice::StartTimer(uint32_t periodMs, std::function<void()> callback) {
  if (!useClockTimers_) {
    return AudioDevice::StartTimer(periodMs, std::move(callback));
  }
  // With clock timers, this must be called without the device lock, which is taken here and
  // released before the timer lock.
  uint64_t now = 0;
  {
    std::lock_guard<std::mutex> lock(Mutex());
    now = ElapsedLocked();
  }
  std::lock_guard<std::mutex> lock(clockTimerMutex_);
  const uint32_t id = nextClockTimer_++;
  clockTimers_[id] = {periodMs, now + periodMs,
                      std::make_shared<std::function<void()>>(std::move(callback))};
  return id;
}

void HeadlessAudioDevice::StopTimer(uint32_t timer) {
  if (!useClockTimers_) {
    AudioDevice::StopTimer(timer);
    return;
  }
  std::lock_guard<std::mutex> lock(clockTimerMutex_);
  clockTimers_.erase(timer);
}

void HeadlessAudioDevice::Pump() {
  uint64_t now = 0;
  {
    std::lock_guard<std::mutex> lock(Mutex());
    now = ElapsedLocked();
  }
  for (;;) {
    std::shared_ptr<std::function<void()>> callback;
    uint64_t due = 0;
    {
      std::lock_guard<std::mutex> lock(clockTimerMutex_);
      auto next = clockTimers_.end();
      for (auto it = clockTimers_.begin(); it != clockTimers_.end(); ++it) {
        // The strict comparison gives a tie to the lower id, since the map is walked in id order.
        if (it->second.dueMs <= now &&
            (next == clockTimers_.end() || it->second.dueMs < next->second.dueMs)) {
          next = it;
        }
      }
      if (next == clockTimers_.end()) {
        break;
      }
      due = next->second.dueMs;
      // The next time counts from the due time, not from now, so a late Pump makes up missed
      // periods: a timer of 10 ms due at 100 runs for 100, 110 and 120 when pumped at 125.
      next->second.dueMs += next->second.periodMs;
      // This shared copy keeps the function alive if the callback stops its own timer.
      callback = next->second.callback;
    }
    {
      std::lock_guard<std::mutex> lock(Mutex());
      MixUntilLocked(due);
      horizonMs_ = due;
    }
    (*callback)();
  }
  std::lock_guard<std::mutex> lock(Mutex());
  // Lifts the limit again, or later calls to CatchUp would stay stuck at the last timer's time.
  horizonMs_ = UINT64_MAX;
  MixUntilLocked(now);
}

void HeadlessAudioDevice::StartCapture() {
  std::lock_guard<std::mutex> lock(Mutex());
  // Sound due before this moment is mixed while capturing is still off, so it stays out of the
  // capture.
  CatchUp();
  capturing_ = true;
  capture_.clear();
}

std::vector<int16_t> HeadlessAudioDevice::TakeCapture() {
  std::lock_guard<std::mutex> lock(Mutex());
  CatchUp();
  std::vector<int16_t> taken;
  taken.swap(capture_);
  return taken;
}

void HeadlessAudioDevice::LoseBuffer(uint32_t id) {
  std::lock_guard<std::mutex> lock(Mutex());
  // The buffer still sounds up to the present before it is marked lost.
  CatchUp();
  Mixer().MarkLost(id);
}

std::vector<HeadlessAudioDevice::LogEntry> HeadlessAudioDevice::Log() {
  std::lock_guard<std::mutex> lock(Mutex());
  return {log_.begin(), log_.end()};
}

void HeadlessAudioDevice::ClearLog() {
  std::lock_guard<std::mutex> lock(Mutex());
  log_.clear();
}

uint64_t HeadlessAudioDevice::StaleCalls() {
  std::lock_guard<std::mutex> lock(Mutex());
  return staleCalls_;
}

uint64_t HeadlessAudioDevice::FramesMixed() {
  std::lock_guard<std::mutex> lock(Mutex());
  CatchUp();
  return framesMixed_;
}

}  // namespace os
