// Named single-instance locks, in place of the system's named mutexes: the first holder of a name
// keeps it until it releases it or ends; anyone else asking for the same name, in this process or
// another, is told it is already held. Lock files live in $QOR2_LOCK_DIR, else $XDG_RUNTIME_DIR,
// else /tmp.
#pragma once

#include <string>
#include <string_view>

namespace os {

class InstanceLock {
 public:
  enum class Result { Acquired, AlreadyHeld, Error };

  InstanceLock() = default;
  ~InstanceLock() { Release(); }
  InstanceLock(const InstanceLock&) = delete;
  InstanceLock& operator=(const InstanceLock&) = delete;

  Result Acquire(std::string_view name);
  void Release();
  bool Held() const { return fd_ >= 0; }

 private:
  int fd_ = -1;
};

// The lock file for a name: characters other than letters, digits, '.', '-' and '_' become '_',
// so a name can never point outside the lock folder.
std::string InstanceLockPath(std::string_view name);

}  // namespace os
