// Whole files read safely against other programs: a read under a shared lock that refuses
// anything but a regular file, and advisory locks on lock files that serialise read-modify-write
// cycles (whose writes go through os::ReplaceFile).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace os {

enum class LockedReadResult { Ok, NotRegularFile, TooLarge, Locked, Failed };

// Reads the whole regular file at `path` (a symbolic link, a folder, a device or a pipe is
// refused without being opened for reading) while holding a shared lock on it, so no writer that
// takes the lock can change it meanwhile. A file longer than maxBytes is refused before it is
// read; a file someone holds locked for writing is refused at once rather than waited for.
LockedReadResult ReadFileUnderSharedLock(const std::string& path, size_t maxBytes,
                                         std::vector<uint8_t>* bytes);

enum class LockResult { Taken, Busy, Failed };

// How often a lock held by someone else is tried again.
constexpr uint32_t kFileLockRetryMs = 50;

// An exclusive lock on a lock file (created when missing, mode 0600), held from Lock until Unlock
// or the end of the object, against this and every other process.
class FileLock {
 public:
  FileLock() = default;
  ~FileLock() { Unlock(); }
  FileLock(const FileLock&) = delete;
  FileLock& operator=(const FileLock&) = delete;

  // Takes the lock, trying again every kFileLockRetryMs while someone else holds it, for at most
  // waitMs on the tick counter: a holder that never lets go must not hold this program too.
  // Busy when the lock was still held after that; Failed when the lock file cannot be opened.
  LockResult Lock(const std::string& path, uint32_t waitMs);
  void Unlock();

 private:
  int fd_ = -1;
};

}  // namespace os
