// The main map view's geometry: its place on the screen and its terrain buffer, the limits of its
// centre, the area it shows after a scroll or zoom, the table of projected map vertices, and the
// square under a screen point.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "platform/rect_list.h"

namespace screen {

// A projected map vertex in the main view's screen pixels, relative to layout entry 94.
struct ViewPoint {
  int32_t x = 0;
  int32_t y = 0;
};

struct MapViewGeometry {
  // The game screen frame's distances from the map view's centre to the edges of the message area
  // (left, top, right, bottom): the centre is held so that this area stays on the map.
  int32_t messageLeft = 0;
  int32_t messageTop = 0;
  int32_t messageRight = 0;
  int32_t messageBottom = 0;
  // The limits of the view centre at the current zoom, world pixels.
  int32_t minCentreX = 0;
  int32_t minCentreY = 0;
  int32_t maxCentreX = 0;
  int32_t maxCentreY = 0;
  // The world edges (left, top, right, bottom) of the last view, to notice when the view reaches
  // further past the map than before.
  std::array<int32_t, 4> lastEdges = {};
  // The pre-rendered terrain of the main view: width x height pixels, pitch the view's width.
  std::vector<uint16_t> terrainBuffer;
  bool backdropDrawn = false;  // the backdrop went into the terrain buffer since the last flush
  // Per map vertex ((map width + 1) x (map height + 1), row by row) its screen point; only those
  // of the area projected last are current.
  std::vector<ViewPoint> vertices;
  int verticesWidth = 0;  // map width + 1 when the table was made
};

MapViewGeometry& GetMapViewGeometry();

// The last world pixel of the map in x and in y.
int32_t LastWorldX();
int32_t LastWorldY();

// Places the main view on the screen: layout entry 94 takes the rectangle (screen pixels, edges
// included) with its pixels at (left, top) of its window; the view takes its size, a clip of the
// whole view and its origin in the middle; the terrain buffer is made anew. A rectangle without
// area changes nothing.
void SetMapRect(const platform::Rect& rect);
// The limits of the view centre for the current zoom; draws the zoom marker when the slider pane
// exists.
void UpdateZoomIndicator();
// The centre a view centred on the world pixel takes: the pixel held within the limits.
ViewPoint HoldViewCentre(int x, int y);
// Centres the main view on the world pixel (held within the limits), works out what it shows
// and redraws its terrain; where the view reaches further past the map than before, the
// backdrop is drawn first.
void SetViewCentre(int x, int y);
// The square column or row where the visible vertices begin on one side of the squares `squares`
// (edges included): side 0 the first column with a visible vertex, less one (0 stays 0), side 1
// the same for rows, side 2 the last column with one, side 3 the last row; without any, past the
// last column or row (sides 0, 1) or the first (sides 2, 3).
int FindVisibleMapEdge(const platform::Rect& squares, int side);
// Projects the map vertices under a world rectangle (edges included) into the vertex table; with
// `redraw` also redraws the whole view's terrain and marks both views dirty.
void RedrawMapRect(const platform::Rect& rect, bool redraw);
// The projected screen point of a vertex; a point far off the view for one outside the table.
ViewPoint VertexPoint(int column, int row);

// The square under a screen point (relative to layout entry 94 for the main view, or to 7 for the
// SpyCam pane): in the flat SpyCam view straight from the zoom, in the main view the first
// square whose projected corners enclose the point, searching the visible rows from the bottom.
// False when no square is there.
bool ScreenPointToSquare(int pointX, int pointY, int element, int* squareX, int* squareY);

// Decodes the backdrop picture into the terrain buffer at its top left, the view's size.
void DrawMapBackdrop();

}  // namespace screen
