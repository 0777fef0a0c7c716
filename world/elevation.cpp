// Terrain height by bilinear interpolation inside a square.
#include "world/elevation.h"

#include "world/world_map.h"

namespace world {

int16_t GetElevation(int px, int py) {
  const int x = px >> 6;
  const int y = py >> 6;
  const WorldMap& map = worldMap;
  const int stride = map.mapWidth + 1;
  if (px < 0 || py < 0 || x >= map.mapWidth || y >= map.mapHeight ||
      map.cornerHeights.size() < static_cast<size_t>(stride) * (map.mapHeight + 1)) {
    return 0;
  }
  const int h00 = map.cornerHeights[y * stride + x];
  const int h10 = map.cornerHeights[y * stride + x + 1];
  const int h01 = map.cornerHeights[(y + 1) * stride + x];
  const int h11 = map.cornerHeights[(y + 1) * stride + x + 1];
  if (h00 == h10 && h00 == h01 && h00 == h11) {
    return static_cast<int16_t>(h00);
  }
  // Shifts right by 6 round down, negative differences included.
  const int fx = px & 63;
  const int fy = py & 63;
  const int top = h00 + ((h10 - h00) * fx >> 6);
  const int bottom = h01 + ((h11 - h01) * fx >> 6);
  const int left = h00 + ((h01 - h00) * fy >> 6);
  const int right = h10 + ((h11 - h10) * fy >> 6);
  const int a = top + ((bottom - top) * fy >> 6);
  const int b = left + ((right - left) * fx >> 6);
  return static_cast<int16_t>((a + b) >> 1);
}

}  // namespace world
