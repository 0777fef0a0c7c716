// The main menu, the game's home: New Game, Load Game, Setup, Credits and Exit, and the demos
// after a minute without input. Every game played, loaded or watched comes back to it.
#pragma once

#include <cstdint>

namespace menus {

constexpr uint32_t kIdleDemoMs = 60000;
// A code no key or button makes: a scripted run sends it to play the game that the settings file
// named when the program started (game_file_type and game_file_number), such as a campaign
// mission, which no menu of this build reaches yet.
constexpr int kPlaySettingsGameCode = 0x6F00;

// Runs the main menu; only Exit ends it, by ending the program.
[[noreturn]] void RunMainMenu();

// The menu's loop, which comes back only when the session's FatalExit does (a test's fake).
void RunMainMenuUntilExit();

// The demo the next idle minute tries first (1 to 10).
int& NextDemoNumber();

}  // namespace menus
