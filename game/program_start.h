// The program's start-up, which the program runs before its main menu, and its steps.
#pragma once

#include <string>

namespace game {

// With the program's argument list: the settings, the program folder, the screen and its window,
// the resources, the clan attributes, the mouse cursors and the sound. A step that fails ends the
// program (FatalExit).
void StartProgram(int count, char** items);

// The folder of the program's data and saves, from the first argument: a path that begins with a
// drive letter and a colon gives the text up to its last backslash; any other path gives the
// empty text, the current folder, where the game runs.
std::string ProgramFolderFromArgument(const char* argument);

// Creates the game window; 0, or 3 when the window cannot be created, 4 when it has no buffer.
int StartScreen();

// The full-screen game window made by StartScreen, or -1.
int GameWindow();

// The folder texts set by StartProgram; each ends in a separator or is empty.
const std::string& ProgramFolder();
const std::string& DataFolder();

}  // namespace game
