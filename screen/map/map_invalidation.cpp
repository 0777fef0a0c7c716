// Marking the map views dirty.
#include "screen/map/map_invalidation.h"

#include <algorithm>
#include <vector>

#include "screen/map/dirty_rect_list.h"
#include "screen/map/map_view.h"
#include "screen/map/spy_cam_view.h"
#include "screen/map/terrain_redraw.h"
#include "screen/map/tile_shading.h"
#include "world/elevation.h"
#include "world/screen_state.h"
#include "world/view_projection.h"
#include "world/world_map.h"

namespace screen {
namespace {

// Turns changes on the map into dirty rectangles and sets ScreenRefreshMark so that the next
// redraw picks them up. Each view is made current before its list is added to, because
// AddDirtyRect clips to the current view. A changed square also goes into the terrain-rebuild
// list, which RebuildPendingTerrain must work through before the view is redrawn from the terrain
// buffer.
bool& FullRedraw() {
  static bool pending = false;
  return pending;
}

// Converts inclusive edges to the exclusive ones of the dirty lists: 0 to 63 becomes 0 to 64.
Rect Exclusive(const platform::Rect& r) { return {r.left, r.top, r.right + 1, r.bottom + 1}; }

}  // namespace

void InvalidateMapRect(const platform::Rect& rect, int height) {
  if (IsSpyCamViewShown()) {
    const SpyCamScope spyCam;
    AddDirtyRect(Exclusive(rect), SpyCamDirtyRects());
  }
  {
    const ScopedMapView main(MainMapView());
    // The projection changes its argument in place, so it works on a copy.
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
    // With the list just cleared, this leaves a single entry covering the view.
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

std::vector<platform::Rect>& TerrainRebuildList() {
  static std::vector<platform::Rect> list;
  return list;
}

void InvalidateMapSquare(int x, int y) {
  if (!world::IsMapSquare(x, y)) {
    return;
  }
  ComputeTileShade(x, y);
  const int lastX = world::worldMap.mapWidth * kSquarePixels - 1;
  const int lastY = world::worldMap.mapHeight * kSquarePixels - 1;
  // (x + 2) squares less one pixel is the last pixel of square x + 1. At x = 5 the columns are 4
  // to 6; at x = 0 they are 0 and 1.
  const platform::Rect around{
      std::max(x - 1, 0) * kSquarePixels, std::max(y - 1, 0) * kSquarePixels,
      std::min((x + 2) * kSquarePixels - 1, lastX), std::min((y + 2) * kSquarePixels - 1, lastY)};
  TerrainRebuildList().push_back(around);
  InvalidateMapRect(around, world::GetElevation(x * kSquarePixels + kSquarePixels / 2,
                                                y * kSquarePixels + kSquarePixels / 2));
}

void RebuildPendingTerrain() {
  std::vector<platform::Rect>& list = TerrainRebuildList();
  if (list.empty()) {
    return;
  }
  // The terrain is drawn with the main view current, even if the caller had another one set.
  const ScopedMapView main(MainMapView());
  for (size_t k = list.size(); k-- > 0;) {
    DrawTerrainRect(list[k].left, list[k].top, list[k].right, list[k].bottom);
  }
  list.clear();
}

bool IsFullRedrawPending() { return FullRedraw(); }
void ClearFullRedraw() { FullRedraw() = false; }

}  // namespace screen
