// Decoding run-length pictures into 16-bit targets.
#include "screen/rle_image.h"

#include <algorithm>
#include <cstddef>
#include <optional>
#include <string>

#include "core/resources.h"
#include "platform/byte_order.h"
#include "platform/screen.h"
#include "platform/window_manager.h"

namespace screen {
namespace {

constexpr size_t kPaletteOffset = 8;
constexpr size_t kRowsOffset = 776;
constexpr uint32_t kOne = 0x10000;  // 16.16 fixed point

int16_t Int16At(const uint8_t* at) { return static_cast<int16_t>(platform::LoadLe16(at)); }

// The 16.16 step that spreads `source` pixels over `target` ones, biased by 8 so the last source
// pixel is reached; at least one whole pixel, so a picture is never enlarged.
uint32_t Step(int source, int target) {
  if (source <= 1 || target >= source) {
    return kOne;
  }
  return static_cast<uint32_t>(((static_cast<int64_t>(target) << 16) - kOne) / (source - 1) + 8);
}

}  // namespace

bool DrawRleImageScaled(const uint8_t* image, size_t size, const core::PixelMasks& masks,
                        uint16_t* pixels, int x, int y, int pitch, int targetWidth,
                        int targetHeight, int width, int height) {
  if (image == nullptr || size < kRowsOffset) {
    return false;
  }
  const int imageWidth = Int16At(image + 4);
  const int imageHeight = Int16At(image + 6);
  if (imageWidth <= 0 || imageHeight <= 0) {
    return true;
  }
  core::ColorTable colours;
  core::ConvertColorTable(image + kPaletteOffset, masks, &colours);
  const uint32_t stepX = Step(imageWidth, targetWidth == 0 ? imageWidth : targetWidth);
  const uint32_t stepY = Step(imageHeight, targetHeight == 0 ? imageHeight : targetHeight);

  size_t at = kRowsOffset;
  int destinationY = y;
  uint32_t rowAccumulator = 0;
  for (int row = 0; row < imageHeight; ++row) {
    const bool rowVisible = destinationY >= 0 && destinationY < height;
    int destinationX = x;
    uint32_t columnAccumulator = 0;
    auto put = [&](uint8_t index) {
      if (rowVisible && destinationX >= 0 && destinationX < width) {
        pixels[static_cast<ptrdiff_t>(destinationY) * pitch + destinationX] = colours[index];
      }
      columnAccumulator += stepX;
      if (columnAccumulator >= kOne) {
        ++destinationX;
        columnAccumulator -= kOne;
      }
    };
    int decoded = 0;
    while (decoded < imageWidth) {
      if (at + 2 > size) {
        return true;  // the block ends inside the picture
      }
      const int code = Int16At(image + at);
      at += 2;
      if (code < 0) {
        if (at + 1 > size) {
          return true;
        }
        const uint8_t index = image[at++];
        const int count = std::min(-code, imageWidth - decoded);
        for (int i = 0; i < count; ++i) {
          put(index);
        }
        decoded += -code;
      } else if (code > 0) {
        const size_t available = std::min<size_t>(static_cast<size_t>(code), size - at);
        const int count = static_cast<int>(std::min<size_t>(available, static_cast<size_t>(imageWidth - decoded)));
        for (int i = 0; i < count; ++i) {
          put(image[at + static_cast<size_t>(i)]);
        }
        if (available < static_cast<size_t>(code)) {
          return true;
        }
        at += static_cast<size_t>(code);
        decoded += code;
      }
    }
    rowAccumulator += stepY;
    if (rowAccumulator >= kOne) {
      ++destinationY;
      rowAccumulator -= kOne;
    }
  }
  return true;
}

bool DrawResourceImage(int id, const WindowRect& target, bool refresh, int x, int y) {
  std::optional<std::string> image = core::LoadResourceText(id);  // read anew, freed after drawing
  if (!image || image->size() < kRowsOffset) {
    return false;
  }
  const auto* bytes = reinterpret_cast<const uint8_t*>(image->data());
  if (x == -1 && y == -1) {
    x = Int16At(bytes);
    y = Int16At(bytes + 2);
  }
  core::PixelMasks masks;
  platform::ScreenGetPixelMasks(&masks.red, &masks.green, &masks.blue);
  DrawRleImageScaled(bytes, image->size(), masks, target.pixels, x, y, target.pitch, target.Width(),
                     target.Height(), target.Width(), target.Height());
  if (refresh) {
    platform::WindowDraw(target.window);
  }
  return true;
}

}  // namespace screen
