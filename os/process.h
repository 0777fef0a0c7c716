// Facts about the running process and the machine, the fatal-signal hook and the quit signals.
#pragma once

#include <cstdint>
#include <optional>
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

// The machine's total physical memory in bytes; 0 when unknown.
uint64_t PhysicalMemoryBytes();
// Free bytes for an unprivileged user on the file system holding `folder` (the current folder
// when it is empty); none when they cannot be read.
std::optional<uint64_t> FreeDiskBytes(const std::string& folder);

// Replace the two answers above (tests play other machines with them); null puts the machine's
// own answers back.
using PhysicalMemoryQuery = uint64_t (*)();
using FreeDiskQuery = std::optional<uint64_t> (*)(const std::string& folder);
void SetPhysicalMemoryQuery(PhysicalMemoryQuery query);
void SetFreeDiskQuery(FreeDiskQuery query);

}  // namespace os
