// The colour palette module's state and lookups.
#include "platform/color_palette.h"

#include <algorithm>
#include <cstdint>

namespace platform {
namespace {

struct ColorPalette {
  // Row c, column l: colour c at level l.
  uint8_t intensity[256][256] = {};
};

ColorPalette& State() {
  static ColorPalette state;
  return state;
}

}  // namespace

int ColorIntensity(int intensity, int index) {
  if (index < 0 || index > 255) {
    return -1;
  }
  const int level = std::clamp(intensity >> 9, 0, 255);
  return index << 8 | State().intensity[index][level];
}

}  // namespace platform
