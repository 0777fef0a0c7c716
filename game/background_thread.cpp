// The 50 ms background thread.
#include "game/background_thread.h"

#include <cstdlib>
#include <system_error>
#include <thread>

#include "os/ticks.h"
#include "platform/mouse_cursor.h"
#include "platform/program_entry.h"
#include "screen/mouse_queue.h"
#include "sound/sound_manager.h"

namespace game {
namespace {

constexpr uint32_t kPeriodMs = 50;

std::thread& Thread() {
  static std::thread thread;
  return thread;
}

void Run() {
  // On a virtual clock the thread's work falls between the same two sleeps of the main thread in
  // every run.
  os::KeepInStepWithClock();
  while (BackgroundThreadActive != 0) {
    // One after the other, never nested: the display lock, the mouse queue's lock, the sound lock.
    platform::MouseUpdate();
    screen::PollMouseButtons();
    sound::GlobalSoundManager().Update();
    os::SleepMs(kPeriodMs);
  }
}

}  // namespace

std::atomic<int32_t> BackgroundThreadActive{0};

bool StartBackgroundThread() {
  if (Thread().joinable()) {
    return true;
  }
  // What the thread uses is made before its stop is registered, so that at exit it is destroyed
  // only after the thread has ended.
  screen::ClearMouseQueue();
  sound::GlobalSoundManager();
  BackgroundThreadActive = 1;
  try {
    Thread() = std::thread(Run);
  } catch (const std::system_error&) {
    BackgroundThreadActive = 0;
    return false;
  }
  // The thread reads objects (the clock, the mouse state) that may be made after it started, and
  // the run-time destroys those before it runs exit routines registered earlier: an ordinary end
  // of the program stops the thread first, as a quit routine. The exit routine only catches an
  // end that bypasses the quit routines.
  platform::AddQuitRoutine(StopBackgroundThread);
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
