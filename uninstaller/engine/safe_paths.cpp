// Lexical path checks, and the link look-ups along a path.
#include "uninstaller/engine/safe_paths.h"

#include <vector>

#include "os/file_system.h"

namespace uninstaller {
namespace {

// Empty pieces are skipped, so "/a//b/" gives "a" and "b"; the views point into the caller's text,
// which must outlive them.
std::vector<std::string_view> Parts(std::string_view path) {
  std::vector<std::string_view> parts;
  size_t start = 0;
  while (start <= path.size()) {
    size_t slash = path.find('/', start);
    if (slash == std::string_view::npos) {
      slash = path.size();
    }
    if (slash > start) {
      parts.push_back(path.substr(start, slash - start));
    }
    start = slash + 1;
  }
  return parts;
}

}  // namespace

std::string NormalizePath(std::string_view path) {
  bool absolute = !path.empty() && path.front() == '/';
  std::vector<std::string_view> kept;
  for (std::string_view part : Parts(path)) {
    if (part == ".") {
      continue;
    }
    if (part == "..") {
      // A ".." cannot cancel another kept "..": "a/../../b" becomes "../b", while "/../b" becomes
      // "/b" because nothing lies above the root.
      if (!kept.empty() && kept.back() != "..") {
        kept.pop_back();
      } else if (!absolute) {
        kept.push_back(part);
      }
      continue;
    }
    kept.push_back(part);
  }
  std::string normal = absolute ? "/" : "";
  for (size_t i = 0; i < kept.size(); ++i) {
    normal += i == 0 ? "" : "/";
    normal += kept[i];
  }
  return normal.empty() ? "." : normal;
}

bool IsInside(std::string_view folder, std::string_view path) {
  // The root already ends in its slash, so the test below, which wants a slash after the folder,
  // would fail for it.
  if (folder == "/") {
    return path.size() > 1 && path.front() == '/';
  }
  // The slash after the prefix keeps "/opt/app2" from counting as inside "/opt/app".
  return path.size() > folder.size() + 1 && path.starts_with(folder) && path[folder.size()] == '/';
}

bool IsPlainRelative(std::string_view logText) {
  if (logText.find('\0') != std::string_view::npos) {
    return false;
  }
  if (!logText.empty() && (logText.front() == '\\' || logText.front() == '/')) {
    return false;
  }
  if (logText.size() >= 2 && logText[1] == ':') {
    return false;
  }
  size_t start = 0;
  while (start <= logText.size()) {
    size_t end = logText.find_first_of("\\/", start);
    if (end == std::string_view::npos) {
      end = logText.size();
    }
    // Whole parts are compared, so "a..b" passes and "a\..\b" is refused.
    if (logText.substr(start, end - start) == "..") {
      return false;
    }
    start = end + 1;
  }
  return true;
}

bool IsPlainName(std::string_view logText) {
  return !logText.empty() && logText.find_first_of("\\/") == std::string_view::npos &&
         IsPlainRelative(logText);
}

bool HasLinkBelow(const std::string& folder, const std::string& path) {
  size_t last = path.find_last_of('/');
  // For "/a" and "/a/b/c" only "/a/b" is looked up; a caller that cares about the last part must
  // test it itself.
  for (size_t slash = path.find('/', folder.size() + 1);
       slash != std::string::npos && slash <= last; slash = path.find('/', slash + 1)) {
    if (slash > 0 && os::KindOfPath(path.substr(0, slash)) == os::PathKind::Link) {
      return true;
    }
  }
  return false;
}

bool IsClimbStop(const std::string& folder, const std::string& homeFolder) {
  // An empty home folder normalises to ".", which matches no absolute folder, so the part count
  // alone decides then.
  return Parts(folder).size() < 2 || folder == NormalizePath(homeFolder);
}

std::string ParentFolder(const std::string& path) {
  size_t slash = path.find_last_of('/');
  if (slash == std::string::npos) {
    return ".";
  }
  return slash == 0 ? "/" : path.substr(0, slash);
}

}  // namespace uninstaller
