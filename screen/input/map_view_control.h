// Moving, zooming and tilting the main map view, with everything that follows the view: the
// sliders, the scroll step, the water swell, the minimap's zoom origin, the pop-up, the redraw
// and the unit sounds' places.
#pragma once

namespace screen {

enum MapViewMode : int {
  kMapViewZoom = 0,    // a square size 4 to 32 and a tilt 0 to 45
  kMapViewCentre = 1,  // a world pixel to centre on
  kMapViewScroll = 2,  // scroll steps across and down
};

// Zoom: the square size and tilt held to their ranges; unchanged values do nothing without
// `force`. Centre and scroll: the centre held to the map; an unchanged centre does nothing.
void SetMapView(int mode, int a, int b, bool force);

// Centres the main view on the screen point a world point at `height` projects to, the view's
// centre taken at that point while it is projected.
void CentreViewOnPoint(int x, int y, int height);

}  // namespace screen
