// Pieces of the library that the window system starts and calls but that live in modules of
// their own (file database, colour tables, buttons). The defaults are the library's own pieces;
// an entry left null is skipped, as if that piece had nothing to do.
#pragma once

#include <cstdint>

#include "platform/rect_list.h"

namespace platform {

struct WindowRecord;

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

  // Buttons of a window.
  void (*drawButtonsInRect)(WindowRecord* window, const Rect& screenArea) = nullptr;
  void (*freeWindowButtons)(WindowRecord* window) = nullptr;
  // The input poll's mouse work on the windows' buttons: a key code, or -1.
  int (*windowsCheckButtons)() = nullptr;
  // A library text button in a window; its id or -1.
  int (*buttonCreateText)(int window, int x, int y, int enterCode, int exitCode, int pressCode,
                          int releaseCode, const char* text, int flags) = nullptr;
};

WindowSystemParts& Parts();
// Puts every entry back to the library's own piece (tests replace entries to inject failures).
void ResetWindowSystemParts();

}  // namespace platform
