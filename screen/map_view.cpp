// The main map view's record.
#include "screen/map_view.h"

namespace screen {

MapView& MainMapView() {
  static MapView view;
  return view;
}

}  // namespace screen
