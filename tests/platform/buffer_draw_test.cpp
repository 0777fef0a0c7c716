// Tests of the buffer drawing primitives.
#include "platform/buffer_draw.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <random>
#include <set>
#include <utility>
#include <vector>

#include "platform/color_palette.h"

namespace platform {
namespace {

// A buffer with a margin around the drawable area, so that stray writes show up.
struct Canvas {
  // Four spare pixels on each side catch a write that misses the drawable area by a little without
  // leaving the vector.
  static constexpr int kMargin = 4;
  int width;
  int height;
  // Members are initialised in the order they are declared, and the size of pixels is computed
  // from pitch, so pitch has to stay above it.
  int pitch;
  std::vector<uint16_t> pixels;

  Canvas(int w, int h, uint16_t fill = 0)
      : width(w),
        height(h),
        pitch(w + 2 * kMargin),
        pixels(static_cast<size_t>(pitch) * (h + 2 * kMargin), fill) {}
  // For a 12 x 12 canvas the pitch is 20 and the origin is index 4 x 20 + 4 = 84. The drawing
  // functions get this pointer and the pitch, so they know nothing of the margin.
  uint16_t* Origin() { return &pixels[static_cast<size_t>(kMargin) * pitch + kMargin]; }
  // Coordinates from -4 up to 3 past the drawable area still land in the vector, so margin pixels
  // can be read too.
  uint16_t& At(int x, int y) { return Origin()[y * pitch + x]; }
  // Every pixel, margins included, that differs from value, in canvas coordinates.
  std::set<std::pair<int, int>> PixelsNot(uint16_t value) const {
    // Undoes Origin's offset: with pitch 20, index 84 becomes (0, 0) and index 0 becomes (-4, -4).
    // Negative coordinates in the result thus mean a write into the margin.
    std::set<std::pair<int, int>> out;
    for (size_t i = 0; i < pixels.size(); ++i) {
      if (pixels[i] != value) {
        out.insert({static_cast<int>(i % pitch) - kMargin, static_cast<int>(i / pitch) - kMargin});
      }
    }
    return out;
  }
};

std::set<std::pair<int, int>> LinePixels(int x1, int y1, int x2, int y2) {
  Canvas canvas(12, 12);
  BufferDrawLine(canvas.Origin(), canvas.pitch, x1, y1, x2, y2, 0x1234);
  return canvas.PixelsNot(0);
}

TEST(BufferDrawLine, EveryLineInAGridCoversItsExtentOncePerStepInsideItsBox) {
  // a and b each number the 144 points of a 12 x 12 grid, so every ordered pair is drawn,
  // including lines of a single point.
  for (int a = 0; a < 144; ++a) {
    for (int b = 0; b < 144; ++b) {
      const int x1 = a % 12, y1 = a / 12, x2 = b % 12, y2 = b / 12;
      SCOPED_TRACE(testing::Message() << "(" << x1 << "," << y1 << ")-(" << x2 << "," << y2 << ")");
      const auto pixels = LinePixels(x1, y1, x2, y2);
      ASSERT_TRUE(pixels.count({x1, y1}));
      ASSERT_TRUE(pixels.count({x2, y2}));
      // A perfect diagonal counts as y-major; it has as many steps either way, so the choice does
      // not change the checks.
      const bool xMajor = std::abs(x2 - x1) > std::abs(y2 - y1);
      // Minor coordinate of each major-axis step; one pixel per step, neighbours at most 1 apart.
      std::vector<int> minorAt(12, -1);
      for (auto [x, y] : pixels) {
        ASSERT_GE(x, std::min(x1, x2));
        ASSERT_LE(x, std::max(x1, x2));
        ASSERT_GE(y, std::min(y1, y2));
        ASSERT_LE(y, std::max(y1, y2));
        const int major = xMajor ? x : y;
        // -1 marks a step with no pixel yet, so a second pixel on the same step is caught here.
        ASSERT_EQ(minorAt[major], -1) << "two pixels on step " << major;
        minorAt[major] = xMajor ? y : x;
      }
      const int from = xMajor ? std::min(x1, x2) : std::min(y1, y2);
      const int to = xMajor ? std::max(x1, x2) : std::max(y1, y2);
      // With at most one pixel per step, this count means that each step from one end to the other
      // has its pixel, so the gap check below never compares against -1.
      ASSERT_EQ(pixels.size(), static_cast<size_t>(to - from + 1));
      for (int m = from; m < to; ++m) {
        ASSERT_LE(std::abs(minorAt[m + 1] - minorAt[m]), 1) << "gap after step " << m;
      }
      // Drawing from the other end must give the same pixels, so ties in rounding may not depend
      // on direction.
      ASSERT_EQ(pixels, LinePixels(x2, y2, x1, y1));
    }
  }
}

TEST(BufferDrawBox, TopRightCornerEndsDarkAndBottomLeftLight) {
  Canvas canvas(10, 10);
  BufferDrawBox(canvas.Origin(), canvas.pitch, 0, 0, 9, 9, 1, 2);
  // The corner (9, 0) belongs to both the top edge, colour 1, and the right edge, colour 2, and
  // (0, 9) to the left and bottom edges. These two checks fix which edge wins, which depends on
  // the drawing order.
  EXPECT_EQ(canvas.At(9, 0), 2);
  EXPECT_EQ(canvas.At(0, 9), 1);
  EXPECT_EQ(canvas.At(0, 0), 1);
  EXPECT_EQ(canvas.At(9, 9), 2);
  EXPECT_EQ(canvas.At(5, 0), 1);
  EXPECT_EQ(canvas.At(0, 5), 1);
  EXPECT_EQ(canvas.At(5, 9), 2);
  EXPECT_EQ(canvas.At(9, 5), 2);
  // The outline of a 10 x 10 box has 4 x 10 - 4 = 36 pixels, so nothing inside or in the margin
  // was touched.
  EXPECT_EQ(canvas.PixelsNot(0).size(), 36u);
}

TEST(BufferDrawRect, DrawsTheInclusiveOutlineOnly) {
  Canvas canvas(10, 8);
  BufferDrawRect(canvas.Origin(), canvas.pitch, 2, 1, 6, 5, 0x7FFF);
  // The set absorbs the corners inserted by both loops, leaving 16 pixels for this 5 x 5 outline.
  std::set<std::pair<int, int>> expected;
  for (int x = 2; x <= 6; ++x) {
    expected.insert({x, 1});
    expected.insert({x, 5});
  }
  for (int y = 1; y <= 5; ++y) {
    expected.insert({2, y});
    expected.insert({6, y});
  }
  EXPECT_EQ(canvas.PixelsNot(0), expected);
}

TEST(BufferFill, FillsExactlyTheBlockAndNothingWhenEmpty) {
  struct Case {
    int width, height;
  };
  for (Case c : {Case{0, 5}, Case{5, 0}, Case{-1, 3}, Case{3, -1}, Case{1, 1}, Case{7, 3}}) {
    SCOPED_TRACE(testing::Message() << c.width << "x" << c.height);
    Canvas canvas(8, 8);
    // The colour is wider than a pixel, and only its low 16 bits, 0x2345, may arrive.
    BufferFill(canvas.Origin(), c.width, c.height, canvas.pitch, 0x12345);
    const auto written = canvas.PixelsNot(0);
    // The product is taken only when both sides are positive; -1 x 3 cast to size_t would become a
    // huge area.
    const size_t area = c.width > 0 && c.height > 0 ? static_cast<size_t>(c.width * c.height) : 0;
    EXPECT_EQ(written.size(), area);
    for (auto [x, y] : written) {
      EXPECT_LT(x, c.width);
      EXPECT_LT(y, c.height);
      EXPECT_EQ(canvas.At(x, y), 0x2345);
    }
  }
}

TEST(BufferFillPattern, MatchesANaiveTiler) {
  struct Case {
    int patternWidth, patternHeight, width, height, xOffset, yOffset;
  };
  const Case cases[] = {
      {3, 2, 10, 5, 0, 0}, {3, 2, 10, 5, 3, 2},  // an offset of the pattern size is column 0
      {4, 3, 2, 4, 1, 2},  {4, 3, 9, 7, 7, 100}, {5, 1, 13, 2, -1, -4},
      {1, 1, 3, 3, 9, 9},  {6, 4, 6, 4, 5, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "pattern " << c.patternWidth << "x" << c.patternHeight
                                    << " offset " << c.xOffset << "," << c.yOffset);
    // A pattern starts with its width and height, followed by the pixels row by row, which is why
    // the expected index below starts at 2.
    std::vector<uint16_t> pattern = {static_cast<uint16_t>(c.patternWidth),
                                     static_cast<uint16_t>(c.patternHeight)};
    for (int i = 0; i < c.patternWidth * c.patternHeight; ++i) {
      // Values from 100 up are distinct and not zero, so a wrong column or row shows, and so does
      // a pixel left unfilled.
      pattern.push_back(static_cast<uint16_t>(100 + i));
    }
    Canvas canvas(16, 16);
    BufferFillPattern(canvas.Origin(), c.width, c.height, canvas.pitch, pattern.data(), c.xOffset,
                      c.yOffset);
    Canvas expected(16, 16);
    // In C++ the remainder keeps the sign of the dividend, so negative offsets need the extra
    // step: for -1 and 5, -1 + 5 = 4, the last column.
    auto mod = [](int v, int d) { return ((v % d) + d) % d; };
    for (int y = 0; y < c.height; ++y) {
      for (int x = 0; x < c.width; ++x) {
        expected.At(x, y) = pattern[2 + mod(c.yOffset + y, c.patternHeight) * c.patternWidth +
                                    mod(c.xOffset + x, c.patternWidth)];
      }
    }
    // Whole buffers are compared, margins included, so a tile running past the block also fails.
    EXPECT_EQ(canvas.pixels, expected.pixels);
  }
}

TEST(BufferFillPattern, PatternWithoutPixelsFillsNothing) {
  for (auto [w, h] : {std::pair{0, 3}, std::pair{3, 0}, std::pair{-2, 2}}) {
    // A width of -2 is stored as 0xFFFE. It must still count as a pattern without pixels and not
    // as one 65534 wide.
    const uint16_t pattern[] = {static_cast<uint16_t>(w), static_cast<uint16_t>(h), 9, 9, 9};
    Canvas canvas(8, 8);
    BufferFillPattern(canvas.Origin(), 8, 8, canvas.pitch, pattern, 1, 1);
    EXPECT_TRUE(canvas.PixelsNot(0).empty());
  }
}

TEST(BufferCopy, CopiesTheBlockOpaqueOrLeavingZeroSourcePixels) {
  std::mt19937 random(7);
  for (bool transparent : {false, true}) {
    for (int width = 0; width <= 9; ++width) {
      for (int height : {0, 1, 3}) {
        SCOPED_TRACE(testing::Message()
                     << (transparent ? "transparent " : "opaque ") << width << "x" << height);
        // Differs from the canvas pitch of 20 and from every width tried, so mixing up the two
        // pitches or stepping by the width shifts the rows and fails.
        const int sourcePitch = 11;
        std::vector<uint16_t> source(static_cast<size_t>(sourcePitch) * 4);
        for (auto& p : source) {
          // About a third of the source is forced to zero, so transparent copies meet both skipped
          // and copied pixels.
          p = random() % 3 == 0 ? 0 : static_cast<uint16_t>(random());
        }
        // The background is not zero, so a transparent copy that writes zeros differs from one
        // that skips them.
        Canvas canvas(12, 6, 0xAAAA);
        Canvas expected = canvas;
        for (int y = 0; y < height; ++y) {
          for (int x = 0; x < width; ++x) {
            const uint16_t p = source[y * sourcePitch + x];
            if (!transparent || p != 0) {
              expected.At(x, y) = p;
            }
          }
        }
        if (transparent) {
          BufferCopyTransparent(source.data(), width, height, sourcePitch, canvas.Origin(),
                                canvas.pitch);
        } else {
          BufferCopy(source.data(), width, height, sourcePitch, canvas.Origin(), canvas.pitch);
        }
        EXPECT_EQ(canvas.pixels, expected.pixels);
      }
    }
  }
}

TEST(BufferSwapColors, ExchangesTheTwoColoursAndLeavesTheRest) {
  struct Case {
    int a, b;
    std::vector<uint16_t> expected;
  };
  const std::vector<uint16_t> start = {1, 2, 3, 1, 0xFFFF};
  // The exchange has to be decided from the old value: 1, 2 becomes 2, 1, whereas replacing 1 by 2
  // and then 2 by 1 would leave 1, 1. In the last case the 3 becomes the low 16 bits of 0x10001,
  // which is 1, while the existing 1s stay.
  const Case cases[] = {
      {1, 2, {2, 1, 3, 2, 0xFFFF}},
      {2, 2, start},
      {1, 0xFFFF, {0xFFFF, 2, 3, 0xFFFF, 1}},
      {0x10001, 3, {1, 2, 0x0001, 1, 0xFFFF}},  // a above 16 bits matches no pixel
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.a << " <-> " << c.b);
    Canvas canvas(5, 1, 0);
    for (int x = 0; x < 5; ++x) {
      canvas.At(x, 0) = start[x];
    }
    BufferSwapColors(canvas.Origin(), 5, 1, canvas.pitch, c.a, c.b);
    for (int x = 0; x < 5; ++x) {
      EXPECT_EQ(canvas.At(x, 0), c.expected[x]) << "x " << x;
    }
    // The five pixels stay non-zero in each case, so a sixth would be a write into the margin.
    EXPECT_EQ(canvas.PixelsNot(0).size(), 5u);
  }
}

TEST(BufferHighlight, EachPixelTakesItsLowBytesColourAtLevel147) {
  std::vector<uint8_t> greys(768);
  for (int i = 0; i < 768; ++i) {
    // Three equal bytes per entry make palette entry n a grey of level n. The tables have to be
    // built before BufferHighlight and ColorIntensity are called.
    greys[i] = static_cast<uint8_t>(i / 3);
  }
  ASSERT_EQ(ColorBuildTables(greys.data(), nullptr), 0);
  Canvas canvas(256, 2, 0x7777);
  for (int x = 0; x < 256; ++x) {
    canvas.At(x, 0) = static_cast<uint16_t>(x);
    canvas.At(x, 1) = static_cast<uint16_t>(0xAB00 | x);  // the high byte is not a colour
  }
  BufferHighlight(canvas.Origin(), 256, 2, canvas.pitch);
  for (int y = 0; y < 2; ++y) {
    for (int x = 0; x < 256; ++x) {
      const int expected = ColorIntensity(147 << 9, x) & 0xFF;
      ASSERT_EQ(canvas.At(x, y), expected) << x << "," << y;
      // Rounding may cost up to the low three bits: a pixel of 13 may come out as 8 but not lower.
      ASSERT_GE(expected, x & ~7) << "a highlight brightens";
    }
  }
  // Highlighted pixels are at most 0xFF, so they cannot equal the 0x7777 of the margin, and
  // whatever differs from it must lie in the block.
  for (auto [x, y] : canvas.PixelsNot(0x7777)) {
    ASSERT_TRUE(x >= 0 && x < 256 && y >= 0 && y < 2) << x << "," << y;
  }
}

}  // namespace
}  // namespace platform
