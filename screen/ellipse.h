// The one vector primitive of the game's drawing: a one-pixel ellipse outline (the range circles
// of the map overlays), clipped to a rectangle.
#pragma once

#include <cstdint>

namespace screen {

// Draws the outline of the ellipse with centre (cx, cy) and radii rx, ry in `colour`, keeping to
// the inclusive clip rectangle; coordinates are relative to `pixels`. Nothing for a radius below
// 1, an ellipse whose bounding box misses the clip, or one whose inner square (the centre
// +- r / sqrt 2) holds the whole clip, as a range circle around the whole view does.
void DrawEllipseOutline(uint16_t* pixels, int pitch, int clipLeft, int clipTop, int clipRight,
                        int clipBottom, int cx, int cy, int rx, int ry, uint16_t colour);

}  // namespace screen
