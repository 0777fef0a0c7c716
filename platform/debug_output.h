// The library's debug output: printf-style text handed to a replaceable hook. The game sets no
// hook, so the text is discarded; tests and developer builds install one to see it.
#pragma once

namespace platform {

using DebugOutputFunction = int (*)(const char* text);

// Null at start.
extern DebugOutputFunction DebugOutputHook;

// Formats into a 256-byte buffer (longer text is cut) and answers the hook's result, or -1 when
// no hook is set.
int DebugPrintf(const char* format, ...) __attribute__((format(printf, 1, 2)));

}  // namespace platform
