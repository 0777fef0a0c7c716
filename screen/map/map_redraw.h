// The redraw of the map views' dirty rectangles: the terrain restored from the view's terrain
// buffer (with the deposits' amounts under the Survey overlay), then the units whose pictures
// meet each rectangle, layer by layer, with their overlays, cut to the rectangle.
#pragma once

#include "screen/rect.h"

namespace screen {

// How a redraw finds the units that meet a rectangle: by walking the squares around it, or the
// global unit lists. kChoose walks the squares unless that means more squares than half the
// units.
enum class UnitWalk { kChoose, kSquares, kLists };
// Tests and benchmarks hold the redraw to one walk; the game keeps kChoose.
void SetUnitWalk(UnitWalk walk);
// The walk kChoose takes for a world rectangle of the current view.
UnitWalk ChooseUnitWalk(const Rect& world);

// The main view's dirty rectangles into layout entry 94, last entry first, each with its
// terrain; then the minimap when it is marked. The full-redraw mark copies the whole terrain
// buffer and is cleared.
void DrawMainDirtyRects();
// The SpyCam view's dirty rectangles into its pane; the caller has entered the SpyCam view and
// drawn its terrain.
void DrawSpyCamDirtyRects();
// The units and overlays of one world rectangle of the current view.
void DrawDirtyRect(const Rect& world);

}  // namespace screen
