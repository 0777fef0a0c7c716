// Frame sets: the run-length pictures of units, effects and shadows as they come from resources.
//
// Layout, little-endian, offsets from the start of the resource:
//   0  frame count (16-bit); sprite sets then two unused bytes
//   frame offsets, 32-bit each, from byte 4 (sprite sets) or byte 2 (shadow sets)
//   each frame: width, height, hot-spot x, hot-spot y (16-bit signed), then height 32-bit row
//   offsets
// A sprite row is a sequence of runs: a byte s (transparent pixels to skip), a byte n, then n
// palette indexes. A shadow row has the same (s, n) pairs without pixel bytes: the n pixels are
// shadow. A run whose s byte is 0xFF ends the row; its second byte is not read.
#pragma once

#include <cstddef>
#include <cstdint>

namespace platform {

// Resource kinds of frame sets.
constexpr int kRleKindUnit = 2;
constexpr int kRleKindShadow = 3;
constexpr int kRleKindEffect = 9;

constexpr uint8_t kRleRowEnd = 0xFF;

struct RleFrame {
  int16_t width;
  int16_t height;
  int16_t hotX;
  int16_t hotY;
  const uint8_t* rowOffsets;  // height 32-bit little-endian offsets from the resource start
};

// The number of frames, or -1 when the data is too short to hold the count and offset table.
int RleFrameCount(const uint8_t* data, size_t size, int kind);

// Fills *frame with frame `index`; false when the index or the frame's header and row offset
// table do not lie in the data.
bool RleGetFrame(const uint8_t* data, size_t size, int kind, int index, RleFrame* frame);

// Checks every frame of a set once at load: header and row offsets inside the data, width and
// height not negative, every row's runs inside the frame width and ended by 0xFF inside the data.
// Answers nullptr for a sound set, else what is wrong.
const char* RleCheckFrameSet(const uint8_t* data, size_t size, int kind);

}  // namespace platform
