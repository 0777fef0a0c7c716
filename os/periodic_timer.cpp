// The timer thread: waits on a condition variable until the next tick or a stop.
#include "os/periodic_timer.h"

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <system_error>
#include <thread>

namespace os {

// One thread sleeps until the next tick, runs the callback and sleeps again, until a flag guarded
// by the mutex tells it to end. The timer object and the thread share this state, so it lives
// until both have let go.
struct PeriodicTimer::State {
  std::chrono::milliseconds period;
  std::function<void()> callback;
  std::mutex mutex;
  std::condition_variable wake;
  bool stopping = false;
  std::thread thread;
};

PeriodicTimer::PeriodicTimer(uint32_t periodMs, std::function<void()> callback)
    : state_(std::make_shared<State>()) {
  state_->period = std::chrono::milliseconds(periodMs);
  state_->callback = std::move(callback);
  try {
    state_->thread = std::thread([state = state_] { Run(state); });
    started_ = true;
  } catch (const std::system_error&) {
    started_ = false;
  }
}

PeriodicTimer::~PeriodicTimer() { Stop(); }

void PeriodicTimer::Stop() {
  if (!started_) {
    return;
  }
  started_ = false;
  {
    std::lock_guard<std::mutex> lock(state_->mutex);
    state_->stopping = true;
  }
  state_->wake.notify_all();
  // A thread cannot join itself, so a stop from within the callback detaches instead.
  if (state_->thread.get_id() == std::this_thread::get_id()) {
    state_->thread.detach();
  } else {
    state_->thread.join();
  }
}

void PeriodicTimer::Run(const std::shared_ptr<State>& state) {
  auto next = std::chrono::steady_clock::now() + state->period;
  std::unique_lock<std::mutex> lock(state->mutex);
  for (;;) {
    // The flag is tested before sleeping, so a stop made during the callback is not missed.
    if (state->wake.wait_until(lock, next, [&] { return state->stopping; })) {
      return;
    }
    // Stop takes this mutex, so holding it here would deadlock a callback that stops its own
    // timer.
    lock.unlock();
    state->callback();
    lock.lock();
    // Counting from the due time avoids drift: with a 20 ms period, a tick due at 100 that ends at
    // 115 is followed by 120, but one ending at 130 by 150.
    next += state->period;
    const auto now = std::chrono::steady_clock::now();
    if (next < now) {
      next = now + state->period;  // a late tick is not made up by a burst of calls
    }
  }
}

}  // namespace os
