// The main menu, which the program runs once it has started and leaves only by ending.
#pragma once

namespace menus {

// Until the main menu exists: the empty game screen. Escape quits (FatalExit 1, the normal quit
// with the exit pictures); L opens the load menu, as the main menu's L will. Never returns.
[[noreturn]] void RunMainMenu();

}  // namespace menus
