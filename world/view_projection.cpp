// The map view's perspective.
#include "world/view_projection.h"

#include "world/screen_state.h"

namespace world {
namespace {

// D - h as the view holds it, in 16 bits. A height at the eye (0) would divide by zero: such a
// point is not scaled at all (the map view keeps heights far below the eye).
int16_t EyeGap(const ViewProjection& view, int h) { return static_cast<int16_t>(view.eyeDistance - h); }

// c + (v - c) x D / q, rounding toward zero.
int32_t ScaleAbout(int32_t centre, int32_t value, int32_t eyeDistance, int32_t gap) {
  return centre + static_cast<int32_t>(static_cast<int64_t>(value - centre) * eyeDistance / gap);
}

}  // namespace

ProjectedPoint ProjectPoint(int32_t x, int32_t y, int h) {
  const ViewProjection& view = GameScreenState().projection;
  if (view.flatMode != 0) {
    return {x, y};
  }
  int64_t projectedX = x;
  int64_t rowOffset = (static_cast<int64_t>(y - view.centreY) * view.yScale >> 16) -
                      (static_cast<int64_t>(view.heightLift) * h >> 16);
  const int16_t gap = EyeGap(view, h);
  if (h != 0 && gap != 0) {
    projectedX = view.centreX + static_cast<int64_t>(x - view.centreX) * view.eyeDistance / gap;
    rowOffset = rowOffset * view.eyeDistance / gap;
  }
  return {projectedX, rowOffset + view.centreY};
}

void ProjectToScreen(int16_t& x, int16_t& y, int h) {
  const ProjectedPoint point = ProjectPoint(x, y, h);
  x = static_cast<int16_t>(point.x);
  y = static_cast<int16_t>(point.y);
}

void ProjectRectToScreen(platform::Rect& rect, int h) {
  const ViewProjection& view = GameScreenState().projection;
  if (view.flatMode != 0) {
    return;
  }
  const auto fromCentre = static_cast<int16_t>((rect.top + rect.bottom) / 2 - view.centreY);
  const auto lift = static_cast<int32_t>(fromCentre + (static_cast<int64_t>(view.heightLift) * h >> 16) -
                                         (static_cast<int64_t>(view.yScale) * fromCentre >> 16));
  rect.top -= lift;
  rect.bottom -= lift;
  const int16_t gap = EyeGap(view, h);
  if (h != 0 && gap != 0) {
    rect.left = ScaleAbout(view.centreX, rect.left, view.eyeDistance, gap);
    rect.top = ScaleAbout(view.centreY, rect.top, view.eyeDistance, gap);
    rect.right = ScaleAbout(view.centreX, rect.right, view.eyeDistance, gap);
    rect.bottom = ScaleAbout(view.centreY, rect.bottom, view.eyeDistance, gap);
  }
}

}  // namespace world
