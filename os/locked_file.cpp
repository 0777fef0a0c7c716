// Locked reads and lock files over open and flock.
#include "os/locked_file.h"

#include <cerrno>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include "os/ticks.h"

namespace os {

// Reads a whole file under a shared flock, and holds exclusive flocks on lock files for FileLock.
// Both ask without blocking: the read gives up at once on a held lock, while Lock tries again
// until its time is up. A lock lives as long as its descriptor, so closing is what releases it on
// each path.
LockedReadResult ReadFileUnderSharedLock(const std::string& path, size_t maxBytes,
                                         std::vector<uint8_t>* bytes) {
  bytes->clear();
  // O_NONBLOCK keeps a pipe from holding the open; O_NOFOLLOW refuses a link.
  int fd = open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) {
    // With O_NOFOLLOW, a link as the last part of the path makes open fail with ELOOP.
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
      // The file may have grown since fstat, so the limit is checked again: with maxBytes 100 and
      // 90 bytes held, 10 more fit and 11 do not.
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

LockResult FileLock::Lock(const std::string& path, uint32_t waitMs) {
  // Needed when the same path is locked again: flock belongs to the open file, so our own earlier
  // descriptor would refuse the new one.
  Unlock();
  int fd = open(path.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600);
  if (fd < 0) {
    return LockResult::Failed;
  }
  const uint32_t start = TickMs();
  while (flock(fd, LOCK_EX | LOCK_NB) != 0) {
    if (errno == EINTR) {
      continue;
    }
    if (errno != EWOULDBLOCK) {
      close(fd);
      return LockResult::Failed;
    }
    // Checked after a failed try, so a waitMs of 0 still tries once.
    if (TickMs() - start >= waitMs) {
      close(fd);
      return LockResult::Busy;
    }
    SleepMs(kFileLockRetryMs);
  }
  fd_ = fd;
  return LockResult::Taken;
}

void FileLock::Unlock() {
  if (fd_ >= 0) {
    close(fd_);
    fd_ = -1;
  }
}

}  // namespace os
