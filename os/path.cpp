// Library names to native paths, with the look-up that ignores letter case.
#include "os/path.h"

#include <dirent.h>
#include <sys/stat.h>

#include <algorithm>
#include <cctype>
#include <vector>

namespace os {
namespace {

bool Exists(const std::string& path) {
  struct stat info {};
  return lstat(path.c_str(), &info) == 0;
}

bool EqualIgnoringCase(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return std::tolower(static_cast<unsigned char>(x)) ==
                  std::tolower(static_cast<unsigned char>(y));
         });
}

// The first name of `folder`, in name order, that equals `part` without regard to case; empty
// when there is none.
std::string FindIgnoringCase(const std::string& folder, std::string_view part) {
  DIR* listing = opendir(folder.empty() ? "." : folder.c_str());
  if (listing == nullptr) {
    return {};
  }
  std::vector<std::string> matches;
  while (dirent* entry = readdir(listing)) {
    if (EqualIgnoringCase(entry->d_name, part)) {
      matches.emplace_back(entry->d_name);
    }
  }
  closedir(listing);
  return matches.empty() ? std::string() : *std::min_element(matches.begin(), matches.end());
}

}  // namespace

std::string NativePath(std::string_view libraryName) {
  std::string path(libraryName);
  std::replace(path.begin(), path.end(), '\\', '/');
  if (path.size() >= 2 && std::isalpha(static_cast<unsigned char>(path[0])) && path[1] == ':') {
    path.erase(0, 2);
  }
  if (path.empty() || Exists(path)) {
    return path;
  }
  // `resolved` is the path found so far, ending in a slash unless it is empty.
  std::string resolved;
  size_t start = 0;
  if (path[0] == '/') {
    resolved = "/";
    start = 1;
  }
  while (true) {
    size_t slash = path.find('/', start);
    size_t end = slash == std::string::npos ? path.size() : slash;
    std::string_view part = std::string_view(path).substr(start, end - start);
    std::string candidate = resolved + std::string(part);
    if (!part.empty() && part != "." && part != ".." && !Exists(candidate)) {
      std::string match = FindIgnoringCase(resolved, part);
      if (match.empty()) {
        return resolved + path.substr(start);
      }
      candidate = resolved + match;
    }
    if (slash == std::string::npos) {
      return candidate;
    }
    resolved = candidate + "/";
    start = slash + 1;
  }
}

}  // namespace os
