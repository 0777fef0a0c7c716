// The one way the game ends on a failure: a numbered message, then the end of the process.
#pragma once

namespace game {

// Shuts the window system and the screen down, shows message `index` in a system message box
// and ends the process. Indexes 0 and 1 show nothing and end with status 0; every other index
// ends with status `index`, so that a failure is never reported as success.
[[noreturn]] void FatalExit(int index);

// The text of message `index`, or null when the index shows none.
const char* FatalExitMessage(int index);

}  // namespace game
