// Process facts through /proc, sysconf and statvfs; fatal signals through sigaction.
#include "os/process.h"

#include <atomic>
#include <climits>
#include <csignal>

#include <sys/statvfs.h>
#include <unistd.h>

namespace os {
namespace {

// Signal handlers here share a few globals with ordinary code: a fatal signal runs one callback
// before the process dies, while a quit signal only sets a flag for the program to poll. The
// memory and disk answers come from the system unless a replacement function has been set.
void (*fatalCallback)() = nullptr;
std::atomic<bool> fatalRunning{false};
std::atomic<bool> quitSignalled{false};
static_assert(std::atomic<bool>::is_always_lock_free, "set from a signal handler");

void OnFatalSignal(int signal) {
  // SA_RESETHAND has already put the default action back; run the callback once, then
  // re-raise so the default action (core dump, exit status) happens as usual.
  if (!fatalRunning.exchange(true) && fatalCallback != nullptr) {
    fatalCallback();
  }
  raise(signal);
}

void OnQuitSignal(int signal) {
  // The first signal only leaves the flag set. On the second, the raised signal stays blocked
  // until this handler returns, and then the default action takes it.
  if (quitSignalled.exchange(true)) {
    std::signal(signal, SIG_DFL);
    raise(signal);
  }
}

}  // namespace

std::string ModuleFileName() {
  char path[PATH_MAX];
  // readlink adds no terminating zero, so the string is built from the returned length.
  ssize_t length = readlink("/proc/self/exe", path, sizeof path - 1);
  if (length <= 0) {
    return std::string();
  }
  return std::string(path, static_cast<size_t>(length));
}

void InstallFatalSignalHandlers(void (*onFatal)()) {
  // Stored before any handler is installed, so a signal arriving in between finds it.
  fatalCallback = onFatal;
  struct sigaction action = {};
  action.sa_handler = OnFatalSignal;
  // SA_NODEFER leaves the signal unblocked inside its own handler, so a repeated fault or the
  // final raise acts at once.
  action.sa_flags = SA_RESETHAND | SA_NODEFER;
  sigemptyset(&action.sa_mask);
  for (int signal : {SIGABRT, SIGILL, SIGSEGV}) {
    sigaction(signal, &action, nullptr);
  }
}

void InstallQuitSignalHandlers() {
  struct sigaction action = {};
  action.sa_handler = OnQuitSignal;
  // Interrupted system calls that can be restarted resume instead of failing with EINTR.
  action.sa_flags = SA_RESTART;
  sigemptyset(&action.sa_mask);
  for (int signal : {SIGTERM, SIGINT}) {
    struct sigaction old = {};
    if (sigaction(signal, nullptr, &old) == 0 && old.sa_handler != SIG_IGN) {
      sigaction(signal, &action, nullptr);
    }
  }
}

bool QuitSignalled() { return quitSignalled.load(); }

namespace {

uint64_t MachinePhysicalMemory() {
  long pages = sysconf(_SC_PHYS_PAGES);
  long pageSize = sysconf(_SC_PAGE_SIZE);
  // sysconf answers -1 on failure, which the casts below would turn into a huge size.
  if (pages <= 0 || pageSize <= 0) {
    return 0;
  }
  return static_cast<uint64_t>(pages) * static_cast<uint64_t>(pageSize);
}

std::optional<uint64_t> MachineFreeDisk(const std::string& folder) {
  struct statvfs info = {};
  if (statvfs(folder.empty() ? "." : folder.c_str(), &info) != 0) {
    return std::nullopt;
  }
  // f_bavail counts blocks of f_frsize bytes; 1,000 blocks of 4,096 give 4,096,000.
  return static_cast<uint64_t>(info.f_bavail) * static_cast<uint64_t>(info.f_frsize);
}

std::atomic<PhysicalMemoryQuery> memoryQuery{nullptr};
std::atomic<FreeDiskQuery> diskQuery{nullptr};

}  // namespace

uint64_t PhysicalMemoryBytes() {
  // Read once, so a replacement cleared by another thread cannot become null between the test and
  // the call.
  const PhysicalMemoryQuery query = memoryQuery.load();
  return query != nullptr ? query() : MachinePhysicalMemory();
}

std::optional<uint64_t> FreeDiskBytes(const std::string& folder) {
  const FreeDiskQuery query = diskQuery.load();
  return query != nullptr ? query(folder) : MachineFreeDisk(folder);
}

void SetPhysicalMemoryQuery(PhysicalMemoryQuery query) { memoryQuery.store(query); }

void SetFreeDiskQuery(FreeDiskQuery query) { diskQuery.store(query); }

}  // namespace os
