// The selection band.
#include "screen/map/selection_band.h"

#include <algorithm>

#include "screen/input/map_input_state.h"
#include "screen/map/map_invalidation.h"
#include "screen/map/map_view.h"
#include "screen/map/terrain_redraw.h"
#include "screen/screen_color.h"
#include "screen/screen_layout.h"
#include "world/view_projection.h"

namespace screen {
namespace {

// The band's map rectangle, edges sorted.
platform::Rect BandRect(const MapInputState& input) {
  // The start corner stays while the other follows the mouse, so either may be the smaller: a drag
  // from x 300 to x 200 gives left 200 and right 300.
  return {std::min(input.bandLeft, input.bandRight), std::min(input.bandTop, input.bandBottom),
          std::max(input.bandLeft, input.bandRight), std::max(input.bandTop, input.bandBottom)};
}

}  // namespace

// The scales are 16.16 fixed point: at 0x20000, a point 10 pixels right of the offset lies 20 map
// pixels right of the origin. The product is taken in 64 bits so that it does not overflow before
// the shift.
MapPoint ScreenToMapPoint(const MapView& view, int screenX, int screenY) {
  return {
      view.originX +
          static_cast<int>(static_cast<int64_t>(screenX - view.offsetX) * view.worldPerPixel >> 16),
      view.originY +
          static_cast<int>(
              static_cast<int64_t>(screenY - view.offsetY) * view.verticalWorldPerPixel >> 16)};
}

void MarkBandDirty(int element) {
  MapInputState& input = GameMapInput();
  const WindowRect* area = GetLayoutRect(element);
  if (area == nullptr) {
    return;
  }
  const MapView& view = element == kMapViewElement ? MainMapView() : SpyCamMapView();
  // Must be read before the corner moves, or the old outline would not be redrawn and would stay
  // on the map.
  const platform::Rect before = BandRect(input);
  // The mouse is held inside the element in screen coordinates first, then made relative to it, as
  // ScreenToMapPoint expects.
  const MapPoint corner =
      ScreenToMapPoint(view, std::clamp(input.mouseX, area->left, area->right) - area->left,
                       std::clamp(input.mouseY, area->top, area->bottom) - area->top);
  input.bandRight = corner.x;
  input.bandBottom = corner.y;
  const platform::Rect after = BandRect(input);
  const platform::Rect both{
      std::min(before.left, after.left) - 1, std::min(before.top, after.top) - 1,
      std::max(before.right, after.right) + 1, std::max(before.bottom, after.bottom) + 1};
  InvalidateMapRect(both, 0);
  input.bandNeedsRedraw = false;
}

void DrawBand(const WindowRect& target) {
  if (target.pixels == nullptr) {
    return;
  }
  const MapView& view = CurrentMapView();
  const platform::Rect band = BandRect(GameMapInput());
  const world::ProjectedPoint topLeft = world::ProjectPoint(band.left, band.top, 0);
  const world::ProjectedPoint bottomRight = world::ProjectPoint(band.right, band.bottom, 0);
  // Narrowing a far-off 64-bit coordinate directly could wrap it into the view; held to 2^28
  // either way it stays outside, and the line cut deals with it.
  const auto screen = [](int64_t value) {
    return static_cast<int>(std::clamp<int64_t>(value, -0x10000000, 0x10000000));
  };
  const int left = screen(ViewX(view, topLeft.x));
  const int top = screen(ViewY(view, topLeft.y));
  const int right = screen(ViewX(view, bottomRight.x));
  const int bottom = screen(ViewY(view, bottomRight.y));
  const uint16_t yellow = ScreenColours().yellow;
  DrawClippedLine(target.pixels, target.pitch, view.clip, left, top, right, top, yellow);
  DrawClippedLine(target.pixels, target.pitch, view.clip, left, bottom, right, bottom, yellow);
  DrawClippedLine(target.pixels, target.pitch, view.clip, left, top, left, bottom, yellow);
  DrawClippedLine(target.pixels, target.pitch, view.clip, right, top, right, bottom, yellow);
}

}  // namespace screen
