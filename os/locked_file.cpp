// Locked reads, atomic replacement and lock files over open, flock, fsync and rename.
#include "os/locked_file.h"

#include <cerrno>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace os {
namespace {

bool WriteAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    ssize_t written = write(fd, bytes.data(), bytes.size());
    if (written < 0 && errno == EINTR) {
      continue;
    }
    if (written <= 0) {
      return false;
    }
    bytes.remove_prefix(static_cast<size_t>(written));
  }
  return true;
}

// So that the rename itself survives a crash.
void SyncFolderOf(const std::string& path) {
  size_t slash = path.find_last_of('/');
  std::string folder = slash == std::string::npos ? "." : slash == 0 ? "/" : path.substr(0, slash);
  int fd = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd >= 0) {
    fsync(fd);
    close(fd);
  }
}

}  // namespace

LockedReadResult ReadFileUnderSharedLock(const std::string& path, size_t maxBytes,
                                         std::vector<uint8_t>* bytes) {
  bytes->clear();
  // O_NONBLOCK keeps a pipe from holding the open; O_NOFOLLOW refuses a link.
  int fd = open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) {
    return errno == ELOOP ? LockedReadResult::NotRegularFile : LockedReadResult::Failed;
  }
  struct stat info {};
  LockedReadResult result = LockedReadResult::Ok;
  if (fstat(fd, &info) != 0) {
    result = LockedReadResult::Failed;
  } else if (!S_ISREG(info.st_mode)) {
    result = LockedReadResult::NotRegularFile;
  } else if (static_cast<uint64_t>(info.st_size) > maxBytes) {
    result = LockedReadResult::TooLarge;
  } else if (flock(fd, LOCK_SH | LOCK_NB) != 0) {
    result = errno == EWOULDBLOCK ? LockedReadResult::Locked : LockedReadResult::Failed;
  }
  if (result == LockedReadResult::Ok) {
    // Read to the end, not to the size seen before the lock: the file may have changed.
    uint8_t chunk[65536];
    while (true) {
      ssize_t got = read(fd, chunk, sizeof chunk);
      if (got < 0 && errno == EINTR) {
        continue;
      }
      if (got < 0) {
        result = LockedReadResult::Failed;
        break;
      }
      if (got == 0) {
        break;
      }
      if (bytes->size() + static_cast<size_t>(got) > maxBytes) {
        result = LockedReadResult::TooLarge;
        break;
      }
      bytes->insert(bytes->end(), chunk, chunk + got);
    }
  }
  close(fd);
  if (result != LockedReadResult::Ok) {
    bytes->clear();
  }
  return result;
}

bool ReplaceFileAtomically(const std::string& path, std::string_view bytes) {
  std::string temp = path + ".tmp";
  int fd = open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, 0600);
  if (fd < 0) {
    return false;
  }
  bool ok = WriteAll(fd, bytes) && fsync(fd) == 0;
  ok = close(fd) == 0 && ok;
  if (ok && rename(temp.c_str(), path.c_str()) == 0) {
    SyncFolderOf(path);
    return true;
  }
  unlink(temp.c_str());
  return false;
}

bool FileLock::Lock(const std::string& path) {
  Unlock();
  int fd = open(path.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600);
  if (fd < 0) {
    return false;
  }
  while (flock(fd, LOCK_EX) != 0) {
    if (errno != EINTR) {
      close(fd);
      return false;
    }
  }
  fd_ = fd;
  return true;
}

void FileLock::Unlock() {
  if (fd_ >= 0) {
    close(fd_);
    fd_ = -1;
  }
}

}  // namespace os
