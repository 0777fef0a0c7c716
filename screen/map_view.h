// The game screen's main map view, as far as others read it: the squares it shows. The view sets
// them as it scrolls and zooms; the sound manager places unit sounds by their centre.
#pragma once

#include <cstdint>

namespace screen {

struct MapView {
  // The visible area in squares, edges included.
  int16_t left = 0;
  int16_t top = 0;
  int16_t right = 0;
  int16_t bottom = 0;
};

MapView& MainMapView();

}  // namespace screen
