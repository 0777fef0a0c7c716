// Backslash paths of the log.
#include "uninstaller/environment/log_paths.h"

#include <algorithm>

namespace uninstaller {

std::string JoinPath(std::string_view folder, std::string_view name) {
  if (folder.empty()) {
    return {};
  }
  std::string path(folder);
  if (path.back() != '\\') {
    path += '\\';
  }
  path += name;
  return path;
}

std::string StripTrailingBackslash(std::string_view path) {
  if (!path.empty() && path.back() == '\\') {
    // Just one goes, so a text ending in two backslashes keeps one.
    path.remove_suffix(1);
  }
  return std::string(path);
}

std::string NativeFromLogPath(std::string_view logPath) {
  std::string path(logPath);
  // Nothing but the separators changes: a prefix such as "C:" stays, so LoggedFolder checks the
  // raw text with IsPlainRelative before converting it.
  std::replace(path.begin(), path.end(), '\\', '/');
  return path;
}

}  // namespace uninstaller
