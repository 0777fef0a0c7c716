// Colour tables of resource files: 256 red, green, blue bytes turned into 16-bit screen pixels.
#pragma once

#include <array>
#include <cstdint>

namespace core {

constexpr int kColorTableBytes = 768;

using ColorTable = std::array<uint16_t, 256>;

// The screen's channel masks (each a run of set bits).
struct PixelMasks {
  uint16_t red;
  uint16_t green;
  uint16_t blue;
};

// One colour: each channel byte keeps its top bits, shifted to the channel's place.
uint16_t ConvertColor(uint8_t red, uint8_t green, uint8_t blue, PixelMasks masks);

// Each entry as ConvertColor makes it, but only entry 0 may come out as 0; any other colour that
// would be 0 becomes 1, because 0 is the transparent pixel.
void ConvertColorTable(const uint8_t* rgb, PixelMasks masks, ColorTable* out);

}  // namespace core
