// The uninstaller's own version, as the old system's version record of the program file gave it:
// two 32-bit numbers, most and least significant.
#pragma once

#include <cstdint>
#include <string>

namespace uninstaller {

struct FileVersion {
  uint32_t most = 0;
  uint32_t least = 0;
};

// A program file here carries no version record: the version is built in.
FileVersion GetOwnFileVersion();

// The numbers as 16 hexadecimal digits cut into four groups of 4, each shown in decimal and
// joined with ".": 0x00010000 and 0x00000003 give "1.0.0.3".
std::string FormatFileVersion(uint32_t most, uint32_t least);

}  // namespace uninstaller
