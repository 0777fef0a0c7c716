// The input poll, the library's heartbeat on the main thread: every screen and menu loop calls
// GetInput once per pass. It pumps the backend's events, turns keyboard data into key codes with
// key repeat, waits while the program is inactive, runs the background processes, moves the
// mouse cursor, lets the windows' buttons react, acts on the pause and screenshot keys, and
// hands out queued codes one per call from the input ring.
#pragma once

#include <cstdint>

#include "platform/screenshot.h"

namespace platform {

// GetInput's answers besides codes.
constexpr int kInputNothing = -1;
constexpr int kInputMouseActivity = -2;  // a button pressed or released, no code queued

// Started and stopped by the window system. 0, or -1 when the devices, the keyboard or the
// cursor cannot be started (nothing is left started then).
int InputInit();
void InputExit();

// A key code, a button's code, kInputNothing, or kInputMouseActivity. Does not return while the
// program is inactive. kInputNothing when the library is not started.
int GetInput();
// The position stored with the code GetInput answered last, or the cursor's position when it
// answered kInputMouseActivity; -1, -1 before any.
void InputGetEventPosition(int* x, int* y);

// Queues a code as if it had been typed, at the cursor's position; -1 is ignored, and the pause
// and screenshot keys act at once instead of being queued.
void InputAddKey(int code);
void InputFlush();

// The keyboard and event step of GetInput: device keys into the keyboard driver, key repeat,
// window events, and the screen shown.
void InputPump();
// One step of following the mouse outside GetInput (a window drag): the newest mouse activity,
// the background processes and the cursor.
void InputPollMouse();

// The pause key (-1 for none) and the function that puts up the pause window, answering its id;
// null restores PauseWindowDefault. While paused, GetInput runs until Escape and background
// processes do not run.
using PauseHandler = int (*)();
void InputSetPauseHandler(int key, PauseHandler handler);
// The screenshot key and its handler; null restores ScreenshotWriteBmp.
void InputSetScreenshotHandler(int key, ScreenshotHandler handler);

// A stay-on-top modal window saying "Paused", with a "Done" button that queues Escape; its id,
// or -1.
int PauseWindowDefault();

// Milliseconds since `start` on the tick counter; 2,147,483,647 when the counter has wrapped
// since.
uint32_t ElapsedMs(uint32_t start);

}  // namespace platform
