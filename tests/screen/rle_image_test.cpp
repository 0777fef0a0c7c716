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

// A 4 x 2 picture from its raw rows: row 0 "FC FF 07" (a run of four 7s), row 1
// "02 00 01 02 00 00 FE FF 03" (literals 1, 2, a zero code, a run of two 3s).
uint16_t Red(int index) { return static_cast<uint16_t>(index << 11); }

std::vector<uint8_t> FourByTwo(std::vector<uint8_t> rows, int width = 4, int height = 2) {
  std::vector<uint8_t> image(776, 0);
  image[4] = static_cast<uint8_t>(width);
  image[6] = static_cast<uint8_t>(height);
  for (int i = 0; i < 32; ++i) {
    image[8 + 3 * i] = static_cast<uint8_t>(8 * i);  // index i is red i in 565
  }
  image.insert(image.end(), rows.begin(), rows.end());
  return image;
}

const std::vector<uint8_t> kRows = {0xFC, 0xFF, 0x07, 0x02, 0x00, 0x01, 0x02, 0x00, 0x00, 0xFE, 0xFF, 0x03};

TEST(DecodeRleRect, DecodesRunsLiteralsAndZeroCodesOfTheChosenPart) {
  const std::vector<uint8_t> image = FourByTwo(kRows);
  std::vector<uint16_t> all(8, 0xABCD);
  ASSERT_TRUE(DecodeRleRect(image.data(), image.size(), k565, all.data(), 0, 0, 4, 2));
  const std::vector<uint16_t> expected = {Red(7), Red(7), Red(7), Red(7),
                                          Red(1), Red(2), Red(3), Red(3)};
  EXPECT_EQ(all, expected);
  std::vector<uint16_t> part(2, 0xABCD);
  ASSERT_TRUE(DecodeRleRect(image.data(), image.size(), k565, part.data(), 1, 1, 2, 1));
  EXPECT_EQ(part, (std::vector<uint16_t>{Red(2), Red(3)}));
  EXPECT_FALSE(DecodeRleRect(image.data(), 775, k565, part.data(), 0, 0, 2, 1)) << "no header";
}

TEST(DrawRleImageScaled, ShrinksARowByTheAccumulatorAndDrawsAWiderTargetOneToOne) {
  const std::vector<uint8_t> image = FourByTwo({0x04, 0x00, 1, 2, 3, 4}, 4, 1);
  std::vector<uint16_t> narrow(8, 0xABCD);
  DrawRleImageScaled(image.data(), image.size(), k565, narrow.data(), 0, 0, 8, 2, 1, 8, 1);
  EXPECT_EQ(narrow[0], Red(3)) << "step 21853: pixels 1 to 3 fall on the first column";
  EXPECT_EQ(narrow[1], Red(4));
  EXPECT_EQ(narrow[2], 0xABCD);
  std::vector<uint16_t> wide(8, 0xABCD);
  DrawRleImageScaled(image.data(), image.size(), k565, wide.data(), 0, 0, 8, 8, 1, 8, 1);
  EXPECT_EQ(wide, (std::vector<uint16_t>{Red(1), Red(2), Red(3), Red(4), 0xABCD, 0xABCD,
                                         0xABCD, 0xABCD}));
}

TEST(DecodeRleRect, DamagedPicturesNeverWriteOutsideTheirTarget) {
  const std::vector<std::vector<uint8_t>> damaged = {
      FourByTwo({0xFA, 0xFF, 0x07, 0x04, 0x00, 1, 2, 3, 4}),  // a run of 6 in a row of 4
      FourByTwo({0xFC, 0xFF, 0x07, 0x02, 0x00, 0x01}),         // cut short inside row 1
      FourByTwo({0x00, 0x80, 0x07, 0x00, 0x80, 0x05}),         // runs of 32768
      FourByTwo({0xFF, 0x7F, 0x09}),                           // 32767 literals that are not there
      FourByTwo({0x01, 0x00, 0x05, 0x01, 0x00, 0x06}, 1, 2),   // width 1
  };
  for (size_t i = 0; i < damaged.size(); ++i) {
    SCOPED_TRACE(testing::Message() << "picture " << i);
    const std::vector<uint8_t>& image = damaged[i];
    // The 4 x 2 target sits inside a guard band that must stay untouched.
    std::vector<uint16_t> guarded(4 * 2 + 16, 0xABCD);
    uint16_t* target = guarded.data() + 8;
    DecodeRleRect(image.data(), image.size(), k565, target, 0, 0, 4, 2);
    std::vector<uint16_t> scaled(20 * 6, 0xABCD);
    DrawRleImageScaled(image.data(), image.size(), k565, scaled.data() + 2 * 20 + 8, 0, 0, 20, 3, 1, 4, 2);
    for (int j = 0; j < 8; ++j) {
      EXPECT_EQ(guarded[j], 0xABCD);
      EXPECT_EQ(guarded[guarded.size() - 1 - j], 0xABCD);
    }
    for (int y = 0; y < 6; ++y) {
      for (int x = 0; x < 20; ++x) {
        if (y < 2 || y >= 4 || x < 8 || x >= 12) {
          EXPECT_EQ(scaled[y * 20 + x], 0xABCD) << x << "," << y;
        }
      }
    }
  }
  std::vector<uint16_t> target(8, 0);
  const std::vector<uint8_t> overlong = FourByTwo({0xFA, 0xFF, 0x07, 0x04, 0x00, 1, 2, 3, 4});
  DecodeRleRect(overlong.data(), overlong.size(), k565, target.data(), 0, 0, 4, 2);
  EXPECT_EQ(target[3], Red(7)) << "the long run is cut at the row's end";
  EXPECT_EQ(target[4], Red(1)) << "and the next row starts behind the whole run";
}

// A code that runs past its row's end paints nothing right of the picture, whether the picture
// is drawn or decoded into a target wider than itself; the next row starts behind the whole code.
TEST(DecodeRleRect, ACodePastTheRowEndPaintsNothingRightOfThePicture) {
  constexpr uint16_t U = 0xABCD;  // untouched
  struct Case {
    const char* what;
    std::vector<uint8_t> rows;
    std::vector<uint16_t> expected;  // 8 x 2: the 4 x 2 picture and 4 columns right of it
  };
  const Case cases[] = {
      {"a run of 6",
       {0xFA, 0xFF, 0x07, 0x04, 0x00, 1, 2, 3, 4},
       {Red(7), Red(7), Red(7), Red(7), U, U, U, U, Red(1), Red(2), Red(3), Red(4), U, U, U, U}},
      {"6 literals",
       {0x06, 0x00, 1, 2, 3, 4, 5, 6, 0xFC, 0xFF, 0x09},
       {Red(1), Red(2), Red(3), Red(4), U, U, U, U, Red(9), Red(9), Red(9), Red(9), U, U, U, U}},
      {"a run after literals",
       {0x02, 0x00, 1, 2, 0xFB, 0xFF, 0x05, 0xFC, 0xFF, 0x09},
       {Red(1), Red(2), Red(5), Red(5), U, U, U, U, Red(9), Red(9), Red(9), Red(9), U, U, U, U}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::vector<uint8_t> image = FourByTwo(c.rows);
    std::vector<uint16_t> drawn(16, U);
    ASSERT_TRUE(DrawRleImageScaled(image.data(), image.size(), k565, drawn.data(), 0, 0, 8, 0, 0,
                                   8, 2));
    EXPECT_EQ(drawn, c.expected) << "drawn 1:1";
    std::vector<uint16_t> decoded(16, U);
    ASSERT_TRUE(DecodeRleRect(image.data(), image.size(), k565, decoded.data(), 0, 0, 8, 2));
    EXPECT_EQ(decoded, c.expected) << "decoded";
  }
}

}  // namespace
}  // namespace screen
