// The game's one way out on a fatal error. Game flow owns the real ending (shut the screen down,
// show the numbered message); it installs it here so the libraries below it can call it.
#pragma once

namespace core {

// Must not return; a test handler may throw.
using FatalExitHandler = void (*)(int index);

// Ends the program through the installed handler. Without one, the process exits at once with
// status 0 for indexes 0 and 1 (which are no failures) and a non-zero status for every other.
[[noreturn]] void FatalExit(int index);

// The process status of an index: 0 for 0 and 1, which are no failures; the index itself for
// the other indexes up to 255; EXIT_FAILURE beyond.
int FatalExitStatus(int index);

// Installs a handler (null for the default) and answers the one it replaces.
FatalExitHandler SetFatalExitHandler(FatalExitHandler handler);

}  // namespace core
