// Run-length pictures: drawn 1:1 at their place, shrunk by dropping evenly spaced columns and
// rows, kept inside the target, and never read past a damaged block.
#include "screen/rle_image.h"

#include <gtest/gtest.h>

#include <vector>

#include "tools/resource_writer.h"

namespace screen {
namespace {

constexpr core::PixelMasks k565{0xF800, 0x07E0, 0x001F};

// Palette entry i is (i, 0, 0): its 565 pixel is (i >> 3) << 11, or 1 where that is 0 and i > 0.
std::vector<uint8_t> RedRamp() {
  std::vector<uint8_t> palette(768, 0);
  for (int i = 0; i < 256; ++i) {
    palette[i * 3] = static_cast<uint8_t>(i);
  }
  return palette;
}

uint16_t PixelOf(uint8_t index) {
  uint16_t pixel = static_cast<uint16_t>((index >> 3) << 11);
  return pixel == 0 && index != 0 ? 1 : pixel;
}

// A width x height picture whose pixel (x, y) holds index 8 * (x + width * y) + 8, with runs.
std::vector<uint8_t> Picture(int width, int height) {
  std::vector<uint8_t> pixels(static_cast<size_t>(width) * height);
  for (int i = 0; i < width * height; ++i) {
    pixels[i] = static_cast<uint8_t>(8 * i + 8);
  }
  pixels[0] = pixels[1] = pixels[2] = 200;  // a run
  return tools::WritePalettePicture(3, 2, width, height, RedRamp(), pixels);
}

TEST(DrawRleImageScaled, DrawsOneToOneAtThePosition) {
  std::vector<uint8_t> image = Picture(5, 4);
  std::vector<uint16_t> target(20 * 10, 0xABCD);
  ASSERT_TRUE(DrawRleImageScaled(image.data(), image.size(), k565, target.data(), 3, 2, 20, 0, 0, 20, 10));
  EXPECT_EQ(target[2 * 20 + 3], PixelOf(200));
  EXPECT_EQ(target[2 * 20 + 6], PixelOf(8 * 3 + 8));
  EXPECT_EQ(target[5 * 20 + 7], PixelOf(8 * 19 + 8));
  EXPECT_EQ(target[5 * 20 + 8], 0xABCD);
  EXPECT_EQ(target[6 * 20 + 7], 0xABCD);
  EXPECT_EQ(target[1 * 20 + 3], 0xABCD);
}

TEST(DrawRleImageScaled, ShrinksByDroppingColumnsAndNeverEnlarges) {
  std::vector<uint8_t> image = Picture(5, 4);
  std::vector<uint16_t> shrunk(20 * 10, 0);
  DrawRleImageScaled(image.data(), image.size(), k565, shrunk.data(), 0, 0, 20, 3, 2, 20, 10);
  int columns = 0;
  while (columns < 20 && shrunk[columns] != 0) {
    ++columns;
  }
  EXPECT_EQ(columns, 3);
  EXPECT_EQ(shrunk[2 * 20], 0) << "two rows only";
  // Rows 0 to 2 fall on the first target row, the last written one staying; the last source
  // column is reached.
  EXPECT_EQ(shrunk[2], PixelOf(8 * (4 + 5 * 2) + 8));
  EXPECT_EQ(shrunk[20 + 2], PixelOf(8 * (4 + 5 * 3) + 8));

  std::vector<uint16_t> large(20 * 10, 0);
  DrawRleImageScaled(image.data(), image.size(), k565, large.data(), 0, 0, 20, 15, 8, 20, 10);
  EXPECT_EQ(large[4], PixelOf(8 * 4 + 8));
  EXPECT_EQ(large[5], 0) << "a larger target draws the picture at its own size";
}

TEST(DrawRleImageScaled, StaysInsideTheTargetAndTheBlock) {
  std::vector<uint8_t> image = Picture(5, 4);
  std::vector<uint16_t> target(4 * 3, 0);
  DrawRleImageScaled(image.data(), image.size(), k565, target.data(), -2, 1, 4, 0, 0, 4, 3);
  EXPECT_EQ(target[1 * 4 + 0], PixelOf(200)) << "column 2 of the picture lands at 0";
  EXPECT_EQ(target[2 * 4 + 2], PixelOf(8 * 9 + 8));
  for (size_t cut = 0; cut < image.size(); ++cut) {
    std::vector<uint8_t> damaged(image.begin(), image.begin() + static_cast<ptrdiff_t>(cut));
    DrawRleImageScaled(damaged.data(), damaged.size(), k565, target.data(), 0, 0, 4, 0, 0, 4, 3);
  }
  // A row code claiming far more than the row holds.
  std::vector<uint8_t> greedy = Picture(5, 4);
  greedy[776] = 0x00;
  greedy[777] = 0x7F;
  DrawRleImageScaled(greedy.data(), greedy.size(), k565, target.data(), 0, 0, 4, 0, 0, 4, 3);
}

}  // namespace
}  // namespace screen
