// Terrain height by bilinear interpolation inside a square.
#include "world/elevation.h"

#include "world/world_map.h"

namespace world {

// Splits a world pixel into its square and the offset within it, then blends the heights of that
// square's four corners.
int16_t GetElevation(int px, int py) {
  const int x = px >> 6;
  const int y = py >> 6;
  const WorldMap& map = worldMap;
  // Corners outnumber squares by one in each direction: 112 squares need 113 corners a row.
  const int stride = map.mapWidth + 1;
  if (px < 0 || py < 0 || x >= map.mapWidth || y >= map.mapHeight ||
      map.cornerHeights.size() < static_cast<size_t>(stride) * (map.mapHeight + 1)) {
    return 0;
  }
  const int h00 = map.cornerHeights[y * stride + x];
  const int h10 = map.cornerHeights[y * stride + x + 1];
  const int h01 = map.cornerHeights[(y + 1) * stride + x];
  const int h11 = map.cornerHeights[(y + 1) * stride + x + 1];
  // Pixel 130 lies in square 2 at offset 2.
  return InterpolateCorners(h00, h10, h01, h11, px & 63, py & 63);
}

}  // namespace world
