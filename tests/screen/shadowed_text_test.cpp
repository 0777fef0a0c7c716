// Shadowed text: the shadow and inner tones around each glyph, characters dropped past the width,
// centring, wrapping into a box, right-aligned numbers, and nothing written outside the target.
#include "screen/shadowed_text.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "platform/font.h"
#include "tests/screen/font_fixture.h"

namespace screen {
namespace {

constexpr uint16_t kPaper = 0xBEEF;
constexpr ColourStyle kStyle{0x1111, 0x2222, 0x3333};  // light, middle, dark

// A kWidth x kHeight target inside a band of guard rows and columns that must stay untouched.
class Canvas {
 public:
  static constexpr int kWidth = 40;
  static constexpr int kHeight = 30;
  static constexpr int kGuard = 4;
  static constexpr int kPitch = kWidth + 2 * kGuard;

  Canvas() : pixels_(kPitch * (kHeight + 2 * kGuard), kPaper) {}
  WindowRect Target() {
    return {0, 0, kWidth - 1, kHeight - 1, kPitch, -1, pixels_.data() + kGuard * kPitch + kGuard};
  }
  // The pixel at (x, y) of the target; outside it, the guard band.
  uint16_t At(int x, int y) const { return pixels_[(y + kGuard) * kPitch + x + kGuard]; }
  bool GuardsKept() const {
    for (int y = -kGuard; y < kHeight + kGuard; ++y) {
      for (int x = -kGuard; x < kWidth + kGuard; ++x) {
        const bool inside = x >= 0 && y >= 0 && x < kWidth && y < kHeight;
        if (!inside && At(x, y) != kPaper) {
          return false;
        }
      }
    }
    return true;
  }
  int Count(uint16_t colour) const { return static_cast<int>(std::count(pixels_.begin(), pixels_.end(), colour)); }

 private:
  std::vector<uint16_t> pixels_;
};

class ShadowedTextTest : public test_support::FontTest {};

TEST_F(ShadowedTextTest, EachGlyphGetsItsShadowAndTheMiddleToneWhereTheShadowFallsOnIt) {
  for (const ColourStyle style : {kStyle, ColourStyle{0x1111, 0x2222, 0x1111}, ColourStyle{0, 0x2222, 0x3333}}) {
    SCOPED_TRACE(testing::Message() << std::hex << style.light << " " << style.dark);
    Canvas canvas;
    DrawShadowedText(canvas.Target(), "A", 2, 3, 30, false, style);
    // The glyph is a solid block of 5 x 10 at (2, 3): its top row and left column keep the light
    // tone, the rest of it lies under its own shadow, and the shadow shows below and right.
    for (int y = 2; y < 16; ++y) {
      for (int x = 1; x < 10; ++x) {
        const bool glyph = x >= 2 && x < 7 && y >= 3 && y < 13;
        const bool shadowed = x >= 3 && x < 8 && y >= 4 && y < 14;
        uint16_t expected = kPaper;
        if (glyph && shadowed) {
          expected = style.middle;
        } else if (glyph) {
          expected = style.light == 0 ? kPaper : style.light;  // 0 is transparent
        } else if (shadowed) {
          expected = style.dark;
        }
        EXPECT_EQ(canvas.At(x, y), expected) << x << "," << y;
      }
    }
  }
}

TEST_F(ShadowedTextTest, DropsCharactersPastTheWidthAndCentresOnlyWhenThereIsRoom) {
  struct Case {
    const char* text;
    int width;
    bool centre;
    int firstColumn;  // of the light tone; -1 for none
    int glyphs;       // drawn
  };
  const Case cases[] = {
      {"ABC", 10, false, 0, 1},  // "B" would end at 12
      {"ABC", 18, false, 0, 3},
      {"AB", 20, true, 4, 2},    // (20 - 12) / 2
      {"ABC", 10, true, 0, 1},   // no room: not moved left
      {"", 10, true, -1, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.text << " in " << c.width);
    Canvas canvas;
    DrawShadowedText(canvas.Target(), c.text, 0, 0, c.width, c.centre, kStyle);
    int first = -1;
    for (int x = 0; x < Canvas::kWidth && first == -1; ++x) {
      first = canvas.At(x, 0) == kStyle.light ? x : -1;
    }
    EXPECT_EQ(first, c.firstColumn);
    EXPECT_EQ(canvas.Count(kStyle.middle), c.glyphs * 4 * 9);
  }
}

TEST_F(ShadowedTextTest, NothingIsWrittenOutsideTheTarget) {
  for (auto [x, y] : {std::pair{-4, -5}, {36, 0}, {0, 25}, {38, 28}, {-100, 10}}) {
    SCOPED_TRACE(testing::Message() << x << "," << y);
    Canvas canvas;
    DrawShadowedText(canvas.Target(), "ABCDEFG", x, y, 60, false, kStyle);
    DrawShadowedWrappedText(canvas.Target(), "AB CD EF GH", x, y, 20, 40, true, kStyle);
    DrawNumberRightAligned(canvas.Target(), x + 6, y, 12345, 100, kStyle.light | platform::kTextShadow);
    EXPECT_TRUE(canvas.GuardsKept());
  }
}

TEST_F(ShadowedTextTest, WrappedTextIsCentredAsABlockOfShadowedLines) {
  Canvas canvas;
  // Two lines of 11 rows (10 and the shadow) in 30: (30 - 22 + 1) / 2 = 4 down.
  DrawShadowedWrappedText(canvas.Target(), "AB CD", 0, 0, 20, 30, true, kStyle);
  EXPECT_EQ(canvas.At(4, 4), kStyle.light) << "line 1, centred across: (20 - 12) / 2";
  EXPECT_EQ(canvas.At(4, 3), kPaper);
  EXPECT_EQ(canvas.At(4, 15), kStyle.light) << "line 2, 11 rows lower";
}

TEST_F(ShadowedTextTest, NumbersEndAtTheirPointAndStartAtMostWidthBeforeIt) {
  struct Case {
    int width;
    int firstColumn;
    int lastColumn;
  };
  const Case cases[] = {{100, 30 - 18, 30 - 2}, {10, 30 - 10, 30 - 6}};  // "1" only when 10 wide
  for (const Case& c : cases) {
    Canvas canvas;
    DrawNumberRightAligned(canvas.Target(), 30, 5, 123, c.width, 0x4444);
    int first = Canvas::kWidth;
    int last = -1;
    for (int x = 0; x < Canvas::kWidth; ++x) {
      if (canvas.At(x, 5) == 0x4444) {
        first = std::min(first, x);
        last = std::max(last, x);
      }
    }
    EXPECT_EQ(first, c.firstColumn) << c.width;
    EXPECT_EQ(last, c.lastColumn) << c.width;
  }
}

}  // namespace
}  // namespace screen
