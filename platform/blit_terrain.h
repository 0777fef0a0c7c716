// The terrain blitter: maps one map square's 8-bit texture onto the four projected corners of the
// square in the drawing target, through 16-bit colour tables.
#pragma once

#include <cstdint>

namespace platform {

// Inputs besides the arguments, filled by the map renderer before each call. Textures are T x T
// bytes, T = 32 (16 when the small flag is given), one after another. The counts bound the
// numbers that come from map data: a square whose tile or mask number is out of range is not
// drawn.
struct TerrainBlitState {
  const uint8_t* tilePictures = nullptr;
  int tileCount = 0;
  const uint16_t* tileIndexes = nullptr;  // tile number of each map square
  int squareCount = 0;
  int currentSquare = 0;  // row x map width + column
  // Mask textures pick colour table A (texel 0) or B (any other texel) per texel. Mask number n is
  // the n-th texture of maskPictures; 0 means no mask.
  const uint8_t* maskPictures = nullptr;
  int maskCount = 0;
  int currentMask = 0;
  const uint16_t* colorTableA = nullptr;  // 256 pixels each
  const uint16_t* colorTableB = nullptr;
};

TerrainBlitState& GetTerrainBlitState();

struct QuadCorner {
  int32_t x;
  int32_t y;
};

// Right and bottom are exclusive.
struct QuadClip {
  int32_t left;
  int32_t top;
  int32_t right;
  int32_t bottom;
};

// Corners in the order top-left, top-right, bottom-right, bottom-left of the square as it lies on
// the screen; they take the texture's corners (0, 0), (T-1, 0), (T-1, T-1), (0, T-1). Answers 1
// when any pixel was drawn, else 0. The mapping is affine, without perspective correction.
int BlitTerrainQuad(const QuadCorner corners[4], const QuadClip& clip, int small);

}  // namespace platform
