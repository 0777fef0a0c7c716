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
constexpr uint32_t kOne = 0x10000;  // 16.16 fixed point

int16_t Int16At(const uint8_t* at) { return static_cast<int16_t>(platform::LoadLe16(at)); }

// The 16.16 step that spreads `source` pixels over `target` ones, biased by 8 so the last source
// pixel is reached; one whole pixel when the picture would not shrink, so it is never enlarged.
uint32_t Step(int source, int target) {
  if (source <= 1 || target >= source) {
    return kOne;
  }
  return static_cast<uint32_t>(((static_cast<int64_t>(target) << 16) - kOne) / (source - 1) + 8);
}

// Reads the rows of a picture one after the other, checking every code against the block.
class RowReader {
 public:
  RowReader(const uint8_t* image, size_t size, int width)
      : image_(image), size_(size), width_(width), at_(kRleImageHeaderBytes) {}

  // Calls put(index, count) for each run of the next row, cut at the row's width. False when the
  // block ends inside the row (what was read has been put).
  template <typename Put>
  bool NextRow(Put put) {
    int decoded = 0;
    while (decoded < width_) {
      if (at_ + 2 > size_) {
        return false;
      }
      const int code = Int16At(image_ + at_);
      at_ += 2;
      if (code < 0) {
        if (at_ + 1 > size_) {
          return false;
        }
        const int count = -code;  // as int: -32768 is a run of 32768
        put(image_ + at_, std::min(count, width_ - decoded), false);
        at_ += 1;
        decoded += count;
      } else if (code > 0) {
        const size_t available = std::min<size_t>(static_cast<size_t>(code), size_ - at_);
        put(image_ + at_, static_cast<int>(std::min<size_t>(available, static_cast<size_t>(width_ - decoded))),
            true);
        if (available < static_cast<size_t>(code)) {
          return false;
        }
        at_ += static_cast<size_t>(code);
        decoded += code;
      }
    }
    return true;
  }

 private:
  const uint8_t* image_;
  size_t size_;
  int width_;
  size_t at_;
};

}  // namespace

bool ReadRleImageHeader(const uint8_t* image, size_t size, RleImageHeader* header) {
  if (image == nullptr || size < kRleImageHeaderBytes) {
    return false;
  }
  *header = {Int16At(image), Int16At(image + 2), Int16At(image + 4), Int16At(image + 6)};
  return true;
}

bool DrawRleImageScaled(const uint8_t* image, size_t size, const core::PixelMasks& masks,
                        uint16_t* pixels, int x, int y, int pitch, int targetWidth,
                        int targetHeight, int clipWidth, int clipHeight) {
  RleImageHeader header;
  if (!ReadRleImageHeader(image, size, &header)) {
    return false;
  }
  if (header.width <= 0 || header.height <= 0 || pixels == nullptr) {
    return true;
  }
  core::ColorTable colours;
  core::ConvertColorTable(image + kPaletteOffset, masks, &colours);
  const uint32_t stepX = Step(header.width, targetWidth == 0 ? header.width : targetWidth);
  const uint32_t stepY = Step(header.height, targetHeight == 0 ? header.height : targetHeight);

  RowReader rows(image, size, header.width);
  int destinationY = y;
  uint32_t rowAccumulator = 0;
  for (int row = 0; row < header.height && destinationY < clipHeight; ++row) {
    uint16_t* line = destinationY >= 0 ? pixels + static_cast<ptrdiff_t>(destinationY) * pitch : nullptr;
    int destinationX = x;
    uint32_t columnAccumulator = 0;
    const bool complete = rows.NextRow([&](const uint8_t* bytes, int count, bool literal) {
      if (stepX == kOne) {  // drawn 1:1: the whole run at once, cut to the clip
        const int first = std::max(destinationX, 0);
        const int end = std::min(destinationX + count, clipWidth);
        for (int d = first; line != nullptr && d < end; ++d) {
          line[d] = colours[bytes[literal ? d - destinationX : 0]];
        }
        destinationX += count;
        return;
      }
      for (int i = 0; i < count; ++i) {
        if (line != nullptr && destinationX >= 0 && destinationX < clipWidth) {
          line[destinationX] = colours[bytes[literal ? i : 0]];
        }
        columnAccumulator += stepX;
        if (columnAccumulator >= kOne) {
          ++destinationX;
          columnAccumulator -= kOne;
        }
      }
    });
    if (!complete) {
      break;
    }
    rowAccumulator += stepY;
    if (rowAccumulator >= kOne) {
      ++destinationY;
      rowAccumulator -= kOne;
    }
  }
  return true;
}

bool DecodeRleRect(const uint8_t* image, size_t size, const core::PixelMasks& masks,
                   uint16_t* pixels, int x0, int y0, int width, int height) {
  RleImageHeader header;
  if (!ReadRleImageHeader(image, size, &header)) {
    return false;
  }
  if (header.width <= 0 || header.height <= 0 || pixels == nullptr || width <= 0 || height <= 0) {
    return true;
  }
  core::ColorTable colours;
  core::ConvertColorTable(image + kPaletteOffset, masks, &colours);
  RowReader rows(image, size, header.width);
  const int lastRow = std::min(header.height, y0 + height);
  for (int row = 0; row < lastRow; ++row) {
    uint16_t* line = row >= y0 ? pixels + static_cast<ptrdiff_t>(row - y0) * width : nullptr;
    int column = 0;
    const bool complete = rows.NextRow([&](const uint8_t* bytes, int count, bool literal) {
      // Only the part of the run that falls between x0 and x0 + width is written.
      const int first = std::max(column, x0);
      const int end = std::min(column + count, x0 + width);
      for (int c = first; line != nullptr && c < end; ++c) {
        line[c - x0] = colours[bytes[literal ? c - column : 0]];
      }
      column += count;
    });
    if (!complete) {
      break;
    }
  }
  return true;
}

bool DrawResourceImage(int id, const WindowRect& target, bool refresh, int x, int y) {
  std::optional<std::string> image = core::LoadResourceText(id);  // read anew, freed after drawing
  if (!image || image->size() < kRleImageHeaderBytes) {
    return false;
  }
  const auto* bytes = reinterpret_cast<const uint8_t*>(image->data());
  if (x == -1 && y == -1) {
    x = Int16At(bytes);
    y = Int16At(bytes + 2);
  }
  core::PixelMasks masks;
  platform::ScreenGetPixelMasks(&masks.red, &masks.green, &masks.blue);
  const TargetSize writable = WritableSize(target);
  DrawRleImageScaled(bytes, image->size(), masks, target.pixels, x, y, target.pitch,
                     target.right - target.left + 1, target.bottom - target.top + 1, writable.width,
                     writable.height);
  if (refresh) {
    platform::WindowDraw(target.window);
  }
  return true;
}

}  // namespace screen
