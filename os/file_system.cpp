// The file system calls behind os/file_system.h: lstat, chmod, unlink, rmdir, mkdir, opendir,
// realpath and localtime_r.
#include "os/file_system.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdlib>

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

namespace os {

// Wraps POSIX file calls so that a failure comes back in the return value: false, an empty string,
// nullopt or Missing. KindOfPath classifies with lstat, and the folder calls RemoveEmptyFolder and
// MakeFolders ask it before they act, so a link at the end of a path counts as a link there. No
// state is kept between calls, so an answer can be out of date as soon as another process changes
// the path.
PathKind KindOfPath(const std::string& path) {
  struct stat info {};
  if (lstat(path.c_str(), &info) != 0) {
    return PathKind::Missing;
  }
  if (S_ISLNK(info.st_mode)) {
    return PathKind::Link;
  }
  if (S_ISDIR(info.st_mode)) {
    return PathKind::Folder;
  }
  return S_ISREG(info.st_mode) ? PathKind::File : PathKind::Other;
}

bool AddOwnerWrite(const std::string& path) {
  struct stat info {};
  if (lstat(path.c_str(), &info) != 0) {
    return false;
  }
  // chmod follows links, so a link has to return before it is reached, or the target's rights
  // would change.
  if (S_ISLNK(info.st_mode) || (info.st_mode & S_IWUSR) != 0) {
    return true;
  }
  // The mask drops the file type bits that st_mode also carries: 0100444 becomes 0444, then 0644.
  return chmod(path.c_str(), (info.st_mode & 07777) | S_IWUSR) == 0;
}

bool RemoveFile(const std::string& path) { return unlink(path.c_str()) == 0; }

bool RemoveEmptyFolder(const std::string& path) {
  // rmdir on "link/" would act on the target folder; a link is never a folder here.
  return KindOfPath(path) == PathKind::Folder && rmdir(path.c_str()) == 0;
}

// Recurses on the parent first: for "a/b/c" it makes "a", then "a/b", then the folder itself. An
// empty path answers false.
bool MakeFolders(const std::string& path) {
  if (path.empty() || KindOfPath(path) == PathKind::Folder) {
    return !path.empty();
  }
  size_t slash = path.find_last_of('/');
  // The test slash > 0 ends the recursion at the root: for "/x" the parent would be an empty path,
  // which fails.
  if (slash != std::string::npos && slash > 0 && !MakeFolders(path.substr(0, slash))) {
    return false;
  }
  // With "a/b/" the recursion has already made "a/b", so mkdir meets EEXIST here, and that counts
  // as success.
  return mkdir(path.c_str(), 0700) == 0 || errno == EEXIST;
}

bool ListFolder(const std::string& path, std::vector<std::string>* names) {
  names->clear();
  DIR* listing = opendir(path.c_str());
  if (listing == nullptr) {
    return false;
  }
  while (dirent* entry = readdir(listing)) {
    std::string name = entry->d_name;
    if (name != "." && name != "..") {
      names->push_back(std::move(name));
    }
  }
  closedir(listing);
  std::sort(names->begin(), names->end());
  return true;
}

std::string ResolvedPath(const std::string& path) {
  char* resolved = realpath(path.c_str(), nullptr);
  if (resolved == nullptr) {
    return {};
  }
  std::string result = resolved;
  // realpath allocates the result when given a null buffer, so it is freed here once copied.
  std::free(resolved);
  return result;
}

std::string CurrentFolder() {
  char buffer[PATH_MAX];
  return getcwd(buffer, sizeof buffer) != nullptr ? std::string(buffer) : std::string();
}

std::optional<uint32_t> DosDateTime(std::time_t time) {
  struct tm local {};
  if (localtime_r(&time, &local) == nullptr) {
    return std::nullopt;
  }
  int year = local.tm_year + 1900;
  // The year has seven bits, 0 to 127, which ends the range at 2107.
  if (year < 1980 || year > 2107) {
    return std::nullopt;
  }
  // tm_mon counts from 0, hence the + 1. 15 March 2000 gives 20 << 9 | 3 << 5 | 15 = 0x286F.
  uint32_t date = static_cast<uint32_t>(((year - 1980) << 9) | ((local.tm_mon + 1) << 5) |
                                        local.tm_mday);
  uint32_t clock = static_cast<uint32_t>((local.tm_hour << 11) | (local.tm_min << 5) |
                                         (local.tm_sec / 2));
  return (date << 16) | clock;
}

std::optional<uint32_t> DosFileAge(const std::string& path) {
  struct stat info {};
  if (lstat(path.c_str(), &info) != 0) {
    return std::nullopt;
  }
  return DosDateTime(info.st_mtime);
}

}  // namespace os
