// Conversion of 8-bit-per-channel colours into the screen's pixel format.
#include "core/resource_colors.h"

#include <algorithm>
#include <bit>

namespace core {
namespace {

struct Channel {
  int bits;
  int shift;
};

Channel ChannelOf(uint16_t mask) {
  if (mask == 0) {
    return {0, 0};
  }
  const int shift = std::countr_zero(mask);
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

void ConvertColorTable(const uint8_t* rgb, PixelMasks masks, ColorTable* out) {
  const Channel red = ChannelOf(masks.red);
  const Channel green = ChannelOf(masks.green);
  const Channel blue = ChannelOf(masks.blue);
  for (int i = 0; i < 256; ++i) {
    const uint8_t* colour = rgb + 3 * i;
    uint16_t pixel = static_cast<uint16_t>(Place(colour[0], red) | Place(colour[1], green) |
                                           Place(colour[2], blue));
    if (pixel == 0 && i != 0) {
      pixel = 1;
    }
    (*out)[i] = pixel;
  }
}

}  // namespace core
