// The two map views, the main view in layout entry 94 and the SpyCam view in the unit-picture pane:
// where each looks (origin, square size, tilt) and where it draws (size, clip, screen offset). The
// view being drawn is the current one; the world model places and projects units through the
// copies of its parameters that MakeMapViewCurrent hands it.
#pragma once

#include <cstdint>

#include "platform/rect_list.h"

namespace screen {

constexpr int kSquarePixels = 64;  // world pixels of a map square's side
constexpr int kSmallestSquare = 4;
constexpr int kLargestSquare = 32;
constexpr int kLargestTilt = 45;
constexpr int32_t kOne = 0x10000;  // 1.0 in 16.16

struct MapView {
  // The part of the map the view shows now, world pixels, edges included; dirty rectangles are
  // clipped to it.
  platform::Rect worldRect{0, 0, -1, -1};
  int32_t squareSize = kLargestSquare;  // screen pixels of a map square, 4 to 32
  // 16.16 world pixels per screen pixel, 0x400000 / squareSize. Maps both axes of the projected
  // map plane to the screen.
  int32_t worldPerPixel = 0x400000 / kLargestSquare;
  // The same down the map itself, which the tilt shortens: worldPerPixel / cosine.
  int32_t verticalWorldPerPixel = 0x400000 / kLargestSquare;
  int16_t originX = 0;  // the world pixel shown at the screen offset: the view's centre
  int16_t originY = 0;
  // The visible squares, edges included: framed on the minimap; the sound manager places unit
  // sounds by their centre.
  int16_t left = 0;
  int16_t top = 0;
  int16_t right = 0;
  int16_t bottom = 0;
  // The drawable screen area, relative to the view's layout entry, edges included.
  platform::Rect clip{0, 0, -1, -1};
  int16_t offsetX = 0;  // the screen position of the origin, relative to the layout entry
  int16_t offsetY = 0;
  int16_t width = 0;  // screen pixels
  int16_t height = 0;
  int32_t groundCoverFactor = kOne;  // 16.16: the tilt's cosine, flattening ground cover
  int16_t tilt = 0;                  // degrees, 0 to 45; the SpyCam view keeps 0
  // The tilt the player set, 0 to 45: `tilt` is this from square size 6 on, half of it at 5 and
  // none at 4.
  int16_t tiltSetting = 0;
  int32_t scrollStep = 0;  // world pixels a scroll step moves the centre
  int32_t cosine = kOne;   // 16.16, of the tilt
  int32_t sine = 0;
  // The eye's distance above the map in world pixels: 1000 x 64 / squareSize.
  int16_t viewerDistance = 1000 * kSquarePixels / kLargestSquare;
  bool flat = false;  // drawn without perspective or heights (the SpyCam view)
};

MapView& MainMapView();
MapView& SpyCamMapView();

// The view being drawn: the main view unless the SpyCam view was entered (BeginSpyCamView).
MapView& CurrentMapView();
// Makes the view the one being drawn and hands its projection and placement to the world model
// (world::GameScreenState()); the drawing target becomes layout entry 94 as it stands.
void MakeMapViewCurrent(MapView& view);
// Hands the current view's parameters to the world model again after they changed.
void PublishCurrentMapView();

// Makes a view current for a while, and the one before current again at the end.
class ScopedMapView {
 public:
  explicit ScopedMapView(MapView& view);
  ~ScopedMapView();
  ScopedMapView(const ScopedMapView&) = delete;
  ScopedMapView& operator=(const ScopedMapView&) = delete;

 private:
  MapView& previous_;
};

// Sets the square size (held to 4..32) and the tilt (held to 0..45) with everything that follows
// from them: both zooms, the tilt's cosine and sine, the ground-cover factor and the viewer
// distance.
void SetMapViewScale(MapView& view, int squareSize, int tilt);

// A world pixel in the view's screen pixels, relative to its layout entry: ((world - origin) << 16)
// / zoom + offset, in 64 bits (the shift overflows 32 bits a long way from the origin). In the
// main view `world` lies in the projected map plane.
int64_t ViewX(const MapView& view, int64_t worldX);
int64_t ViewY(const MapView& view, int64_t worldY);

}  // namespace screen
