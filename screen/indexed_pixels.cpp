// ConvertIndexedPixels and ConvertIndexedPixelRect.
#include "screen/indexed_pixels.h"

namespace screen {

// Looks each 8-bit index up in a colour table; the rectangle form calls the plain one once a row.
void ConvertIndexedPixels(const uint8_t* indices, uint16_t* pixels, const uint16_t* table,
                          size_t count) {
  for (size_t i = 0; i < count; ++i) {
    pixels[i] = table[indices[i]];
  }
}

void ConvertIndexedPixelRect(const uint8_t* indices, int width, int height, int indexPitch,
                             uint16_t* pixels, int pixelPitch, const uint16_t* table) {
  // A negative width would become a huge count in the size_t cast; a negative height only skips
  // the loop.
  if (width <= 0) {
    return;
  }
  for (int row = 0; row < height; ++row) {
    ConvertIndexedPixels(indices + static_cast<ptrdiff_t>(row) * indexPitch,
                         pixels + static_cast<ptrdiff_t>(row) * pixelPitch, table,
                         static_cast<size_t>(width));
  }
}

}  // namespace screen
