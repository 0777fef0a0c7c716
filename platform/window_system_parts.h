// Pieces of the library that the window system starts and calls but that live in modules of
// their own (file database, colour tables). The defaults are the library's own pieces; an entry
// left null is skipped, as if that piece had nothing to do.
#pragma once

#include <cstdint>

namespace platform {

struct WindowSystemParts {
  // The file database: opens the default one (no data file, empty prefix) unless one is open.
  // 0 on success.
  int (*openDefaultDatabase)() = nullptr;

  // Colour tables: hands the module its file and memory hooks and starts it, rebuilding the
  // tables from its palette when the palette file cannot be loaded. 0, or -1 when out of memory.
  int (*colorStart)() = nullptr;
  void (*colorExit)() = nullptr;
  // The palette index nearest to an RGB555 colour.
  int (*colorFromRgb555)(int rgb555) = nullptr;
};

WindowSystemParts& Parts();
// Puts every entry back to the library's own piece (tests replace entries to inject failures).
void ResetWindowSystemParts();

}  // namespace platform
