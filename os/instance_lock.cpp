// Instance locks as flock() on lock files. flock belongs to the open file, so a second open of
// the same name in the same process is refused just like one from another process.
#include "os/instance_lock.h"

#include <cerrno>
#include <cstdlib>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace os {
namespace {

std::string LockFolder() {
  for (const char* variable : {"QOR2_LOCK_DIR", "XDG_RUNTIME_DIR"}) {
    const char* value = std::getenv(variable);
    if (value != nullptr && *value != '\0') {
      return value;
    }
  }
  return "/tmp";
}

}  // namespace

std::string InstanceLockPath(std::string_view name) {
  std::string file = "qor2-";
  for (char c : name) {
    bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                 c == '.' || c == '-' || c == '_';
    file += plain ? c : '_';
  }
  return LockFolder() + "/" + file + ".lock";
}

InstanceLock::Result InstanceLock::Acquire(std::string_view name) {
  Release();
  int fd = open(InstanceLockPath(name).c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
  if (fd < 0) {
    return Result::Error;
  }
  if (flock(fd, LOCK_EX | LOCK_NB) != 0) {
    bool held = errno == EWOULDBLOCK;
    close(fd);
    return held ? Result::AlreadyHeld : Result::Error;
  }
  fd_ = fd;
  return Result::Acquired;
}

void InstanceLock::Release() {
  if (fd_ >= 0) {
    close(fd_);
    fd_ = -1;
  }
}

}  // namespace os
