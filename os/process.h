// Facts about the running process and the machine, the fatal-signal hook and the quit signals.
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

// Makes SIGTERM and SIGINT a request to quit, which QuitSignalled() reports, so that the program
// ends the way it does when its window is closed. A second signal while a request is pending ends
// the process at once (the signal's default action), so a program that no longer answers can
// still be stopped. A signal the process was started with ignored stays ignored.
void InstallQuitSignalHandlers();
bool QuitSignalled();

uint64_t PhysicalMemoryBytes();
// Free bytes for an unprivileged user on the file system holding `folder`; 0 when unknown.
uint64_t FreeDiskBytes(const std::string& folder);

}  // namespace os
