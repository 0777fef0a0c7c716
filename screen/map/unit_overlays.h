// What is drawn over a unit on the map once the unit itself is drawn: the waiting marker, the
// status icons, the hits bar, the group frame, its name or the new-unit notice, and the selection
// frame. Everything is cut to the overlay clip: the view's drawable area, and during the redraw of
// a dirty rectangle that rectangle's screen area, so that an overlay never covers units the
// redraw leaves alone.
#pragma once

#include <cstdint>

#include "screen/rect.h"
#include "screen/window_rect.h"

namespace world {
class UNITINFO;
}  // namespace world

namespace screen {

// The overlay clip in screen pixels of the current view, right and bottom one past the edge.
Rect OverlayClip();
// Narrows the overlay clip to a screen rectangle for the scope.
class OverlayClipScope {
 public:
  explicit OverlayClipScope(const Rect& screenRect);
  ~OverlayClipScope();
  OverlayClipScope(const OverlayClipScope&) = delete;
  OverlayClipScope& operator=(const OverlayClipScope&) = delete;

 private:
  bool hadRect_;
  Rect savedRect_;
};

// The current drawing target cut to the overlay clip, for sprites: its pixels start at the clip's
// top-left corner.
WindowRect OverlaySpriteTarget();

// The overlays of a unit that was just drawn.
void DrawUnitOverlays(world::UNITINFO& unit);

// The hits bar of a unit: `hits` plus `shields` against the full values, `width` pixels across
// (its frame included).
enum class HitsBarColour { kNone, kRed, kYellow, kGreen };
struct HitsBar {
  HitsBarColour colour = HitsBarColour::kNone;  // kNone: no bar without full values
  int fill = 0;                                 // pixels of the fill
};
HitsBar ComputeHitsBar(int hits, int shields, int fullHits, int fullShields, int width);

// Fills the screen rectangle (edges included) of the current view's target, cut to the overlay
// clip; nothing for an empty or inverted one.
void FillMapRect(int left, int top, int right, int bottom, uint16_t colour);

// The unit's name (or any text) in its box: 128 world pixels for a building, else 64.
void DrawUnitName(const world::UNITINFO& unit, const char* text, uint16_t colour);

// Whether a square of the unit lies in the main view's visible squares.
bool IsUnitInView(const world::UNITINFO& unit);

}  // namespace screen
