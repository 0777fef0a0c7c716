// The terrain height under any world pixel, from the heights of the map's square corners.
#pragma once

#include <cstdint>

namespace world {

// The height at world pixel (px, py): the corner height when the square's four corners agree,
// else the mean of the two bilinear interpolation orders. 0 off the map.
int16_t GetElevation(int px, int py);

// The same inside one square from its corners (top left, top right, bottom left, bottom right)
// at the pixel (fx, fy) of the square, 0 to 63 each. Shifts right by 6 round down, negative
// differences included; four equal corners give their height.
inline int16_t InterpolateCorners(int h00, int h10, int h01, int h11, int fx, int fy) {
  const int top = h00 + ((h10 - h00) * fx >> 6);
  const int bottom = h01 + ((h11 - h01) * fx >> 6);
  const int left = h00 + ((h01 - h00) * fy >> 6);
  const int right = h10 + ((h11 - h10) * fy >> 6);
  const int a = top + ((bottom - top) * fy >> 6);
  const int b = left + ((right - left) * fx >> 6);
  return static_cast<int16_t>((a + b) >> 1);
}

}  // namespace world
