// The Range and Scan overlays' circles: around the selected unit while it stands, and around the
// locked enemy units, drawn over the map after its dirty rectangles.
#pragma once

#include <cstdint>

#include "screen/window_rect.h"

namespace world {
class UNITINFO;
}  // namespace world

namespace screen {

// The circles of the selected unit (and its path, for a unit of the current team) unless it is
// on the move while the game runs, and those of the locked enemy units that stand in view, into
// the current view's target.
void DrawSelectedUnitCircles(const WindowRect& target);
// An ellipse of `radius` squares around the unit into the current view's target, flattened by
// the tilt in the main view; a scan circle (yellow) a pixel larger. Nothing for radius 0 or a
// disabled or frozen unit. The circle's box, cut to the view, is marked dirty.
void DrawUnitCircle(const world::UNITINFO& unit, const WindowRect& target, int radius,
                    uint16_t colour);
// A screen box of the current view (edges included) that an overlay was drawn into: marked dirty
// now and again at the next redraw, so that the overlay is drawn over once it is gone.
void KeepOverlayBoxDirty(int64_t left, int64_t top, int64_t right, int64_t bottom);
// The boxes of the circles drawn into the current view since the last call are marked dirty
// again, so that circles of a unit that moved, was deselected or went out of sight are drawn
// over at the next redraw.
void MarkLastCirclesDirty();

}  // namespace screen
