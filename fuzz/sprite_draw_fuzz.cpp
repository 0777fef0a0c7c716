// Fuzz target: sprites of any header and pixel count drawn at any place into a small target,
// keyed and not, scaled by any zoom and drawn again, and converted as a rectangle.
//
// Input: the 10-byte picture header (width, height, hot x, hot y, colour table: int16 each), a
// 16-bit x and y to draw at, a 32-bit zoom, then the pixel bytes.
#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/byte_order.h"
#include "screen/indexed_pixels.h"
#include "screen/sprite.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  constexpr size_t kHeader = 18;
  constexpr int kWidth = 64;
  constexpr int kHeight = 48;
  if (size < kHeader) {
    return 0;
  }
  static const std::array<uint16_t, 256> colours = [] {
    std::array<uint16_t, 256> c{};
    for (int i = 0; i < 256; ++i) {
      c[i] = static_cast<uint16_t>(i * 257);
    }
    return c;
  }();
  auto int16At = [data](size_t at) { return static_cast<int16_t>(platform::LoadLe16(data + at)); };
  screen::Sprite sprite{int16At(0), int16At(2), int16At(4), int16At(6), colours.data(),
                        std::vector<uint8_t>(data + kHeader, data + size)};
  const int x = int16At(10);
  const int y = int16At(12);
  const int zoom = static_cast<int>(platform::LoadLe32(data + 14));

  // The target sits inside a larger buffer whose guard rows the sanitizers do not see, so a
  // write past the target's own rectangle is caught by the check below.
  std::vector<uint16_t> buffer(static_cast<size_t>(kWidth) * (kHeight + 2), 0x5A5A);
  const screen::WindowRect target{0, 0, kWidth, kHeight, kWidth, -1, buffer.data() + kWidth};
  screen::DrawSprite(sprite, x, y, true, &target);
  screen::DrawSprite(sprite, x, y, false, &target);
  if (std::unique_ptr<screen::Sprite> scaled = screen::ScaleSprite(sprite, zoom)) {
    screen::DrawSprite(*scaled, x, y, true, &target);
  }
  if (sprite.width > 0 && sprite.height > 0 &&
      static_cast<size_t>(sprite.width) * static_cast<size_t>(sprite.height) <= sprite.pixels.size()) {
    screen::ConvertIndexedPixelRect(sprite.pixels.data(), std::min<int>(sprite.width, kWidth),
                                    std::min<int>(sprite.height, kHeight), sprite.width,
                                    target.pixels, kWidth, colours.data());
  }
  const bool guardsKept = std::all_of(buffer.begin(), buffer.begin() + kWidth, [](uint16_t p) { return p == 0x5A5A; }) &&
                          std::all_of(buffer.end() - kWidth, buffer.end(), [](uint16_t p) { return p == 0x5A5A; });
  if (!guardsKept) {
    __builtin_trap();
  }
  return 0;
}
