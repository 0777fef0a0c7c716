// The loading bar shown while a world loads: a small window in the middle of the screen with the
// world's minimap, uncovered from the left as loading advances, above a progress bar.
#pragma once

#include <memory>

#include "screen/scrollbar.h"
#include "screen/window.h"
#include "screen/window_rect.h"

namespace screen {

constexpr int kLoadBarMinimapSize = 112;  // the minimap is 112 x 112 pixels
constexpr int kLoadBarMinimapX = 24;      // its place in the window
constexpr int kLoadBarMinimapY = 26;
constexpr int kLoadBarBackground = 3301;  // "DIALGPIC"
constexpr int kLoadBarFont = 5;
constexpr int kLoadBarTrackKnob = 1541;   // "SMBRRAW", until the bar is set up
constexpr int kLoadBarKnob = 1544;        // "LOADBAR"
constexpr Rect kLoadBarTrack{15, 155, 145, 175};

// The minimap columns shown at `percent`: percent x 112 / 75, so the whole minimap shows from
// 75 percent on. Percent is held to 0 to 100 first: a negative one would copy a negative width.
int LoadBarColumns(int percent);

class DrawLoadBar : public Window {
 public:
  // Opens the window centred on the screen with its background and the bar at 0, and puts it on
  // the screen. The caption is taken and not shown.
  explicit DrawLoadBar(const char* caption);
  ~DrawLoadBar() override;  // the bar goes first, then the window, uncovering what lay beneath

  // Serves the network library once in a network game, moves the bar to `percent` (held to 0 to
  // 100) and uncovers the minimap columns for it from the shown minimap.
  void SetPercent(int percent);

  const LimitedScrollbar& bar() const { return *bar_; }

 private:
  WindowRect context_;
  std::unique_ptr<LimitedScrollbar> bar_;
};

}  // namespace screen
