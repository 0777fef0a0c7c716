// The first code that runs and the last the process leaves: refusal of a second copy, the
// argument list, fatal signals and the call of the game's main function; and the window
// procedure that turns the backend's window events into the library's reactions.
#pragma once

#include <atomic>
#include <cstdint>
#include <string>
#include <vector>

#include "os/backend.h"

namespace platform {

// 1 while the program is the active application. While it is 0 the input poll waits and screen
// blits are skipped.
extern std::atomic<int32_t> ProgramActive;

// Set by the game to 1 around its own message boxes so that the system arrow shows over them.
extern std::atomic<int32_t> ShowSystemCursor;

// The argument vector handed to the game: item 0 is the program's full path, then the words of
// the command line.
struct ArgList {
  int32_t count = 0;
  char** items = nullptr;
  std::vector<std::string> words;
  std::vector<char*> pointers;
};

void InitArgList(ArgList* list);
// Splits at the run-time library's white space (blank, \t, \n, \v, \f, \r), without quoting:
// a path with blanks becomes several words. Answers 1, or 0 with the list emptied.
int SplitCommandLine(ArgList* list, const char* commandLine);
void FreeArgList(ArgList* list);

using GameMainFunction = void (*)(int count, char** items);

// The program's entry. Answers 0 when it stops before the game runs (another copy is running, or
// the arguments could not be split), 1 after the game's main function has returned, and -1 when
// its single-copy locks cannot be taken in any lock folder or the input script (QOR2_INPUT)
// cannot be run. A refusal and a failure are told in one line on stderr. The clock is chosen
// first (QOR2_CLOCK, os/ticks.h).
int PlatformMain(const char* commandLine, GameMainFunction gameMain);

// Closes the instance lock taken by PlatformMain; the window system's title lock takes over.
void ReleaseInstanceLock();
// Closes the display lock taken by PlatformMain, which marks the running copy: the game's
// shut-down closes it; a second close (PlatformMain's own, after the game) does nothing.
void ReleaseDisplayLock();

// Work that must be done while every object of the program still stands when the program ends
// the ordinary way (window closed, quit, fatal exit): the game stops its background thread here.
// The run-time's exit routines and the destruction of static objects come only after, so a thread
// stopped here never meets an object that is already gone. Each routine runs once, the last added
// first; adding one twice adds it once.
void AddQuitRoutine(void (*routine)());
void RunQuitRoutines();
// Runs the quit routines, traces the status ("exit N", os/trace.h), then ends the process with
// `status` through the run-time's exit.
[[noreturn]] void ExitProgram(int status);

// The window procedure: activation, repaint and close of the main window.
void DispatchWindowEvent(const os::WindowEvent& event);

// Gathers the backend's events and dispatches the window events among them.
void PumpWindowEvents();

}  // namespace platform
