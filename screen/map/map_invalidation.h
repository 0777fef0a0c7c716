// Marking parts of the map views for redrawing: what the world model and the screen call when
// something visible changes. The marks go into the views' dirty lists; the next frame redraws them.
#pragma once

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

// Whether the next main redraw copies the whole terrain buffer; the redraw clears it.
bool IsFullRedrawPending();
void ClearFullRedraw();

}  // namespace screen
