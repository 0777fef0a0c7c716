// The 50 ms background thread.
#include "game/background_thread.h"

#include <cstdlib>
#include <system_error>
#include <thread>

#include "os/ticks.h"
#include "platform/mouse_cursor.h"

namespace game {
namespace {

constexpr uint32_t kPeriodMs = 50;

std::thread& Thread() {
  static std::thread thread;
  return thread;
}

void Run() {
  while (BackgroundThreadActive != 0) {
    platform::MouseUpdate();
    os::SleepMs(kPeriodMs);
  }
}

}  // namespace

std::atomic<int32_t> BackgroundThreadActive{0};

bool StartBackgroundThread() {
  if (Thread().joinable()) {
    return true;
  }
  BackgroundThreadActive = 1;
  try {
    Thread() = std::thread(Run);
  } catch (const std::system_error&) {
    BackgroundThreadActive = 0;
    return false;
  }
  static bool stopRegistered = false;
  if (!stopRegistered) {
    stopRegistered = true;
    std::atexit(StopBackgroundThread);
  }
  return true;
}

void StopBackgroundThread() {
  BackgroundThreadActive = 0;
  if (Thread().joinable() && Thread().get_id() != std::this_thread::get_id()) {
    Thread().join();
  } else if (Thread().joinable()) {
    Thread().detach();
  }
}

}  // namespace game
