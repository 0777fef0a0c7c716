// The program's start-up, which the program runs before its main menu, its steps, and the screen
// it makes and the end takes down again.
#pragma once

#include <cstdint>
#include <string>

namespace game {

// With the program's argument list: the settings (written back once among the quit routines),
// the program folder from the first argument, then StartSystems.
void StartProgram(int count, char** items);

// The system start, in this order: the memory check, the disk check, the device components
// (FatalExit 5), the screen (FatalExit 5), the resource files (FatalExit with their code), the
// clan attributes, the mouse cursors, the detailed graphics from the memory, the sound, no pause
// key, the shut-down registered, and the mouse (FatalExit 2). Returns once everything started.
void StartSystems();

// The folder of the program's data and saves, from the first argument: a path that begins with a
// drive letter and a colon gives the text up to its last backslash; any other path gives the
// empty text, the current folder, where the game runs.
std::string ProgramFolderFromArgument(const char* argument);

// Creates the game window; 0, or 3 when the window cannot be created, 4 when it has no buffer.
int StartScreen();
// Stops the background thread, ends the window system and the screen; the game window is gone.
void StopScreen();

// The full-screen game window made by StartScreen, or -1.
int GameWindow();

// The folder texts set by StartProgram; each ends in a separator or is empty.
const std::string& ProgramFolder();
const std::string& DataFolder();

// Set by the start when the machine has less memory than the detailed graphics need; a game's
// zoom-in at its start is shorter then.
uint8_t& LowMemoryFlag();

}  // namespace game
