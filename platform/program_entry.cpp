// Program entry and window procedure.
#include "platform/program_entry.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "os/instance_lock.h"
#include "os/process.h"
#include "os/ticks.h"
#include "os/trace.h"
#include "platform/input_devices.h"
#include "platform/input_script.h"
#include "platform/screen.h"
#include "platform/window_manager.h"

namespace platform {
namespace {

// The two named locks of a running copy: the display lock's name marks the program, the
// instance lock guards start-up until the window system's title lock takes over.
constexpr const char* kDisplayLockName = "ZUT95_DISPLAY_MUTEX";
constexpr const char* kInstanceLockName = "ZUT95MUTEX";

os::InstanceLock& DisplayInstanceLock() {
  static os::InstanceLock lock;
  return lock;
}

os::InstanceLock& StartupInstanceLock() {
  static os::InstanceLock lock;
  return lock;
}

bool IsRuntimeSpace(char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; }

void AddItem(ArgList* list, std::string word) {
  list->words.push_back(std::move(word));
  list->pointers.clear();
  for (std::string& item : list->words) {
    list->pointers.push_back(item.data());
  }
  list->count = static_cast<int32_t>(list->words.size());
  list->items = list->pointers.data();
}

void OnFatalSignal() { WindowSystemExit(); }

// Nothing shows a window yet, so the reasons for ending at once go to the terminal.
void SayOnTerminal(const std::string& text) {
  std::string program = os::ModuleFileName();
  program = program.substr(program.rfind('/') + 1);
  std::fprintf(stderr, "%s: %s\n", program.c_str(), text.c_str());
}

// Takes one of the locks of a running copy: kLockTaken, or what PlatformMain answers when it
// cannot be had. Only a copy that is running already is a normal refusal.
constexpr int kLockTaken = 2;
int TakeLock(os::InstanceLock& lock, const char* name) {
  switch (lock.Acquire(name)) {
    case os::InstanceLock::Result::Acquired:
      return kLockTaken;
    case os::InstanceLock::Result::AlreadyHeld:
      SayOnTerminal("another copy is already running, so this one ends");
      return 0;
    case os::InstanceLock::Result::Error:
      break;
  }
  SayOnTerminal("cannot take the lock that keeps a second copy from running (" + lock.error() +
                ")");
  return -1;
}

std::vector<void (*)()>& QuitRoutines() {
  static std::vector<void (*)()> routines;
  return routines;
}

}  // namespace

std::atomic<int32_t> ProgramActive{0};
std::atomic<int32_t> ShowSystemCursor{0};

void InitArgList(ArgList* list) {
  list->words.clear();
  list->pointers.clear();
  list->count = 0;
  list->items = nullptr;
}

int SplitCommandLine(ArgList* list, const char* commandLine) {
  InitArgList(list);
  std::string program = os::ModuleFileName();
  if (program.empty()) {
    return 0;
  }
  // The whole path is kept: cutting it to 255 characters, as the old fixed buffer did, would
  // give a wrong program folder for long paths.
  AddItem(list, program);
  const char* cursor = commandLine != nullptr ? commandLine : "";
  while (*cursor != '\0') {
    if (IsRuntimeSpace(*cursor)) {
      ++cursor;
      continue;
    }
    const char* start = cursor;
    while (*cursor != '\0' && !IsRuntimeSpace(*cursor)) {
      ++cursor;
    }
    AddItem(list, std::string(start, cursor));
  }
  return 1;
}

void FreeArgList(ArgList* list) { InitArgList(list); }

int PlatformMain(const char* commandLine, GameMainFunction gameMain) {
  ShowSystemCursor = 0;
  os::UseClockFromEnvironment();
  // First, so that a signal at any point of the run is served as a close of the window.
  os::InstallQuitSignalHandlers();
  if (int refused = TakeLock(DisplayInstanceLock(), kDisplayLockName); refused != kLockTaken) {
    return refused;
  }
  if (int refused = TakeLock(StartupInstanceLock(), kInstanceLockName); refused != kLockTaken) {
    DisplayInstanceLock().Release();
    return refused;
  }
  os::GetBackend().SetSystemCursorVisible(false);  // the library draws its own cursor

  ArgList arguments;
  if (SplitCommandLine(&arguments, commandLine) == 0) {
    StartupInstanceLock().Release();
    DisplayInstanceLock().Release();
    return 0;
  }
  if (std::string error; !StartInputScriptFromEnvironment(&error)) {
    SayOnTerminal(error);
    StartupInstanceLock().Release();
    DisplayInstanceLock().Release();
    return -1;
  }
  os::InstallFatalSignalHandlers(OnFatalSignal);
  ProgramActive = 1;
  gameMain(arguments.count, arguments.items);
  RunQuitRoutines();
  FreeArgList(&arguments);
  StartupInstanceLock().Release();
  DisplayInstanceLock().Release();
  return 1;
}

void ReleaseInstanceLock() { StartupInstanceLock().Release(); }

void ReleaseDisplayLock() { DisplayInstanceLock().Release(); }

void AddQuitRoutine(void (*routine)()) {
  std::vector<void (*)()>& routines = QuitRoutines();
  if (routine != nullptr &&
      std::find(routines.begin(), routines.end(), routine) == routines.end()) {
    routines.push_back(routine);
  }
}

void RunQuitRoutines() {
  // Taken off the list before it runs, so a routine that ends the program itself is not run again.
  std::vector<void (*)()>& routines = QuitRoutines();
  while (!routines.empty()) {
    void (*routine)() = routines.back();
    routines.pop_back();
    routine();
  }
}

void ExitProgram(int status) {
  RunQuitRoutines();
  os::Trace("exit " + std::to_string(status));
  std::exit(status);
}

void DispatchWindowEvent(const os::WindowEvent& event) {
  switch (event.type) {
    case os::WindowEventType::Activate:
      ProgramActive = 1;
      InputActivate(1);
      RefreshScreenRect(ScreenRect);
      break;
    case os::WindowEventType::Deactivate:
      ProgramActive = 0;
      InputActivate(0);
      break;
    case os::WindowEventType::Expose:
      RefreshScreenRect({event.area.left, event.area.top, event.area.right, event.area.bottom});
      break;
    case os::WindowEventType::Quit:
      ExitProgram(0);  // then the exit routines, the window system's shut-down among them
  }
}

void PumpWindowEvents() {
  if (os::QuitSignalled()) {
    DispatchWindowEvent({os::WindowEventType::Quit, {}});
  }
  os::Backend& backend = os::GetBackend();
  backend.PumpEvents();
  backend.SetSystemCursorVisible(ShowSystemCursor != 0);
  os::WindowEvent event;
  while (backend.NextWindowEvent(&event)) {
    DispatchWindowEvent(event);
  }
}

}  // namespace platform
