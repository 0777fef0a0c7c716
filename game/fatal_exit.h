// The one way the game ends on a failure, and its normal quit: a numbered message, then the end
// of the process.
#pragma once

namespace game {

// The message of code 5 before the shut-down is registered, when no game screen was ever made.
inline constexpr char kScreenStartFailedMessage[] =
    "Unable to initialize screen.\nBe sure DirectX 5.0 or above has been properly installed.";

// Ends the program with code `index`. Once the shut-down is registered (RegisterShutdown), the
// code becomes the exit index and the shut-down shows the exit pictures (1) or the message (other
// codes but 0). Before, a code other than 0 and 1 stops the background thread, the window system
// and the screen, and shows its message in a system message box (code 5 the screen's own text).
// Codes 0 and 1 end with status 0, every other with status `index` (core/fatal_exit.h), so that a
// failure is never reported as success.
[[noreturn]] void FatalExit(int index);

// The text of message `index`, or null when the index shows none.
const char* FatalExitMessage(int index);

}  // namespace game
