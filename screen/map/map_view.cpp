// The map views' records and the hand-over of the current one to the world model.
#include "screen/map/map_view.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/blit_target.h"
#include "screen/screen_layout.h"
#include "world/screen_state.h"

namespace screen {
namespace {

// Keeps the two view records and a pointer to the one being drawn, and copies the current record's
// projection and placement into world::GameScreenState(). A changed record reaches the world model
// only through PublishCurrentMapView, which MakeMapViewCurrent calls after moving the pointer.
// SetMapViewScale recomputes the derived fields but does not publish them, so a caller changing
// the current view has to publish afterwards.
MapView*& CurrentView() {
  static MapView* view = &MainMapView();
  return view;
}

// Rounds to the nearest 16.16 value: 45 degrees gives 46341 for both cosine and sine.
int32_t FixedTrig(double (*function)(double), int degrees) {
  return static_cast<int32_t>(std::lround(function(degrees * std::numbers::pi / 180.0) * kOne));
}

// At square size 32 perPixel is 0x20000, so 64 world pixels from the origin become 32 screen
// pixels. The division truncates towards zero, so points one world pixel either side of the origin
// both land on the offset.
int64_t ToView(int64_t world, int32_t origin, int32_t perPixel, int32_t offset) {
  return perPixel > 0 ? ((world - origin) << 16) / perPixel + offset : offset;
}

}  // namespace

MapView& MainMapView() {
  static MapView view;
  return view;
}

MapView& SpyCamMapView() {
  static MapView view = [] {
    MapView spyCam;
    spyCam.flat = true;
    return spyCam;
  }();
  return view;
}

MapView& CurrentMapView() { return *CurrentView(); }

void MakeMapViewCurrent(MapView& view) {
  CurrentView() = &view;
  PublishCurrentMapView();
}

// previous_ is bound to the record itself before the body moves the pointer, so nested scopes
// unwind to the right view.
ScopedMapView::ScopedMapView(MapView& view) : previous_(CurrentMapView()) {
  MakeMapViewCurrent(view);
}

ScopedMapView::~ScopedMapView() { MakeMapViewCurrent(previous_); }

void PublishCurrentMapView() {
  const MapView& view = CurrentMapView();
  world::ScreenState& state = world::GameScreenState();
  state.projection.centreX = view.originX;
  state.projection.centreY = view.originY;
  state.projection.yScale = view.cosine;
  state.projection.heightLift = view.sine;
  state.projection.eyeDistance = view.viewerDistance;
  state.projection.flatMode = view.flat ? 1 : 0;
  state.placement.zoom = view.squareSize;
  state.placement.originX = view.originX;
  state.placement.originY = view.originY;
  state.placement.scale = view.worldPerPixel;
  state.placement.screenX = view.offsetX;
  state.placement.screenY = view.offsetY;
  state.placement.groundCoverFactor = view.groundCoverFactor;
  const WindowRect* entry = GetLayoutRect(kMapViewElement);
  // Replaced at every publish, so that the pixels of an earlier layout entry do not stay in use.
  platform::MapDrawTarget() =
      entry != nullptr ? platform::DrawTarget{entry->pixels, static_cast<uint16_t>(entry->pitch)}
                       : platform::DrawTarget{};
}

void SetMapViewScale(MapView& view, int squareSize, int tilt) {
  view.squareSize = std::clamp(squareSize, kSmallestSquare, kLargestSquare);
  view.tilt = static_cast<int16_t>(std::clamp(tilt, 0, kLargestTilt));
  view.worldPerPixel = kSquarePixels * kOne / view.squareSize;
  view.cosine = FixedTrig(std::cos, view.tilt);
  view.sine = FixedTrig(std::sin, view.tilt);
  // The tilt is already held to 45, so the cosine is at least 46341 and never a zero divisor. The
  // product needs 64 bits: at square size 32 it is 2 to the 33rd.
  view.verticalWorldPerPixel =
      static_cast<int32_t>(static_cast<int64_t>(view.worldPerPixel) * kOne / view.cosine);
  view.groundCoverFactor = view.cosine;
  view.viewerDistance = static_cast<int16_t>(1000 * kSquarePixels / view.squareSize);
}

int64_t ViewX(const MapView& view, int64_t worldX) {
  return ToView(worldX, view.originX, view.worldPerPixel, view.offsetX);
}

int64_t ViewY(const MapView& view, int64_t worldY) {
  return ToView(worldY, view.originY, view.worldPerPixel, view.offsetY);
}

}  // namespace screen
