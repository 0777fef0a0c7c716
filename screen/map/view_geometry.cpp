// The main map view's geometry.
#include "screen/map/view_geometry.h"

#include <algorithm>
#include <cstddef>
#include <memory>
#include <optional>
#include <string>

#include "core/resources.h"
#include "platform/screen.h"
#include "platform/window_manager.h"
#include "screen/frame/game_screen.h"
#include "screen/map/map_invalidation.h"
#include "screen/map/map_view.h"
#include "screen/map/spy_cam_view.h"
#include "screen/map/terrain_redraw.h"
#include "screen/map/view_sliders.h"
#include "screen/map/water_swell.h"
#include "screen/rle_image.h"
#include "screen/screen_layout.h"
#include "world/view_projection.h"
#include "world/world_map.h"

namespace screen {
namespace {

constexpr int kSpyCamPane = 7;          // layout rect of the unit-picture pane
// World pixels projected around the view on each side, so that small scrolls find their vertices
// ready.
constexpr int kProjectionMargin = 640;
// The estimated column and five on each side of it.
constexpr int kSearchColumns = 11;  // squares tried per row under a screen point
// Answered for a vertex outside the table: far off any view.
constexpr ViewPoint kNoPoint{INT32_MIN / 2, INT32_MIN / 2};

// Negative edges give square 0 instead of -1, so the result can start a loop over the map.
int FirstSquare(int32_t edge) { return edge < kSquarePixels ? 0 : edge >> 6; }

// Centre limits that cross (a map smaller than the message area) leave the centre between them.
int HoldWithin(int value, int low, int high) {
  // Tested first because std::clamp is undefined when its limits cross. With limits 300 and 100
  // the answer is 200, whatever the value.
  if (low > high) {
    return (low + high) / 2;
  }
  return std::clamp(value, low, high);
}

// Measured against the whole view, not its clip, which SetViewCentre may have cut at the map's
// edge.
bool VertexVisible(const MapView& view, const ViewPoint& p) {
  return p.x >= 0 && p.y >= 0 && p.x < view.width && p.y < view.height;
}

// Even-odd crossing test over the quadrilateral's edges; a point on an edge is inside.
bool PointInQuad(int64_t px, int64_t py, const ViewPoint (&quad)[4]) {
  bool inside = false;
  for (int i = 0; i < 4; ++i) {
    const ViewPoint& a = quad[i];
    const ViewPoint& b = quad[(i + 1) % 4];
    // Zero when the point lies on the edge's line. Otherwise its sign tells the side, which avoids
    // a division to find where the edge crosses the row.
    const int64_t cross = (static_cast<int64_t>(b.x) - a.x) * (py - a.y) -
                          (static_cast<int64_t>(b.y) - a.y) * (px - a.x);
    if (cross == 0 && px >= std::min(a.x, b.x) && px <= std::max(a.x, b.x) &&
        py >= std::min(a.y, b.y) && py <= std::max(a.y, b.y)) {
      return true;
    }
    // One end counts strictly below the row and the other not, so a corner shared by two edges is
    // not counted twice and horizontal edges drop out. It also means dy is never 0 here.
    if ((a.y > py) != (b.y > py)) {
      // The edge crosses the point's row: count it when the crossing lies right of the point.
      const int64_t dy = static_cast<int64_t>(b.y) - a.y;
      // The sign flips with the edge's direction. For the edge (10,0) to (10,10) and the point
      // (4,5), cross is 60 and dy is 10, so the crossing lies to the right and counts.
      const bool right = dy > 0 ? cross > 0 : cross < 0;
      if (right) {
        inside = !inside;
      }
    }
  }
  return inside;
}

}  // namespace

MapViewGeometry& GetMapViewGeometry() {
  static MapViewGeometry geometry;
  return geometry;
}

// The last pixel that belongs to the map, not one past it: 100 squares of 64 give 6399.
int32_t LastWorldX() { return world::worldMap.mapWidth * kSquarePixels - 1; }
int32_t LastWorldY() { return world::worldMap.mapHeight * kSquarePixels - 1; }

// Sets the view's size, clip, centre offset and terrain buffer from the layout. It neither
// recomputes the centre limits nor redraws, and an empty rectangle leaves everything as it was.
void SetMapRect(const platform::Rect& rect) {
  if (rect.IsEmpty()) {
    return;
  }
  WindowRect* entry = GetLayoutRect(kMapViewElement);
  if (entry != nullptr) {
    entry->left = rect.left;
    entry->top = rect.top;
    entry->right = rect.right;
    entry->bottom = rect.bottom;
    uint16_t* buffer = platform::WindowGetBuffer(entry->window);
    // The element's pixels point at its own top-left corner inside the window's buffer, so they
    // have to be derived again whenever the rectangle moves.
    entry->pixels = buffer != nullptr
                        ? buffer + static_cast<ptrdiff_t>(rect.top) * entry->pitch + rect.left
                        : nullptr;
  }
  MapView& view = MainMapView();
  view.width = static_cast<int16_t>(rect.Width());
  view.height = static_cast<int16_t>(rect.Height());
  view.clip = {0, 0, view.width - 1, view.height - 1};
  view.offsetX = static_cast<int16_t>(view.width / 2);
  view.offsetY = static_cast<int16_t>(view.height / 2);
  // Sized to exactly one entry per view pixel and cleared. DrawMapBackdrop compares this size with
  // the view's before it decodes into the buffer.
  GetMapViewGeometry().terrainBuffer.assign(static_cast<size_t>(view.width) * view.height, 0);
  // Publishing concerns whichever view is current, so it is skipped while another one is.
  if (&CurrentMapView() == &view) {
    PublishCurrentMapView();
  }
}

// Turns the message area's extents from screen into world pixels at the present zoom. The scales
// are 16.16 fixed point: an extent of 200 at 2.0 world pixels each gives a limit of 400. Until
// this runs after a zoom change, HoldViewCentre still answers with the limits of the old zoom.
void UpdateZoomIndicator() {
  const MapView& view = MainMapView();
  MapViewGeometry& g = GetMapViewGeometry();
  g.minCentreX =
      static_cast<int32_t>(static_cast<int64_t>(g.messageLeft) * view.worldPerPixel >> 16);
  g.minCentreY =
      static_cast<int32_t>(static_cast<int64_t>(g.messageTop) * view.verticalWorldPerPixel >> 16);
  // The far limits are measured back from the map's last pixel, so on a small map they can fall
  // below the near ones. HoldWithin deals with that.
  g.maxCentreX =
      LastWorldX() -
      static_cast<int32_t>(static_cast<int64_t>(g.messageRight) * view.worldPerPixel >> 16);
  g.maxCentreY =
      LastWorldY() - static_cast<int32_t>(
                         static_cast<int64_t>(g.messageBottom) * view.verticalWorldPerPixel >> 16);
  DrawZoomMarker(view.squareSize);
}

ViewPoint HoldViewCentre(int x, int y) {
  const MapViewGeometry& g = GetMapViewGeometry();
  return {HoldWithin(x, g.minCentreX, g.maxCentreX), HoldWithin(y, g.minCentreY, g.maxCentreY)};
}

// Moves the main view in fixed steps: hold the centre, cut the clip at the map's edges, project
// the vertices around the view, find the squares that show, then redraw once. Each step reads what
// the one before it stored, so the order has to stay.
void SetViewCentre(int x, int y) {
  MapView& view = MainMapView();
  // The projections below are meant for the main view, whichever view was current at the call.
  const ScopedMapView projectMain(view);
  MapViewGeometry& g = GetMapViewGeometry();
  const ViewPoint held = HoldViewCentre(x, y);
  x = held.x;
  y = held.y;
  view.originX = static_cast<int16_t>(x);
  view.originY = static_cast<int16_t>(y);
  // Starts from the full view each time, otherwise a clip cut at the previous centre would remain
  // after the map's edge left the view.
  view.clip = {0, 0, view.width - 1, view.height - 1};
  PublishCurrentMapView();
  const int32_t lastX = LastWorldX();
  const int32_t lastY = LastWorldY();
  // Left, top, right and bottom of the view in world pixels, as if the ground were flat, and not
  // yet held to the map. With a width of 640, an offset of 320, 2.0 world pixels per pixel and x
  // at 1000, left is 360 and right 1000 + 319 * 2 = 1638.
  std::array<int32_t, 4> edges = {
      x - static_cast<int32_t>(static_cast<int64_t>(view.offsetX) * view.worldPerPixel >> 16),
      y - static_cast<int32_t>(static_cast<int64_t>(view.offsetY) * view.verticalWorldPerPixel >>
                               16),
      x + static_cast<int32_t>(
              static_cast<int64_t>(view.width - view.offsetX - 1) * view.worldPerPixel >> 16),
      y + static_cast<int32_t>(static_cast<int64_t>(view.height - view.offsetY - 1) *
                                   view.verticalWorldPerPixel >>
                               16)};
  // Where the view reaches past the map, the clip stops at the map's edge (at height 0) and the
  // backdrop shows beyond it.
  bool backdrop = false;
  const world::ProjectedPoint topLeft = world::ProjectPoint(0, 0, 0);
  const world::ProjectedPoint bottomRight = world::ProjectPoint(lastX, lastY, 0);
  if (edges[0] < 0) {
    // Held between 0 and the right edge, so the clip cannot invert.
    view.clip.left =
        static_cast<int32_t>(std::clamp<int64_t>(ViewX(view, topLeft.x), 0, view.clip.right));
    // The backdrop is drawn again when the view reaches further past this edge than at the last
    // call; moving back towards the map does not ask for it.
    backdrop |= edges[0] < g.lastEdges[0];
  }
  if (edges[1] < 0) {
    view.clip.top =
        static_cast<int32_t>(std::clamp<int64_t>(ViewY(view, topLeft.y), 0, view.clip.bottom));
    backdrop |= edges[1] < g.lastEdges[1];
  }
  if (edges[2] > lastX) {
    view.clip.right = static_cast<int32_t>(
        std::clamp<int64_t>(ViewX(view, bottomRight.x), view.clip.left, view.width - 1));
    backdrop |= edges[2] > g.lastEdges[2];
  }
  if (edges[3] > lastY) {
    view.clip.bottom = static_cast<int32_t>(
        std::clamp<int64_t>(ViewY(view, bottomRight.y), view.clip.top, view.height - 1));
    backdrop |= edges[3] > g.lastEdges[3];
  }
  // Stored after the four comparisons, which need the edges of the previous call.
  g.lastEdges = edges;
  if (backdrop) {
    DrawMapBackdrop();
  }

  const platform::Rect clamped{std::max(edges[0], 0), std::max(edges[1], 0),
                               std::min(edges[2], lastX), std::min(edges[3], lastY)};
  const platform::Rect widened{std::max(clamped.left - kProjectionMargin, 0),
                               std::max(clamped.top - kProjectionMargin, 0),
                               std::min(clamped.right + kProjectionMargin, lastX),
                               std::min(clamped.bottom + kProjectionMargin, lastY)};
  // Has to come before the edge searches, which read these vertices. No redraw yet, since the
  // visible squares are still those of the old centre.
  RedrawMapRect(widened, false);
  const platform::Rect squares{widened.left >> 6, widened.top >> 6, widened.right >> 6,
                               widened.bottom >> 6};
  // Height shifts vertices on the screen, so ground outside the flat edges can show. The searches
  // can therefore widen the flat rectangle but never narrow it.
  const platform::Rect visible{
      std::min(clamped.left, FindVisibleMapEdge(squares, 0) * kSquarePixels),
      std::min(clamped.top, FindVisibleMapEdge(squares, 1) * kSquarePixels),
      std::min(std::max(clamped.right,
                        FindVisibleMapEdge(squares, 2) * kSquarePixels + kSquarePixels - 1),
               lastX),
      std::min(std::max(clamped.bottom,
                        FindVisibleMapEdge(squares, 3) * kSquarePixels + kSquarePixels - 1),
               lastY)};
  view.worldRect = visible;
  // Whole squares, right and bottom included, as ScreenPointToSquare and IsUnitInView expect them.
  view.left = static_cast<int16_t>(visible.left >> 6);
  view.top = static_cast<int16_t>(visible.top >> 6);
  view.right = static_cast<int16_t>(visible.right >> 6);
  view.bottom = static_cast<int16_t>(visible.bottom >> 6);
  RedrawMapView();
}

// Sides 0 to 3 are left, top, right and bottom; each search starts at its own outer side and stops
// at the first column or row with a visible vertex. It is only as good as the vertex table, so the
// squares must have been projected for the current centre.
int FindVisibleMapEdge(const platform::Rect& squares, int side) {
  const MapView& view = MainMapView();
  const auto anyInColumn = [&](int column) {
    for (int row = squares.top; row <= squares.bottom; ++row) {
      if (VertexVisible(view, VertexPoint(column, row))) {
        return true;
      }
    }
    return false;
  };
  const auto anyInRow = [&](int row) {
    for (int column = squares.left; column <= squares.right; ++column) {
      if (VertexVisible(view, VertexPoint(column, row))) {
        return true;
      }
    }
    return false;
  };
  switch (side) {
    case 0:
      for (int column = squares.left; column <= squares.right; ++column) {
        if (anyInColumn(column)) {
          // A vertex is the left corner of its own square, so the square before it reaches into
          // the view too. The right and bottom searches need no such step, as the square that
          // starts at the vertex is the one wanted.
          return std::max(column - 1, 0);
        }
      }
      // With no visible vertex the answer is one past the last column, which loses against the
      // flat edge in SetViewCentre's minimum.
      return squares.right + 1;
    case 1:
      for (int row = squares.top; row <= squares.bottom; ++row) {
        if (anyInRow(row)) {
          return std::max(row - 1, 0);
        }
      }
      return squares.bottom + 1;
    case 2:
      for (int column = squares.right; column >= squares.left; --column) {
        if (anyInColumn(column)) {
          return column;
        }
      }
      return squares.left;
    default:
      for (int row = squares.bottom; row >= squares.top; --row) {
        if (anyInRow(row)) {
          return row;
        }
      }
      return squares.top;
  }
}

// Projects the corners of the squares in a world rectangle into the vertex table. Vertices outside
// it keep their values from earlier calls, which may belong to another centre or zoom.
void RedrawMapRect(const platform::Rect& rect, bool redraw) {
  MapViewGeometry& g = GetMapViewGeometry();
  // Corners, not squares: a row of 100 squares has 101 of them, and the height and vertex tables
  // are indexed by this width.
  const int columns = world::worldMap.mapWidth + 1;
  const int rows = world::worldMap.mapHeight + 1;
  // Another map size makes a new table with every vertex at 0, 0 until it is projected.
  if (g.verticesWidth != columns || g.vertices.size() != static_cast<size_t>(columns) * rows) {
    g.vertices.assign(static_cast<size_t>(columns) * rows, ViewPoint{});
    g.verticesWidth = columns;
  }
  const MapView& view = MainMapView();
  const ScopedMapView projectMain(MainMapView());
  const int firstColumn = FirstSquare(rect.left);
  const int firstRow = FirstSquare(rect.top);
  // One past the last corner. On a map 100 squares wide a right edge of 6399 gives (6399 + 64) >>
  // 6 = 100, plus 1 is 101, so the map's outermost corner is included.
  const int endColumn = std::min(((rect.right + kSquarePixels) >> 6) + 1, columns);
  const int endRow = std::min(((rect.bottom + kSquarePixels) >> 6) + 1, rows);
  const std::vector<int16_t>& heights = world::worldMap.cornerHeights;
  const WaterSwell& swell = TheWaterSwell();  // the sea as drawn lies on the swell
  for (int row = firstRow; row < endRow; ++row) {
    for (int column = firstColumn; column < endColumn; ++column) {
      const size_t index = static_cast<size_t>(row) * columns + column;
      // A corner without a stored height counts as height 0; the swell's lift is added either way.
      const int h = (index < heights.size() ? heights[index] : 0) + swell.Lift(column, row);
      const world::ProjectedPoint p =
          world::ProjectPoint(column * kSquarePixels, row * kSquarePixels, h);
      // Held to the 32-bit range before the cast, so that a far-off point cannot wrap round into
      // the view.
      g.vertices[index] = {
          static_cast<int32_t>(std::clamp<int64_t>(ViewX(view, p.x), INT32_MIN, INT32_MAX)),
          static_cast<int32_t>(std::clamp<int64_t>(ViewY(view, p.y), INT32_MIN, INT32_MAX))};
    }
  }
  if (redraw) {
    RedrawMapView();
  }
}

// The column is tested on its own because one too large would land in the next row's entries. A
// row too large is caught by the table's size.
ViewPoint VertexPoint(int column, int row) {
  const MapViewGeometry& g = GetMapViewGeometry();
  if (column < 0 || row < 0 || column >= g.verticesWidth) {
    return kNoPoint;
  }
  const size_t index = static_cast<size_t>(row) * g.verticesWidth + column;
  return index < g.vertices.size() ? g.vertices[index] : kNoPoint;
}

// The spy camera's view is flat, so undoing its scale and offset gives the square directly. The
// main view is tilted and has heights, so there the drawn squares are searched for the one that
// contains the point.
bool ScreenPointToSquare(int pointX, int pointY, int element, int* squareX, int* squareY) {
  const bool spyCam = element == kSpyCamPane;
  const MapView& view = spyCam ? SpyCamMapView() : MainMapView();
  // A flat estimate. In the main view only the column is used, as the middle of the search; height
  // and tilt make the row unreliable.
  const int x = static_cast<int>(
      (view.originX + (static_cast<int64_t>(pointX - view.offsetX) * view.worldPerPixel >> 16)) >>
      6);
  const int y = static_cast<int>(
      (view.originY +
       (static_cast<int64_t>(pointY - view.offsetY) * view.verticalWorldPerPixel >> 16)) >>
      6);
  if (spyCam) {
    *squareX = x;
    *squareY = y;
    // Here the outputs are set even for a point off the map, while the main view sets them only
    // when a square is found.
    return world::IsMapSquare(x, y);
  }
  // From the bottom row up, so where a raised square overlaps one behind it, the nearer one is
  // found first.
  for (int row = view.bottom; row >= view.top; --row) {
    const int first = std::max<int>(view.left, x - 5);
    // Counted from the held first column, so the search keeps its width at the left edge: with the
    // view starting at 10 and an estimate of 12 it tries 10 to 20, not 10 to 17.
    const int last = std::min<int>(view.right, first + kSearchColumns - 1);
    for (int column = first; column <= last; ++column) {
      // The corners go round the square in order, since PointInQuad joins each to the next and the
      // last to the first.
      const ViewPoint quad[4] = {VertexPoint(column, row), VertexPoint(column + 1, row),
                                 VertexPoint(column + 1, row + 1), VertexPoint(column, row + 1)};
      if (PointInQuad(pointX, pointY, quad)) {
        *squareX = column;
        *squareY = row;
        return true;
      }
    }
  }
  return false;
}

// Decodes the picture into the terrain buffer, not onto the screen, and covers the whole view
// rather than just the part beyond the map. SetViewCentre therefore calls it before the terrain is
// redrawn.
void DrawMapBackdrop() {
  const MapView& view = MainMapView();
  MapViewGeometry& g = GetMapViewGeometry();
  const std::optional<std::string> picture = core::LoadResourceText(TheGameScreen().backdropPicture());
  // Without the picture, or with a buffer that does not match the view's size, the buffer and the
  // flag stay as they are. The size test keeps the decoder from writing past the buffer's end.
  if (!picture || g.terrainBuffer.size() != static_cast<size_t>(view.width) * view.height) {
    return;
  }
  core::PixelMasks masks;
  platform::ScreenGetPixelMasks(&masks.red, &masks.green, &masks.blue);
  DecodeRleRect(reinterpret_cast<const uint8_t*>(picture->data()), picture->size(), masks,
                g.terrainBuffer.data(), 0, 0, view.width, view.height);
  g.backdropDrawn = true;
}

}  // namespace screen
