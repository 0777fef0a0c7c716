// Marking the map views dirty.
#include "screen/map/map_invalidation.h"

#include "screen/map/dirty_rect_list.h"
#include "screen/map/map_view.h"
#include "screen/map/spy_cam_view.h"
#include "world/screen_state.h"
#include "world/view_projection.h"

namespace screen {
namespace {

bool& FullRedraw() {
  static bool pending = false;
  return pending;
}

Rect Exclusive(const platform::Rect& r) { return {r.left, r.top, r.right + 1, r.bottom + 1}; }

}  // namespace

void InvalidateMapRect(const platform::Rect& rect, int height) {
  if (IsSpyCamViewShown()) {
    const SpyCamScope spyCam;
    AddDirtyRect(Exclusive(rect), SpyCamDirtyRects());
  }
  {
    const ScopedMapView main(MainMapView());
    platform::Rect projected = rect;
    world::ProjectRectToScreen(projected, height);
    AddDirtyRect(Exclusive(projected), MainDirtyRects());
  }
  world::GameScreenState().ScreenRefreshMark = 1;
}

void InvalidateMapView() {
  {
    const ScopedMapView main(MainMapView());
    if (!IsDrawingSpyCamView()) {
      MainDirtyRects().clear();
    }
    AddDirtyRect(Exclusive(MainMapView().worldRect), MainDirtyRects());
    FullRedraw() = true;
  }
  if (IsSpyCamViewShown()) {
    const SpyCamScope spyCam;
    SpyCamDirtyRects().clear();
    AddDirtyRect(Exclusive(SpyCamMapView().worldRect), SpyCamDirtyRects());
  }
  world::GameScreenState().ScreenRefreshMark = 1;
}

bool IsFullRedrawPending() { return FullRedraw(); }
void ClearFullRedraw() { FullRedraw() = false; }

}  // namespace screen
