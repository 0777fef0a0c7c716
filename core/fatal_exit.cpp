// The replaceable fatal-exit routine.
#include "core/fatal_exit.h"

#include <cstdlib>

#include "platform/program_entry.h"

namespace core {
namespace {

FatalExitHandler installed = nullptr;

}  // namespace

int FatalExitStatus(int index) {
  if (index == 0 || index == 1) {
    return 0;
  }
  // The index is the status where it fits; a failure must never report success.
  return index > 1 && index < 256 ? index : EXIT_FAILURE;
}

void FatalExit(int index) {
  if (installed != nullptr) {
    installed(index);
  }
  platform::ExitProgram(FatalExitStatus(index));
}

FatalExitHandler SetFatalExitHandler(FatalExitHandler handler) {
  FatalExitHandler previous = installed;
  installed = handler;
  return previous;
}

}  // namespace core
