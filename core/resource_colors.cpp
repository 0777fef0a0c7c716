// Conversion of 8-bit-per-channel colours into the screen's pixel format.
#include "core/resource_colors.h"

#include <algorithm>
#include <bit>

namespace core {
namespace {

// Measures each screen mask as a run of bits and a shift, cuts every colour byte to that many top
// bits and joins the three channels into one 16-bit pixel.
struct Channel {
  int bits;
  int shift;
};

Channel ChannelOf(uint16_t mask) {
  if (mask == 0) {
    return {0, 0};
  }
  const int shift = std::countr_zero(mask);
  // Capped at 8 so that Place never shifts by a negative count. Mask 0xF800 gives shift 11 and 5
  // bits, so a value of 200 becomes 25 << 11, or 0xC800.
  const int bits = std::min(std::countr_one(static_cast<unsigned>(mask >> shift)), 8);
  return {bits, shift};
}

uint16_t Place(uint8_t value, Channel channel) {
  if (channel.bits == 0) {
    return 0;
  }
  return static_cast<uint16_t>((value >> (8 - channel.bits)) << channel.shift);
}

}  // namespace

uint16_t ConvertColor(uint8_t red, uint8_t green, uint8_t blue, PixelMasks masks) {
  return static_cast<uint16_t>(Place(red, ChannelOf(masks.red)) |
                               Place(green, ChannelOf(masks.green)) |
                               Place(blue, ChannelOf(masks.blue)));
}

void ConvertColorTable(const uint8_t* rgb, PixelMasks masks, ColorTable* out) {
  for (int i = 0; i < 256; ++i) {
    const uint8_t* colour = rgb + 3 * i;
    uint16_t pixel = ConvertColor(colour[0], colour[1], colour[2], masks);
    // With 5-6-5 masks the near-black (7, 3, 7) loses all its bits and is stored as 1.
    if (pixel == 0 && i != 0) {
      pixel = 1;
    }
    (*out)[i] = pixel;
  }
}

}  // namespace core
