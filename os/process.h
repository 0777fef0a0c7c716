// Facts about the running process and the machine, and the fatal-signal hook.
#pragma once

#include <cstdint>
#include <string>

namespace os {

// The full path of the running program.
std::string ModuleFileName();

// Calls `onFatal` once on SIGABRT, SIGILL or SIGSEGV (in that order of installation), then lets
// the signal's default action end the process. A fault inside `onFatal` goes straight to the
// default action, so the handler can never loop.
void InstallFatalSignalHandlers(void (*onFatal)());

uint64_t PhysicalMemoryBytes();
// Free bytes for an unprivileged user on the file system holding `folder`; 0 when unknown.
uint64_t FreeDiskBytes(const std::string& folder);

}  // namespace os
