// The main menu, which the program runs once it has started and leaves only by ending.
#pragma once

namespace menus {

// Until the main menu exists: the empty game screen, until the window is closed; L opens the load
// menu, as the main menu's L will. Never returns.
[[noreturn]] void RunMainMenu();

}  // namespace menus
