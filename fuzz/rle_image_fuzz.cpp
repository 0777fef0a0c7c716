// Fuzz target: run-length pictures with their own palette decoded into a small target, shrunk,
// and a part of them decoded into a packed buffer.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "screen/rle_image.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  constexpr int kWidth = 64;
  constexpr int kHeight = 48;
  std::vector<uint16_t> target(kWidth * kHeight);
  const core::PixelMasks masks{0xF800, 0x07E0, 0x001F};
  int shrink = size > 0 ? data[0] % 4 : 0;
  screen::DrawRleImageScaled(data, size, masks, target.data(), -3, -2, kWidth, kWidth / (shrink + 1),
                             kHeight / (shrink + 1), kWidth, kHeight);
  std::vector<uint16_t> part(20 * 10);
  screen::DecodeRleRect(data, size, masks, part.data(), shrink * 3, shrink, 20, 10);
  return 0;
}
