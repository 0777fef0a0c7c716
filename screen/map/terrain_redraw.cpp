// Terrain drawing through the terrain blitter.
#include "screen/map/terrain_redraw.h"

#include <algorithm>
#include <utility>

#include "platform/blit_target.h"
#include "platform/blit_terrain.h"
#include "platform/buffer_draw.h"
#include "screen/color_tables.h"
#include "screen/map/map_invalidation.h"
#include "screen/map/map_view.h"
#include "screen/map/spy_cam_view.h"
#include "screen/map/tile_shading.h"
#include "screen/map/view_geometry.h"
#include "screen/screen_color.h"
#include "screen/screen_layout.h"
#include "world/screen_state.h"
#include "world/world_map.h"

namespace screen {
namespace {

constexpr int kSmallTile = 16;

int FirstSquare(int edge) { return edge < kSquarePixels ? 0 : edge >> 6; }

// Restores the blitters' target when the terrain is drawn.
class TargetScope {
 public:
  TargetScope(uint16_t* pixels, int pitch) : saved_(platform::MapDrawTarget()) {
    platform::MapDrawTarget() = {pixels, static_cast<uint16_t>(pitch)};
  }
  ~TargetScope() { platform::MapDrawTarget() = saved_; }
  TargetScope(const TargetScope&) = delete;
  TargetScope& operator=(const TargetScope&) = delete;

 private:
  platform::DrawTarget saved_;
};

// The squares x0 <= x < x1, y0 <= y < y1 of the view into `pixels`: corners from the vertex table,
// or from the flat mapping in a flat view.
void DrawSquares(const MapView& view, uint16_t* pixels, int pitch, int x0, int y0, int x1, int y1) {
  const world::WorldMap& map = world::worldMap;
  if (pixels == nullptr || x0 >= x1 || y0 >= y1 || view.clip.IsEmpty()) {
    return;
  }
  const TargetScope target(pixels, pitch);
  if (world::GameScreenState().FogOverlayOn != 0) {
    ComputeTileEdges(x0, y0, x1, y1);
  }
  const int small = map.tileSize == kSmallTile ? 1 : 0;
  const size_t maskBytes = static_cast<size_t>(map.tileSize) * map.tileSize;
  platform::TerrainBlitState& blit = platform::GetTerrainBlitState();
  blit.tilePictures = map.tilePictures.data();
  blit.tileCount = map.tileCount;
  blit.tileIndexes = map.tileIndexMap.data();
  blit.squareCount = static_cast<int>(map.tileIndexMap.size());
  blit.maskPictures = map.tileMask.empty() ? nullptr : map.tileMask.data();
  blit.maskCount = maskBytes > 0 ? static_cast<int>(map.tileMask.size() / maskBytes) : 0;
  const platform::QuadClip clip{view.clip.left, view.clip.top, view.clip.right + 1,
                                view.clip.bottom + 1};
  const uint16_t* full = GetShadedColorTables().full[0].data();
  const bool grid = world::GameScreenState().GridOverlayOn != 0;
  // Corners from the vertex table, which RedrawMapRect keeps for the whole map.
  const MapViewGeometry& geometry = GetMapViewGeometry();
  const size_t stride = static_cast<size_t>(map.mapWidth) + 1;
  if (!view.flat &&
      (geometry.verticesWidth != map.mapWidth + 1 ||
       geometry.vertices.size() < stride * (static_cast<size_t>(map.mapHeight) + 1))) {
    return;
  }
  for (int y = y0; y < y1; ++y) {
    const TileShade* shades = TileShadeRow(y);
    const ViewPoint* top =
        view.flat ? nullptr : geometry.vertices.data() + static_cast<size_t>(y) * stride;
    const ViewPoint* bottom = top != nullptr ? top + stride : nullptr;
    for (int x = x0; x < x1; ++x) {
      platform::QuadCorner corners[4];
      if (view.flat) {
        const auto at = [&view](int column, int row) {
          return platform::QuadCorner{static_cast<int32_t>(ViewX(view, column * kSquarePixels)),
                                      static_cast<int32_t>(ViewY(view, row * kSquarePixels))};
        };
        corners[0] = at(x, y);
        corners[1] = at(x + 1, y);
        corners[2] = at(x + 1, y + 1);
        corners[3] = at(x, y + 1);
      } else {
        corners[0] = {top[x].x, top[x].y};
        corners[1] = {top[x + 1].x, top[x + 1].y};
        corners[2] = {bottom[x + 1].x, bottom[x + 1].y};
        corners[3] = {bottom[x].x, bottom[x].y};
      }
      const TileShade* shade = shades != nullptr ? shades + x : nullptr;
      blit.currentSquare = world::SquareIndex(x, y);
      blit.colorTableA = shade != nullptr && shade->shade != nullptr ? shade->shade : full;
      blit.colorTableB = shade != nullptr && shade->blend != nullptr ? shade->blend : full;
      // A pattern the map's mask set lacks is left out rather than the square.
      const int edge = shade != nullptr ? shade->edge : kEdgeNone;
      blit.currentMask = edge > kEdgeNone && edge < blit.maskCount ? edge : kEdgeNone;
      if (platform::BlitTerrainQuad(corners, clip, small) == 0 || !grid) {
        continue;
      }
      const uint16_t colour = GridColour(map.surfaceMap[static_cast<size_t>(blit.currentSquare)]);
      const auto line = [&](const platform::QuadCorner& a, const platform::QuadCorner& b, int dx,
                            int dy) {
        DrawClippedLine(pixels, pitch, view.clip, a.x + dx, a.y + dy, b.x + dx, b.y + dy, colour);
      };
      line(corners[0], corners[1], 0, 0);
      line(corners[0], corners[3], 0, 0);
      // Corners are one past the square; at the map's edge that would lie off the map.
      if (x == x1 - 1) {
        line(corners[1], corners[2], x == map.mapWidth - 1 ? -1 : 0, 0);
      }
      if (y == y1 - 1) {
        line(corners[3], corners[2], 0, y == map.mapHeight - 1 ? -1 : 0);
      }
    }
  }
}

// Cuts the line between (a, aOther) and (b, bOther) to low..high along the first coordinate: the
// ends are ordered along it, and the parts beyond the range cut off by moving the other
// coordinate along the line. False when nothing lies in the range.
bool CutAlong(int64_t& a, int64_t& aOther, int64_t& b, int64_t& bOther, int64_t low, int64_t high) {
  if (a > b) {
    std::swap(a, b);
    std::swap(aOther, bOther);
  }
  if (b < low || a > high) {
    return false;
  }
  if (a < low) {
    aOther += (bOther - aOther) * (low - a) / (b - a);
    a = low;
  }
  if (b > high) {
    bOther = aOther + (bOther - aOther) * (high - a) / (b - a);
    b = high;
  }
  return true;
}

}  // namespace

void DrawTerrainRect(int left, int top, int right, int bottom) {
  const world::WorldMap& map = world::worldMap;
  const int x0 = FirstSquare(left);
  const int y0 = FirstSquare(top);
  const int x1 = std::min((right + kSquarePixels) >> 6, static_cast<int>(map.mapWidth));
  const int y1 = std::min((bottom + kSquarePixels) >> 6, static_cast<int>(map.mapHeight));
  const MapView& view = CurrentMapView();
  if (IsDrawingSpyCamView()) {
    const WindowRect* pane = GetLayoutRect(kMapViewElement);
    if (pane != nullptr) {
      DrawSquares(view, pane->pixels, pane->pitch, x0, y0, x1, y1);
    }
    return;
  }
  std::vector<uint16_t>& buffer = GetMapViewGeometry().terrainBuffer;
  if (buffer.size() == static_cast<size_t>(view.width) * view.height) {
    DrawSquares(view, buffer.data(), view.width, x0, y0, x1, y1);
  }
}

void RedrawMapView() {
  {
    // The main view's terrain, whichever view is being drawn.
    const ScopedMapView main(MainMapView());
    const MapView& view = MainMapView();
    const platform::Rect& world = view.worldRect;
    std::vector<uint16_t>& buffer = GetMapViewGeometry().terrainBuffer;
    const world::WorldMap& map = world::worldMap;
    if (!world.IsEmpty() && buffer.size() == static_cast<size_t>(view.width) * view.height) {
      DrawSquares(view, buffer.data(), view.width, FirstSquare(world.left), FirstSquare(world.top),
                  std::min((world.right + kSquarePixels) >> 6, static_cast<int>(map.mapWidth)),
                  std::min((world.bottom + kSquarePixels) >> 6, static_cast<int>(map.mapHeight)));
    }
  }
  InvalidateMapView();
}

uint16_t GridColour(uint8_t surface) {
  const FixedColours& colours = ScreenColours();
  switch (surface) {
    case world::kSurfaceWater:
      return colours.deepBlue;
    case world::kSurfaceCoast:
      return colours.sky;
    case world::kSurfaceAirOnly:
      return colours.rust;
    case world::kSurfaceRough:
      return colours.mustard;
    case world::kSurfaceWalkersOnly:
      return colours.ochre;
    default:
      return colours.moss;
  }
}

bool ClipLine(const platform::Rect& clip, int* x1, int* y1, int* x2, int* y2) {
  int64_t ax = *x1;
  int64_t ay = *y1;
  int64_t bx = *x2;
  int64_t by = *y2;
  // Across, then down; the second cut moves the ends only along the clip's height, so they stay
  // inside its width.
  if (!CutAlong(ax, ay, bx, by, clip.left, clip.right) ||
      !CutAlong(ay, ax, by, bx, clip.top, clip.bottom) || ax < clip.left || ax > clip.right ||
      bx < clip.left || bx > clip.right) {
    return false;
  }
  *x1 = static_cast<int>(ax);
  *y1 = static_cast<int>(ay);
  *x2 = static_cast<int>(bx);
  *y2 = static_cast<int>(by);
  return true;
}

void DrawClippedLine(uint16_t* pixels, int pitch, const platform::Rect& clip, int x1, int y1,
                     int x2, int y2, uint16_t colour) {
  if (ClipLine(clip, &x1, &y1, &x2, &y2)) {
    platform::BufferDrawLine(pixels, pitch, x1, y1, x2, y2, colour);
  }
}

}  // namespace screen
