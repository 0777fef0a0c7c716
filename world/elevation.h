// The terrain height under any world pixel, from the heights of the map's square corners.
#pragma once

#include <cstdint>

namespace world {

// The height at world pixel (px, py): the corner height when the square's four corners agree,
// else the mean of the two bilinear interpolation orders. 0 off the map.
int16_t GetElevation(int px, int py);

}  // namespace world
