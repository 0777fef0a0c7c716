// The table of library pieces the window system calls, wired to the library's own modules.
#include "platform/window_system_parts.h"

namespace platform {
namespace {

WindowSystemParts LibraryParts() { return WindowSystemParts{}; }

}  // namespace

WindowSystemParts& Parts() {
  static WindowSystemParts parts = LibraryParts();
  return parts;
}

void ResetWindowSystemParts() { Parts() = LibraryParts(); }

}  // namespace platform
