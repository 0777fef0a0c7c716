// The window manager's state, shared by its source files (table, compositor, drawing).
#pragma once

#include "platform/window_manager.h"

namespace platform {

struct WindowTable {
  WindowRecord* windows[kMaxWindows] = {};  // z-order, bottom first
  int count = 0;
  int indexOfId[kMaxWindows] = {};  // -1 for a free id
  bool started = false;
  bool shuttingDown = false;
  bool batch = false;  // a refresh over all windows runs: the cursor is redrawn once, at its end
  int32_t libraryFlags = 0;
  VideoStartFunction videoStart = nullptr;
  VideoStopFunction videoStop = nullptr;
  uint16_t* screenBuffer = nullptr;      // screen-sized, with library flag 0x1
  uint16_t* backgroundPixels = nullptr;  // screen-sized, filled with the background colour
  int32_t defaultColours[4] = {};
};

WindowTable& Table();

// The record of an id in use, or null.
WindowRecord* FindWindow(int id);

// The cursor's screen rectangle while it is shown.
bool CursorShownIn(Rect* area);
// Redraws the cursor when it is shown and overlaps `area`.
void RedrawCursorOver(const Rect& area);

}  // namespace platform
