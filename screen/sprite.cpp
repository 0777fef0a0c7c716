// DrawSprite and ScaleSprite.
#include "screen/sprite.h"

#include <algorithm>
#include <cstddef>
#include <limits>

#include "core/resources.h"
#include "screen/screen_layout.h"

namespace screen {
namespace {

// Draws 8-bit pictures through their colour table and makes resampled copies of them.
// DrawSpriteResource looks a picture up and hands it to DrawSprite, which clips once to row and
// column ranges, so its inner loop needs no bounds tests. ScaleSprite scales the hot spot along
// with the size, so its copy can be drawn at the same point as the source.
constexpr int kScreenWidth = 640;
constexpr int kScreenHeight = 480;
constexpr uint32_t kOne = 0x10000;
// The largest scaled sprite made: sizes are 16-bit, and a larger picture than this is no sprite.
constexpr int64_t kMaxScaledPixels = 4096 * 4096;

// The signs are tested first, because a negative size cast to size_t would become huge.
bool Whole(const Sprite& sprite) {
  return sprite.width >= 0 && sprite.height >= 0 &&
         static_cast<size_t>(sprite.width) * static_cast<size_t>(sprite.height) <= sprite.pixels.size();
}

// The biased 16.16 source step from `from` pixels to `to` pixels.
uint32_t SampleStep(int from, int to) {
  // One output pixel would make the divisor below 0; its only sample is at 0, so the step does not
  // matter.
  if (to <= 1) {
    return kOne;
  }
  // The 8 makes up for the division rounding down. From 100 to 50 pixels the step is 132409 + 8 =
  // 132417, and sample 49 lands on source pixel 99; without the 8 it would fall just short, on 98.
  return static_cast<uint32_t>(((static_cast<int64_t>(from) << 16) - kOne) / (to - 1) + 8);
}

}  // namespace

void DrawSprite(const Sprite& sprite, int x, int y, bool keyed, const WindowRect* target) {
  if (target == nullptr) {
    target = GetLayoutRect(kWholeScreenElement);
  }
  if (target == nullptr || target->pixels == nullptr || !Whole(sprite) || sprite.width == 0 ||
      sprite.height == 0) {
    return;
  }
  const TargetSize writable = WritableSize(*target);
  const int areaWidth = std::min({target->right - target->left, kScreenWidth, writable.width});
  const int areaHeight = std::min({target->bottom - target->top, kScreenHeight, writable.height});
  const int left = x - sprite.hotX;
  const int top = y - sprite.hotY;
  // With left = -5 drawing starts at sprite column 5, which lands in target column 0. With left =
  // 630 and an area 640 wide, the end is at most column 10. A sprite wholly outside gets an end at
  // or below its start, so nothing is drawn.
  const int firstColumn = std::max(0, -left);
  const int endColumn = std::min<int>(sprite.width, areaWidth - left);
  const int firstRow = std::max(0, -top);
  const int endRow = std::min<int>(sprite.height, areaHeight - top);
  // The key is a colour table index, so another index with the same colour is still drawn.
  const uint8_t key = sprite.pixels[0];
  for (int row = firstRow; row < endRow; ++row) {
    const uint8_t* from = sprite.pixels.data() + static_cast<size_t>(row) * sprite.width;
    uint16_t* to = target->pixels + static_cast<ptrdiff_t>(top + row) * target->pitch + left;
    for (int column = firstColumn; column < endColumn; ++column) {
      if (!keyed || from[column] != key) {
        to[column] = sprite.colors[from[column]];
      }
    }
  }
}

void DrawSpriteResource(int id, int x, int y, bool keyed, const WindowRect* target) {
  if (const Sprite* sprite = core::GetResourcePicture(id)) {
    DrawSprite(*sprite, x, y, keyed, target);
  }
}

std::unique_ptr<Sprite> ScaleSprite(const Sprite& sprite, int zoom) {
  if (zoom <= 0 || !Whole(sprite)) {
    return nullptr;
  }
  auto scaled = [zoom](int value) { return static_cast<int64_t>(value) * kOne / zoom; };
  const int64_t width = scaled(sprite.width);
  const int64_t height = scaled(sprite.height);
  // Both sides must fit the 16-bit fields before the casts below, and the area limit bounds the
  // allocation.
  if (width > std::numeric_limits<int16_t>::max() || height > std::numeric_limits<int16_t>::max() ||
      width * height > kMaxScaledPixels) {
    return nullptr;
  }
  auto out = std::make_unique<Sprite>();
  out->width = static_cast<int16_t>(width);
  out->height = static_cast<int16_t>(height);
  out->hotX = static_cast<int16_t>(scaled(sprite.hotX));
  out->hotY = static_cast<int16_t>(scaled(sprite.hotY));
  out->colors = sprite.colors;
  out->pixels.resize(static_cast<size_t>(width) * static_cast<size_t>(height));
  const uint32_t stepX = SampleStep(sprite.width, out->width);
  const uint32_t stepY = SampleStep(sprite.height, out->height);
  uint64_t sourceY = 0;
  for (int row = 0; row < out->height; ++row, sourceY += stepY) {
    // The bias can carry the last sample just past the source; it stays on the last pixel.
    const int fromRow = std::min<int>(sourceY >> 16, sprite.height - 1);
    const uint8_t* from = sprite.pixels.data() + static_cast<size_t>(fromRow) * sprite.width;
    uint8_t* to = out->pixels.data() + static_cast<size_t>(row) * out->width;
    uint64_t sourceX = 0;
    for (int column = 0; column < out->width; ++column, sourceX += stepX) {
      to[column] = from[std::min<int>(sourceX >> 16, sprite.width - 1)];
    }
  }
  return out;
}

}  // namespace screen
