// The path routines over the log's own texts, which separate folders with backslashes.
#pragma once

#include <string>
#include <string_view>

namespace uninstaller {

// Empty when the folder is empty; else the folder and the name with exactly one backslash added
// between them unless the folder already ends in one.
std::string JoinPath(std::string_view folder, std::string_view name);

// The path without its last character when that is a backslash.
std::string StripTrailingBackslash(std::string_view path);

// A log text as a path of this system: every backslash becomes a slash.
std::string NativeFromLogPath(std::string_view logPath);

}  // namespace uninstaller
