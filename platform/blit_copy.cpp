// Rectangle copies.
#include "platform/blit_copy.h"

#include <cstddef>
#include <cstring>

namespace platform {

void BlitCopy(uint16_t* destination, int destinationPitch, const uint16_t* source, int sourcePitch,
              int width, int height) {
  if (width <= 0) {
    return;
  }
  const size_t rowBytes = static_cast<size_t>(width) * sizeof(uint16_t);
  for (int y = 0; y < height; ++y) {
    std::memcpy(destination, source, rowBytes);
    destination += destinationPitch;
    source += sourcePitch;
  }
}

void BlitCopyTransparent(uint16_t* destination, int destinationPitch, const uint16_t* source,
                         int sourcePitch, int width, int height) {
  if (width <= 0) {
    return;
  }
  // keep is all ones where the source pixel is 0 (transparent), else 0. Groups of a fixed size
  // let the compiler do a whole group at once.
  const auto merge = [](uint16_t pixel, uint16_t under) {
    const auto keep = static_cast<uint16_t>((pixel == 0) * 0xFFFF);
    return static_cast<uint16_t>(pixel | (under & keep));
  };
  constexpr int kGroup = 8;
  for (int y = 0; y < height; ++y) {
    int x = 0;
    for (; x + kGroup <= width; x += kGroup) {
      uint16_t group[kGroup];
      for (int k = 0; k < kGroup; ++k) {
        group[k] = merge(source[x + k], destination[x + k]);
      }
      std::memcpy(destination + x, group, sizeof group);
    }
    for (; x < width; ++x) {
      destination[x] = merge(source[x], destination[x]);
    }
    destination += destinationPitch;
    source += sourcePitch;
  }
}

}  // namespace platform
