// Instance locks as flock() on lock files. flock belongs to the open file, so a second open of
// the same name in the same process is refused just like one from another process.
#include "os/instance_lock.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace os {

namespace {

const char* Variable(const char* name) {
  const char* value = std::getenv(name);
  return value != nullptr && *value != '\0' ? value : nullptr;
}

}  // namespace

std::vector<std::string> InstanceLockFolders() {
  std::vector<std::string> folders;
  for (const char* name : {"QOR2_LOCK_DIR", "XDG_RUNTIME_DIR"}) {
    if (const char* folder = Variable(name)) {
      folders.emplace_back(folder);
    }
  }
  const char* temp = Variable("TMPDIR");
  folders.emplace_back(temp != nullptr ? temp : "/tmp");
  return folders;
}

std::string InstanceLockFileName(std::string_view name) {
  std::string file = "qor2-";
  for (char c : name) {
    bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                 c == '.' || c == '-' || c == '_';
    file += plain ? c : '_';
  }
  return file + ".lock";
}

InstanceLock::Result InstanceLock::Acquire(std::string_view name) {
  Release();
  error_.clear();
  const std::string file = InstanceLockFileName(name);
  for (const std::string& folder : InstanceLockFolders()) {
    const std::string path = folder + "/" + file;
    int fd = open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (fd >= 0 && flock(fd, LOCK_EX | LOCK_NB) == 0) {
      fd_ = fd;
      error_.clear();
      return Result::Acquired;
    }
    const int failure = errno;
    if (fd >= 0) {
      close(fd);
    }
    if (failure == EWOULDBLOCK) {
      return Result::AlreadyHeld;
    }
    error_ += (error_.empty() ? "" : "; ") + path + ": " + std::strerror(failure);
  }
  return Result::Error;
}

void InstanceLock::Release() {
  if (fd_ >= 0) {
    close(fd_);
    fd_ = -1;
  }
}

}  // namespace os
