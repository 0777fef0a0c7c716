// A callback run every period on a thread of its own, on the real clock: the multimedia timers
// that refill streamed sound.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>

namespace os {

class PeriodicTimer {
 public:
  // Starts at once; the first call comes one period later.
  PeriodicTimer(uint32_t periodMs, std::function<void()> callback);
  ~PeriodicTimer();  // Stop
  PeriodicTimer(const PeriodicTimer&) = delete;
  PeriodicTimer& operator=(const PeriodicTimer&) = delete;

  // False when the thread could not be started.
  bool Started() const { return started_; }
  // Once it returns no call runs and none follows. Called from the callback itself, it lets that
  // call finish on its own.
  void Stop();

 private:
  struct State;
  // The thread owns a share of the state, so that a timer stopped from its own callback can be
  // destroyed while that call ends.
  static void Run(const std::shared_ptr<State>& state);

  std::shared_ptr<State> state_;
  bool started_ = false;
};

}  // namespace os
