// Projection of world points, lifted by a height, onto the tilted map view. The map view owns the
// parameters (GameScreenState().projection) and sets them as it scrolls and zooms.
#pragma once

#include <cstdint>

#include "platform/rect_list.h"

namespace world {

struct ViewProjection {
  int16_t centreX = 0;  // the view centre, world pixels
  int16_t centreY = 0;
  int32_t yScale = 0x10000;  // 16.16: the cosine of the view's tilt
  int32_t heightLift = 0;    // 16.16: the sine of the view's tilt
  // The eye's distance: 1000 x 64 / the view's square size in screen pixels.
  int16_t eyeDistance = 1000;
  uint8_t flatMode = 0;  // non-zero while a view without perspective is in use
};

// Where the map view puts projected world pixels on the screen, and how large: what unit frames
// are placed and scaled with.
struct MapViewPlacement {
  // The view's zoom z: the screen pixels of a square. 2 z / s is the size class of a frame drawn
  // at scale s; frames too small for their class are not drawn.
  int32_t zoom = 32;
  int32_t originX = 0;  // the world pixel shown at the screen origin
  int32_t originY = 0;
  int32_t scale = 0x20000;  // 16.16 world pixels per screen pixel
  int32_t screenX = 0;      // the screen pixel of the world origin
  int32_t screenY = 0;
  int32_t groundCoverFactor = 0x10000;  // 16.16 vertical squeeze of ground cover
};

// Projects the world point (x, y), lifted by height h, onto the view: points of height 0 stay,
// higher points move away from the view centre by D / (D - h).
void ProjectToScreen(int16_t& x, int16_t& y, int h);
// The same without holding the result to 16 bits, for the map view's vertices.
struct ProjectedPoint {
  int64_t x;
  int64_t y;
};
ProjectedPoint ProjectPoint(int32_t x, int32_t y, int h);
// The same for a rectangle: it moves with its centre and each edge is scaled about the view
// centre.
void ProjectRectToScreen(platform::Rect& rect, int h);

}  // namespace world
