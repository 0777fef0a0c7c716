// Writes frame sets: run-length pictures of units, effects and shadows, in the layout the sprite
// blitters read (platform/rle_frame_set.h).
#pragma once

#include <cstdint>
#include <vector>

namespace tools {

// One frame as a plain picture, row by row. Pixel 0 is transparent; in a shadow set every other
// value is shadow.
struct RleFramePicture {
  int16_t width = 0;
  int16_t height = 0;
  int16_t hotX = 0;
  int16_t hotY = 0;
  std::vector<uint8_t> pixels;
};

// The frame set resource of the given kind (platform::kRleKindUnit, kRleKindEffect or
// kRleKindShadow).
std::vector<uint8_t> WriteRleFrameSet(const std::vector<RleFramePicture>& frames, int kind);

}  // namespace tools
