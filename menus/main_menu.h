// The main menu, which the program runs once it has started and leaves only by ending.
#pragma once

namespace menus {

// Until the main menu exists: the empty game screen. Enter plays the game that the settings
// game_file_number and game_file_type name (the last one loaded from the load menu, "save1.dta"
// at first) and comes back here when it ends; L opens the load menu, as the main menu's L will;
// Escape quits (FatalExit 1, the normal quit with the exit pictures). Never returns.
[[noreturn]] void RunMainMenu();

}  // namespace menus
