// A new map's forests: single trees and winding forest walks on the world's green squares.
#pragma once

#include <cstdint>

#include "core/resource_colors.h"

namespace game {

class ByteMap;

// How green a 16-bit pixel of the given format looks: 2 g - 7 r / 10 - 6 b / 5 - m / 2 + 73 of
// the channels widened to 8 bits (m the largest), at most 100.
int PixelGreenness(uint16_t pixel, core::PixelMasks masks);
// The greenness of the square's pixel on the minimap, in the screen's format.
int GetTileGreenness(int x, int y);

// The forests being laid: the marks and what the world's trees grow on.
struct ForestMarks {
  ByteMap& marks;
  uint16_t surfaceMask;
};

// Marks the square for a tree when it lies on the map, is not marked yet and is of a tree
// surface, and min(density x greenness, 8500) reaches a draw of 100 to 10000.
void MarkTreeSquare(ForestMarks& forest, int x, int y, int density);
// The draw of MarkTreeSquare: min(density x greenness, 8500) against a draw of 100 to 10000.
bool TreeDrawPasses(int density, int greenness);

// Marks the squares of the world's tree surface with single trees and forest walks, then plants a
// neutral tree (type 135) with a random picture on every marked square.
void PlaceForests();

}  // namespace game
