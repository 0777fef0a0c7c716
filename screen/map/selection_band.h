// The selection band a map press is dragged into: marking the area it covers for redrawing as it
// moves, and drawing its edges over the map.
#pragma once

#include "screen/window_rect.h"

namespace screen {

struct MapView;

// The map pixel under a screen point of the view, relative to its layout element: the point
// taken back through the view at height 0.
struct MapPoint {
  int x;
  int y;
};
MapPoint ScreenToMapPoint(const MapView& view, int screenX, int screenY);

// The band's moving corner becomes the map point under the mouse (held inside the view) in the
// view of layout element `element` (94 the main view, 7 the SpyCam pane); the old and the new band, widened by a pixel,
// are marked dirty; the band no longer needs a redraw.
void MarkBandDirty(int element);
// The band's four edges as yellow lines into the current view's target, each cut to the view.
void DrawBand(const WindowRect& target);

}  // namespace screen
