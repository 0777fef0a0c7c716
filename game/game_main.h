// The game's main function and its start-up steps.
#pragma once

#include <string>

namespace game {

// Called by the program entry with the argument list; does not return until the user quits.
void GameMain(int count, char** items);

// The folder of the program's data and saves, from the first argument: a path that begins with a
// drive letter and a colon gives the text up to its last backslash; any other path gives the
// empty text, the current folder, where the game runs.
std::string ProgramFolderFromArgument(const char* argument);

// Creates the game window; 0, or 3 when the window cannot be created, 4 when it has no buffer.
int StartScreen();

// The full-screen game window made by StartScreen, or -1.
int GameWindow();

// The folder texts set by GameMain; each ends in a separator or is empty.
const std::string& ProgramFolder();
const std::string& DataFolder();

}  // namespace game
