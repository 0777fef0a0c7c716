// Folder listings over the POSIX directory calls.
#include "os/find_files.h"

#include <dirent.h>
#include <sys/stat.h>

#include <algorithm>
#include <cctype>

namespace os {
namespace {

// Reads a folder with readdir, keeps the names that WildcardMatch accepts and sorts them, since
// readdir promises no order. The matcher walks pattern and name together and compares letters
// through SameLetter, which folds both sides.
bool SameLetter(char a, char b) {
  return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
}

// Backtracks to the latest star only, which keeps the match linear in practice.
bool WildcardMatch(std::string_view pattern, std::string_view name) {
  if (pattern == "*.*") {
    return true;
  }
  size_t p = 0;
  size_t n = 0;
  size_t star = std::string_view::npos;
  size_t starName = 0;
  while (n < name.size()) {
    if (p < pattern.size() && pattern[p] == '*') {
      // The star first stands for nothing; its place and the name position are kept for a retry.
      star = p++;
      starName = n;
    } else if (p < pattern.size() && (pattern[p] == '?' || SameLetter(pattern[p], name[n]))) {
      ++p;
      ++n;
    } else if (star != std::string_view::npos) {
      // On a mismatch the latest star takes one more character and matching resumes after it. "*b"
      // on "aab" fails at positions 0 and 1, then matches at 2.
      p = star + 1;
      n = ++starName;
    } else {
      return false;
    }
  }
  // Stars left over match nothing, so "ab*" accepts "ab".
  while (p < pattern.size() && pattern[p] == '*') {
    ++p;
  }
  return p == pattern.size();
}

}  // namespace

bool FindFiles(const std::string& dir, std::string_view pattern, std::vector<DirEntry>* out) {
  out->clear();
  std::string folder = dir.empty() ? "." : dir;
  DIR* listing = opendir(folder.c_str());
  if (listing == nullptr) {
    return false;
  }
  while (dirent* entry = readdir(listing)) {
    std::string_view name = entry->d_name;
    if (name == "." || name == ".." || !WildcardMatch(pattern, name)) {
      continue;
    }
    bool isDirectory = entry->d_type == DT_DIR;
    // Some file systems report no type, and a link's type says nothing of its target. stat follows
    // the link, so a link to a folder is listed as a folder and a broken one is not.
    if (entry->d_type == DT_UNKNOWN || entry->d_type == DT_LNK) {
      struct stat info {};
      std::string full = folder + "/" + entry->d_name;
      isDirectory = stat(full.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
    }
    out->push_back({std::string(name), isDirectory});
  }
  closedir(listing);
  std::sort(out->begin(), out->end(),
            [](const DirEntry& a, const DirEntry& b) { return a.name < b.name; });
  return true;
}

}  // namespace os
