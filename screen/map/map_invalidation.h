// Marking parts of the map views for redrawing: what the world model and the screen call when
// something visible changes. The marks go into the views' dirty lists; the next frame redraws them.
#pragma once

#include <vector>

#include "platform/rect_list.h"

namespace screen {

// A world rectangle (edges included) drawn at `height`: projected at that height into the main
// list, and as it is into the SpyCam list while the SpyCam view is shown. Sets the map-changed
// flag.
void InvalidateMapRect(const platform::Rect& rect, int height);
// The whole visible main view (its list emptied first, unless the SpyCam view is being drawn),
// with a copy of the whole terrain buffer at the next redraw; and the whole SpyCam view while it
// is shown.
void InvalidateMapView();

// The square's shading computed anew and its terrain, with the squares around it, drawn again
// at the next frame: the 3 x 3 squares (held to the map) go into the terrain-rebuild list and are
// marked dirty at the height of the square's centre.
void InvalidateMapSquare(int x, int y);
// The terrain-rebuild list: world rectangles (edges included) whose terrain is drawn anew before
// the next redraw.
std::vector<platform::Rect>& TerrainRebuildList();
// Its rectangles drawn into the main view's terrain buffer, last first, and the list emptied.
// The frame does it before it redraws the view.
void RebuildPendingTerrain();

// Whether the next main redraw copies the whole terrain buffer; the redraw clears it.
bool IsFullRedrawPending();
void ClearFullRedraw();

}  // namespace screen
