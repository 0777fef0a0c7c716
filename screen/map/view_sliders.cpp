// The zoom and tilt sliders.
#include "screen/map/view_sliders.h"

#include <algorithm>
#include <array>

#include "platform/window_manager.h"
#include "screen/image_buffer.h"
#include "screen/map/map_view.h"
#include "screen/screen_layout.h"
#include "screen/sprite.h"

namespace screen {
namespace {

constexpr int kZoomTrack = 18;
constexpr int kTiltTrack = 20;
constexpr int kZoomSteps = kLargestSquare - kSmallestSquare;  // 28

// Per layout 0 to 6: "HMNZOOM", "HMNZOOM", "H5ZOOM1", "ALNZOOM", "ALNZOOM", "A5ZOOM1", "SCNZOOM".
constexpr std::array<int, kLayoutCount> kZoomMarkers = {1584, 1584, 1585, 1586, 1586, 1587, 1588};
// "HMNROTAT", "HMNROTAT", "H5ZOOM2", 1591, 1591, "A5ZOOM2", none.
constexpr std::array<int, kLayoutCount> kTiltMarkers = {1589, 1589, 1590, 1591, 1591, 1592, -1};

struct Panes {
  const SliderPane* zoom = nullptr;
  const SliderPane* tilt = nullptr;
};

Panes& GetPanes() {
  static Panes panes;
  return panes;
}

// A track as wide as it is high counts as horizontal; measuring, pointing and drawing all ask
// here, so they agree on the axis.
bool Horizontal(const WindowRect& track) {
  return track.right - track.left >= track.bottom - track.top;
}
int Length(const WindowRect& track) {
  return Horizontal(track) ? track.right - track.left : track.bottom - track.top;
}

// How far along the track the point lies, held inside it.
int Position(int x, int y, const WindowRect& track) {
  // std::clamp needs its low bound no greater than its high one; both callers ensure this by
  // testing the length along the same axis first.
  return Horizontal(track) ? std::clamp(x, track.left, track.right) - track.left
                           : std::clamp(y, track.top, track.bottom) - track.top;
}

int LayoutPicture(const std::array<int, kLayoutCount>& table) {
  const int layout = CurrentLayout();
  return layout >= 0 && layout < kLayoutCount ? table[layout] : -1;
}

void DrawMarker(const SliderPane* pane, int trackElement, int picture, int offset) {
  const WindowRect* track = GetLayoutRect(trackElement);
  if (pane == nullptr || track == nullptr || IsEmptyLayoutRect(*track)) {
    return;
  }
  // Restoring the background first removes the marker from its last position; with no marker
  // picture the pane is still restored and shown.
  if (pane->background != nullptr) {
    pane->background->Draw(pane->area);
  }
  // The layout gives the track in screen pixels, but the pane draws in its own window: a track
  // starting at x 500 in a pane at screenX 480 begins at 20.
  const int left = track->left - pane->screenX;
  const int top = track->top - pane->screenY;
  const int right = track->right - pane->screenX;
  const int bottom = track->bottom - pane->screenY;
  if (picture >= 0) {
    if (Horizontal(*track)) {
      DrawSpriteResource(picture, left + offset, (top + bottom) / 2, true, &pane->area);
    } else {
      DrawSpriteResource(picture, (left + right) / 2, top + offset, true, &pane->area);
    }
  }
  platform::WindowDrawRect(pane->area.window, {left, top, right, bottom});
}

}  // namespace

// Only the pointers are kept, so the panes must stay alive until they are replaced here or set to
// null.
void SetSliderPanes(const SliderPane* zoom, const SliderPane* tilt) { GetPanes() = {zoom, tilt}; }

int ZoomFromSliderPoint(int x, int y, const WindowRect& track) {
  const int length = Length(track);
  // On a track 140 long, a point 35 along gives 35 * 28 / 140 = 7, so size 25. A track without
  // length gives the largest size instead of dividing by zero.
  return length > 0 ? kLargestSquare - Position(x, y, track) * kZoomSteps / length : kLargestSquare;
}

int TiltFromSliderPoint(int x, int y) {
  const WindowRect* track = GetLayoutRect(kTiltTrack);
  if (track == nullptr || IsEmptyLayoutRect(*track)) {
    return kLargestTilt;
  }
  const int length = Length(*track);
  return length > 0 ? kLargestTilt - Position(x, y, *track) * kLargestTilt / length : kLargestTilt;
}

int ZoomMarkerOffset(int squareSize, int length) {
  // The reverse of ZoomFromSliderPoint, but both divisions drop the fraction, so the marker can
  // stand a little before the point: on a length of 100, point 10 gives size 30, whose marker is
  // at 2 * 100 / 28 = 7.
  return (kLargestSquare - squareSize) * length / kZoomSteps;
}
int TiltMarkerOffset(int tilt, int length) { return (kLargestTilt - tilt) * length / kLargestTilt; }

int ZoomMarkerPicture() { return LayoutPicture(kZoomMarkers); }
int TiltMarkerPicture() { return LayoutPicture(kTiltMarkers); }

void DrawZoomMarker(int squareSize) {
  const WindowRect* track = GetLayoutRect(kZoomTrack);
  if (track != nullptr) {
    DrawMarker(GetPanes().zoom, kZoomTrack, ZoomMarkerPicture(),
               ZoomMarkerOffset(squareSize, Length(*track)));
  }
}

void DrawTiltIndicator(int tilt) {
  const WindowRect* track = GetLayoutRect(kTiltTrack);
  // The offset needs the track's length, so null is tested here before DrawMarker makes its own
  // checks.
  if (track != nullptr) {
    DrawMarker(GetPanes().tilt, kTiltTrack, TiltMarkerPicture(),
               TiltMarkerOffset(tilt, Length(*track)));
  }
}

}  // namespace screen
