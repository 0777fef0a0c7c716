// Drawing the map's terrain into a view: each square's tile through its shading as a projected
// quadrilateral, with the grid's square edges in the colours of their surfaces.
#pragma once

#include <cstdint>

#include "platform/rect_list.h"

namespace screen {

// Draws the squares under a world rectangle (edges included) into the current view: the main
// view's terrain buffer from the projected vertices, or, while the SpyCam view is entered, the
// SpyCam pane from the flat mapping. Squares are brought up to date in their shading first while
// Fog is on. Low detail uses the small tiles the map was loaded with.
void DrawTerrainRect(int left, int top, int right, int bottom);
// The terrain of the main view's whole world rectangle, then both views marked dirty.
void RedrawMapView();

// The grid colour of a surface code.
uint16_t GridColour(uint8_t surface);

// Cuts the line (x1, y1)-(x2, y2) to the clip (edges included) by interpolation, first across
// then down. False when nothing of it lies inside.
bool ClipLine(const platform::Rect& clip, int* x1, int* y1, int* x2, int* y2);
// Draws the part of the line inside the clip into a buffer of `pitch` pixels a row.
void DrawClippedLine(uint16_t* pixels, int pitch, const platform::Rect& clip, int x1, int y1,
                     int x2, int y2, uint16_t colour);

}  // namespace screen
