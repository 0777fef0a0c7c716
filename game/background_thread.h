// The game's background thread: every 50 ms it moves the mouse cursor, so the cursor follows the
// mouse even while the main thread is busy, queues the mouse buttons' presses and releases, and
// services the sound manager.
#pragma once

#include <atomic>
#include <cstdint>

namespace game {

// Non-zero while the thread runs; clearing it stops the thread within one period.
extern std::atomic<int32_t> BackgroundThreadActive;

// Starts the thread and registers its stop as a quit routine (platform/program_entry.h) and at
// exit; false when it cannot be started.
bool StartBackgroundThread();
// Clears the run flag and waits for the thread to end.
void StopBackgroundThread();

}  // namespace game
