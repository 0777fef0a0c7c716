// Named single-instance locks, in place of the system's named mutexes: the first holder of a name
// keeps it until it releases it or ends; anyone else asking for the same name, in this process or
// another, is told it is already held. Lock files live in the first usable folder of
// $QOR2_LOCK_DIR, $XDG_RUNTIME_DIR and $TMPDIR (else /tmp), in that order.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace os {

class InstanceLock {
 public:
  enum class Result { Acquired, AlreadyHeld, Error };

  InstanceLock() = default;
  ~InstanceLock() { Release(); }
  InstanceLock(const InstanceLock&) = delete;
  InstanceLock& operator=(const InstanceLock&) = delete;

  // A folder where the lock file cannot be made or locked (missing, not writable) is passed over
  // for the next one; Error only when no folder serves, with error() saying why for each.
  Result Acquire(std::string_view name);
  void Release();
  bool Held() const { return fd_ >= 0; }
  const std::string& error() const { return error_; }

 private:
  int fd_ = -1;
  std::string error_;
};

// The folders tried for lock files, in order: $QOR2_LOCK_DIR and $XDG_RUNTIME_DIR where set,
// then $TMPDIR, or /tmp when it is not set.
std::vector<std::string> InstanceLockFolders();

// The lock file's name for a lock name: characters other than letters, digits, '.', '-' and '_'
// become '_', so a name can never point outside the lock folder.
std::string InstanceLockFileName(std::string_view name);

}  // namespace os
