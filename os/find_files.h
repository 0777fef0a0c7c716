// Folder listings in the manner of the old system's file search: names matched against a
// wildcard pattern without regard to letter case, with "." and ".." left out.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace os {

struct DirEntry {
  std::string name;
  bool isDirectory = false;
};

// Lists the entries of the native folder `dir` (empty: the current folder) whose names match
// `pattern`: "*" stands for any run of characters, "?" for any one, letters match either case,
// and "*.*" matches every name, with or without a dot, as it always did. The entries come sorted
// by name. Answers false when the folder cannot be read.
bool FindFiles(const std::string& dir, std::string_view pattern, std::vector<DirEntry>* out);

}  // namespace os
