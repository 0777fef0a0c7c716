// What a map square's surface is, and what it counts as once platforms and bridges stand on it.
#pragma once

#include <cstdint>

namespace world {

// The square's surface code (world_map.h); 0, no surface at all, off the map.
uint8_t GetSquareSurface(int x, int y);
// The surface, except that water or coast under a platform or bridge counts as land. Only a
// platform or bridge that comes in the square's list before the first unit without an id
// counts.
uint8_t GetEffectiveSurface(int x, int y);
// The square is land (exactly); with the building bit in `flags` (a 2 x 2 footprint) the squares
// to its right, below it and below right must be land too.
bool IsLandSite(int x, int y, uint32_t flags);

}  // namespace world
