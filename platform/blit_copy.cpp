// Rectangle copies. The transparent loop is written without a branch per pixel so that the
// compiler can turn it into vector selects.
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
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      const uint16_t pixel = source[x];
      destination[x] = pixel != 0 ? pixel : destination[x];
    }
    destination += destinationPitch;
    source += sourcePitch;
  }
}

}  // namespace platform
