// DebugPrintf and its hook.
#include "platform/debug_output.h"

#include <cstdarg>
#include <cstdio>

namespace platform {

DebugOutputFunction DebugOutputHook = nullptr;

int DebugPrintf(const char* format, ...) {
  // vsnprintf terminates within its limit, so the hook gets at most 255 characters; with no hook
  // set, nothing is formatted.
  if (DebugOutputHook == nullptr) {
    return -1;
  }
  char text[256];
  va_list args;
  va_start(args, format);
  std::vsnprintf(text, sizeof text, format, args);
  va_end(args);
  return DebugOutputHook(text);
}

}  // namespace platform
