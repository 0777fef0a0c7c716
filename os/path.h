// Turns the library's file names, written for a system with backslashes, drive letters and
// names that ignore letter case, into paths on this case-sensitive file system.
#pragma once

#include <string>
#include <string_view>

namespace os {

// Backslashes become slashes and a leading drive letter ("C:") is dropped. When that path does
// not exist as written, each part is looked up in its folder without regard to letter case (an
// exact match wins, else the first match in name order); from the first part that matches nothing
// on, the rest is kept as written, so a file about to be created keeps its given name.
std::string NativePath(std::string_view libraryName);

}  // namespace os
