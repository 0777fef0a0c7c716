// The per-square shading of the map terrain under the Fog and Range overlays: which of the six
// shaded colour tables a square is drawn through, which table its edge pattern blends in, and
// which pattern. Full brightness where the viewing team sees the square now, 65 % where it
// surveyed it before, 45 % elsewhere; the red-only tables within the shown weapon ranges. The
// terrain drawing reads the records; it never computes a brightness per pixel.
#pragma once

#include <cstdint>

namespace screen {

// Edge patterns: mask textures of the map's tile mask set. Texel 0 shows the square's own table,
// texel 1 the blend table.
constexpr int32_t kEdgeNone = 0;
constexpr int32_t kEdgeWaypoint = 16;  // the square carries a waypoint mark
constexpr int32_t kEdgePatterns = 17;  // 0 to 16

// The waypoint mark in the map's per-square mark bytes.
constexpr uint8_t kWaypointMark = 0x01;

struct TileShade {
  const uint16_t* shade = nullptr;  // 256 screen pixels: one of the six shaded tables
  const uint16_t* blend = nullptr;  // the table the edge pattern blends with
  int32_t edge = kEdgeNone;         // 0 to 16; -1 while being computed
};

// The square's record; null off the map or before the records were made.
const TileShade* GetTileShade(int x, int y);
// The records of row y, one per column; null as above.
const TileShade* TileShadeRow(int y);

// After a map is loaded: a record per square (full, blend 45 %, edge 0) and an empty range map;
// range shading off. Never reuses records sized for another map.
void AllocTileShading();
// When the game ends or another map is loaded: both go, range shading off.
void FreeTileShading();
// At game start and after the Fog toggle changed: with Fog on, the range map (when Range is on
// too) and every square's shade; with Fog off every square full. Then all edges, and the map
// view redrawn.
void RebuildTileShading();
// After the Range toggle changed, only while Fog is on: the range map made or cleared, every
// shade and edge recomputed, the view redrawn.
void SetRangeShading(bool on);
// After the selection, a group or the units changed: while range shading is on, the range map,
// every shade and edge recomputed and the view redrawn.
void RefreshRangeShading();
bool IsRangeShadingOn();

// The square's shade from the viewing team's scan map and survey bits and the range map.
void ComputeTileShade(int x, int y);
// The edge pattern and blend table of each square x0 <= x < x1, y0 <= y < y1, from the shades
// around it and its waypoint mark.
void ComputeTileEdges(int x0, int y0, int x1, int y1);

}  // namespace screen
