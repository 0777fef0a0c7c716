// The flush to the screen.
#include "screen/map/map_flush.h"

#include <algorithm>

#include "platform/window_manager.h"
#include "screen/map/build_markers.h"
#include "screen/map/dirty_rect_list.h"
#include "screen/map/map_view.h"
#include "screen/map/spy_cam_view.h"
#include "screen/map/view_geometry.h"
#include "screen/screen_layout.h"

namespace screen {
namespace {

// Copies the drawn map to the screen and empties the dirty lists. ShowList works on whichever view
// is current: it draws the build markers first, so that they are included, then shows each
// rectangle through FlushArea. FlushMapToScreen runs it for the main view and then, under a
// separate scope, for the SpyCam view.
void ShowList(const DirtyRectList& list) {
  const WindowRect* entry = GetLayoutRect(kMapViewElement);
  if (entry == nullptr) {
    return;
  }
  DrawBuildMarkers();
  for (const Rect& world : list) {
    const platform::Rect area = FlushArea(world);
    if (!area.IsEmpty()) {
      platform::WindowDrawRect(entry->window, area);
    }
  }
}

}  // namespace

// World edges are exclusive and the result's are inclusive, so right - 1 and bottom - 1 are
// mapped. In a view 640 wide, a right edge mapped to 700 is held to 639, and an entry at left 10
// makes it 649.
platform::Rect FlushArea(const Rect& world) {
  const MapView& view = CurrentMapView();
  const WindowRect* entry = GetLayoutRect(kMapViewElement);
  const int64_t left = std::max<int64_t>(ViewX(view, world.left), 0);
  const int64_t top = std::max<int64_t>(ViewY(view, world.top), 0);
  const int64_t right = std::min<int64_t>(ViewX(view, world.right - 1), view.width - 1);
  const int64_t bottom = std::min<int64_t>(ViewY(view, world.bottom - 1), view.height - 1);
  if (entry == nullptr || right < left || bottom < top) {
    return {};
  }
  return {static_cast<int32_t>(left + entry->left), static_cast<int32_t>(top + entry->top),
          static_cast<int32_t>(right + entry->left), static_cast<int32_t>(bottom + entry->top)};
}

void FlushMapToScreen(bool whole) {
  {
    const ScopedMapView main(MainMapView());
    if (whole) {
      DrawBuildMarkers();
      if (const WindowRect* entry = GetLayoutRect(kMapViewElement)) {
        platform::WindowDraw(entry->window);
      }
    } else {
      ShowList(MainDirtyRects());
    }
    MainDirtyRects().clear();
    // Reset once shown, so that a later flush goes back to single rectangles unless the backdrop
    // is drawn again.
    GetMapViewGeometry().backdropDrawn = false;
  }
  if (IsSpyCamViewShown()) {
    if (!whole && SpyCamPane() != nullptr) {
      const SpyCamScope spyCam;
      ShowList(SpyCamDirtyRects());
    }
    SpyCamDirtyRects().clear();
  }
}

}  // namespace screen
