// The machine checks at the start of the program: enough memory, a readable drive with room for
// saves, and device components of the level the game needs.
#pragma once

#include <cstdint>

namespace game {

constexpr uint64_t kRequiredMemoryBytes = 6000000;
// From this much memory on the detailed graphics are used.
constexpr uint64_t kEnhancedGraphicsMemoryBytes = 16384000;
// Below this many free bytes on the program's drive the player is warned.
constexpr uint64_t kLowDiskSpaceBytes = 250000;

// The machine's total physical memory in bytes (os/process.h, which tests replace).
uint64_t GetPhysicalMemorySize();

// Less than kRequiredMemoryBytes: a system message box with the amounts, then the program ends
// with status 1.
void CheckPhysicalMemory();

// The free space of the drive holding the program folder (the current folder when the folder is
// empty; the folder itself is never changed). Unreadable: a system message box, then the
// program ends with status 1. Below kLowDiskSpaceBytes: a warning box, and start-up goes on.
// The drive is named by the folder's first character, '.' for the current folder.
void CheckDiskSpace();

// Bits of what is wrong with the display, sound and input components, all three always
// examined: 1 when a component is missing, 2 when its minor version is below 5. 0 when all
// pass.
int CheckDirectXVersion();

}  // namespace game
