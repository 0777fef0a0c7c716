// The end of the program: one chain of steps that every way out runs once (a fatal exit, a quit,
// a closed window, a quit signal), as quit routines (platform/program_entry.h) while everything
// they need still stands: first ShutdownGame, then the routines of the start in reverse order
// (the sound, the background thread, the settings written back).
#pragma once

namespace game {

// 0 at start; FatalExit sets it once the shut-down is registered. 1 is a normal quit.
int& ExitIndex();
bool ShutdownRegistered();

// Makes ShutdownGame the first quit routine to run.
void RegisterShutdown();

// In this order: the network game is left when one is connected; every sound stops; a normal
// quit (exit index 1) shows the two exit pictures; the sound shuts down; the background thread
// stops; the window system and the screen end; the cached resources are freed; an exit index
// other than 0 and 1 shows its message in a system message box; the display lock is closed.
void ShutdownGame();

// The pictures of a normal quit, "OEMONE" and "OEMTWO", each until a key, a click or a minute.
constexpr int kFirstExitPicture = 3432;
constexpr int kSecondExitPicture = 3433;
constexpr unsigned kExitPictureMs = 60000;

}  // namespace game
