// Background processes: functions that the input poll runs once per pass, under the display lock,
// while the program is active and not paused (the animated cursor and the game's periodic work).
#pragma once

namespace platform {

using BackgroundProcess = void (*)();

// Adds the callback at the head of the list; a callback already in the list only loses its removal
// mark. When no memory can be had the list stays as it was.
void InputAddBackgroundProcess(BackgroundProcess callback);
// Marks the first node of the callback removed; it is freed the next time the list runs.
void InputRemoveBackgroundProcess(BackgroundProcess callback);
// Runs the list once, newest first.
void RunBackgroundProcesses();
// Frees every node (start and stop of the input layer).
void BackgroundProcessesClear();

}  // namespace platform
