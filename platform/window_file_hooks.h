// The file hooks the window system gives the colour module, so that it reads its palette file
// through the library's file layer. Handles are small integers; -1 means failure.
#pragma once

#include <string>

namespace platform {

// Open flags: the old run-time's numbers, kept as the hooks' own constants.
constexpr int kFileHookWrite = 0x1;
constexpr int kFileHookAppend = 0x8;
constexpr int kFileHookText = 0x4000;
constexpr int kFileHookUntranslated = 0x8000;

// "w" for write, else "a" for append, else "r"; then "t" for text or "b" for untranslated.
std::string FileHookModeText(int flags);

int FileHookOpen(const char* name, int flags);
// Reads `count` bytes as one item: 1 when all were read, else 0; -1 for a bad handle.
int FileHookRead(int handle, void* buffer, int count);
int FileHookClose(int handle);

}  // namespace platform
