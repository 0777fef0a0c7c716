// DrawIndexedPictureCentred.
#include "world/indexed_picture.h"

#include <algorithm>
#include <cstddef>

#include "core/resources.h"

namespace world {

void DrawIndexedPictureCentred(uint16_t* dest, int16_t destPitch, int16_t destHeight,
                               int16_t drawWidth, int pictureId) {
  const core::ResourcePicture* picture = core::GetResourcePicture(pictureId);
  if (dest == nullptr || picture == nullptr || drawWidth <= 0 || destHeight <= 0 ||
      picture->width <= 0 || picture->height <= 0) {
    return;
  }
  const int width = std::min<int>(drawWidth, picture->width);
  const int rows = std::min<int>(picture->height, destHeight);
  // A 10-row picture in a 16-row buffer starts at row 3. When the spare rows are odd in number,
  // the extra one is left below.
  const int top = picture->height < destHeight ? (destHeight - picture->height) / 2 : 0;
  // A picture 100 wide drawn 30 wide starts at its column 70.
  const int firstColumn = picture->width - width;
  // The key is the top-left pixel of the whole picture, even when that column is cut off.
  const uint8_t key = picture->pixels[0];
  for (int y = 0; y < rows; ++y) {
    const uint8_t* source = picture->pixels.data() + static_cast<size_t>(y) * picture->width + firstColumn;
    // destPitch counts 16-bit pixels, not bytes.
    uint16_t* target = dest + static_cast<ptrdiff_t>(top + y) * destPitch;
    for (int x = 0; x < width; ++x) {
      if (source[x] != key) {
        target[x] = picture->colors[source[x]];
      }
    }
  }
}

}  // namespace world
