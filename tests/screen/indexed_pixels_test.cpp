// Palette indexes become screen pixels through the colour table, rectangles row by row with a
// pitch of their own on each side and nothing written outside.
#include "screen/indexed_pixels.h"

#include <gtest/gtest.h>

#include <array>
#include <utility>
#include <vector>

namespace screen {
namespace {

// Tests the lookup from palette index to 16-bit pixel, first as a plain run and then as a
// rectangle inside larger buffers. The table gives each index a different colour, such as 0x8FF0
// for index 0 and 0x8000 for index 255. Its entries end in a zero hex digit, so neither fill
// value, 0x1234 or 0xABCD, can be mistaken for a converted pixel.
std::array<uint16_t, 256> Table() {
  std::array<uint16_t, 256> table{};
  for (int i = 0; i < 256; ++i) {
    table[i] = static_cast<uint16_t>(0x8000 | (255 - i) << 4);
  }
  return table;
}

TEST(ConvertIndexedPixels, LooksEveryIndexUpInTheTable) {
  const std::array<uint16_t, 256> table = Table();
  const std::vector<uint8_t> indices = {0, 1, 128, 255, 7};
  // One extra element past the run catches a write that goes too far.
  std::vector<uint16_t> pixels(indices.size() + 1, 0x1234);
  ConvertIndexedPixels(indices.data(), pixels.data(), table.data(), indices.size());
  for (size_t i = 0; i < indices.size(); ++i) {
    EXPECT_EQ(pixels[i], table[indices[i]]) << i;
  }
  EXPECT_EQ(pixels.back(), 0x1234) << "only `count` pixels are written";
}

TEST(ConvertIndexedPixelRect, EachSideStepsByItsOwnPitch) {
  const std::array<uint16_t, 256> table = Table();
  constexpr int kWidth = 3, kHeight = 4, kIndexPitch = 5, kPixelPitch = 7;
  std::vector<uint8_t> indices(kIndexPitch * kHeight);
  for (size_t i = 0; i < indices.size(); ++i) {
    // The largest value is 19 * 11 = 209, so nothing wraps in a byte and all indexes differ;
    // reading with the wrong pitch therefore gives a wrong colour.
    indices[i] = static_cast<uint8_t>(i * 11);
  }
  std::vector<uint16_t> pixels(kPixelPitch * kHeight, 0xABCD);
  ConvertIndexedPixelRect(indices.data(), kWidth, kHeight, kIndexPitch, pixels.data(), kPixelPitch,
                          table.data());
  for (int y = 0; y < kHeight; ++y) {
    // The loop covers the full pitch, so the four pixels between rows are checked too. Row 1 reads
    // from index element 5 and writes from pixel 7.
    for (int x = 0; x < kPixelPitch; ++x) {
      const uint16_t expected = x < kWidth ? table[indices[y * kIndexPitch + x]] : 0xABCD;
      EXPECT_EQ(pixels[y * kPixelPitch + x], expected) << x << "," << y;
    }
  }
  std::vector<uint16_t> untouched(pixels.size(), 0xABCD);
  // A negative width has to count as empty as well, since turned into an unsigned count it would
  // be enormous.
  const std::pair<int, int> emptySizes[] = {{0, kHeight}, {kWidth, 0}, {-1, 2}};
  for (const auto& [width, height] : emptySizes) {
    ConvertIndexedPixelRect(indices.data(), width, height, kIndexPitch, untouched.data(),
                            kPixelPitch, table.data());
  }
  EXPECT_EQ(untouched, std::vector<uint16_t>(pixels.size(), 0xABCD)) << "empty rectangles";
}

}  // namespace
}  // namespace screen
