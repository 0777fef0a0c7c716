// Bitmap fonts: which files load, and how the built-in operations measure and draw, on a small
// hand-made font.
#include "platform/font.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "platform/color_palette.h"
#include "platform/window_manager.h"

namespace platform {
namespace {

// One entry of the font file's glyph table: the width in pixels and the byte offset of the glyph's
// rows in the bitmap block.
struct Glyph {
  int32_t width;
  int32_t offset;
};

// Writes the low byte first. The cast to unsigned makes the shift well defined for negative
// values, so -3 becomes FD FF FF FF.
void PutInt32(std::vector<uint8_t>* out, int32_t value) {
  for (int shift = 0; shift < 32; shift += 8) {
    out->push_back(static_cast<uint8_t>(static_cast<uint32_t>(value) >> shift));
  }
}

// Puts together a font file: five 32-bit header values (20 bytes), 8 bytes for each glyph, then
// the bitmap block. Nothing is checked, so a test can give a count or an offset that does not fit
// the rest.
std::vector<uint8_t> FontBytes(int32_t count, int32_t height, int32_t spacing,
                               const std::vector<Glyph>& glyphs, const std::vector<uint8_t>& block) {
  std::vector<uint8_t> bytes;
  for (int32_t value : {count, height, spacing, 0, 0}) {
    PutInt32(&bytes, value);
  }
  for (const Glyph& glyph : glyphs) {
    PutInt32(&bytes, glyph.width);
    PutInt32(&bytes, glyph.offset);
  }
  bytes.insert(bytes.end(), block.begin(), block.end());
  return bytes;
}

// Four glyphs, 4 rows, spacing 1: code 0 (the end of a string) none, code 1 an X of width 3,
// code 2 a bar of width 1, code 3 two posts 9 pixels apart (two bytes a row).
const std::vector<Glyph> kGlyphs = {{0, 0}, {3, 0}, {1, 4}, {9, 8}};
// The highest bit is the leftmost pixel. 0xA0, 0x40, 0xA0 are 101, 010, 101, the X, with an empty
// fourth row. The posts take two bytes a row: the top bit of each gives pixels 0 and 8.
const std::vector<uint8_t> kBlock = {0xA0, 0x40, 0xA0, 0x00, 0x80, 0x80, 0x80, 0x80,
                                     0x80, 0x80, 0x80, 0x80, 0x80, 0x80, 0x80, 0x80};
const std::vector<uint8_t> kSmallFont = FontBytes(4, 4, 1, kGlyphs, kBlock);

struct Cursor {
  const std::vector<uint8_t>* bytes;
  size_t at = 0;
};

// All or nothing: a read that asks for more than is left fails and leaves the position alone. The
// position never passes the size, so the unsigned subtraction cannot wrap.
bool ReadCursor(void* context, void* buffer, int32_t size) {
  auto* cursor = static_cast<Cursor*>(context);
  if (size < 0 || cursor->bytes->size() - cursor->at < static_cast<size_t>(size)) {
    return false;
  }
  std::memcpy(buffer, cursor->bytes->data() + cursor->at, static_cast<size_t>(size));
  cursor->at += static_cast<size_t>(size);
  return true;
}

bool Load(BitmapFont* font, const std::vector<uint8_t>& bytes) {
  Cursor cursor{&bytes};
  return FontLoad(font, ReadCursor, &cursor);
}

TEST(FontLoad, RefusesHeadersAndGlyphsThatDoNotFitTheirBlock) {
  std::vector<uint8_t> cut = kSmallFont;
  cut.pop_back();
  struct Case {
    const char* what;
    std::vector<uint8_t> bytes;
  };
  // The last glyph fixes the block's length: offset 8 plus two bytes for each of 4 rows makes 16.
  // In the case of a glyph past the block, the last one ends at 12 + 4 = 16, but the 16-pixel
  // glyph needs 10 + 8 = 18. The short files stop inside the 20-byte header and inside the second
  // glyph's entry, which starts at byte 28.
  const Case cases[] = {
      {"no glyphs", FontBytes(0, 4, 1, {}, {})},
      {"negative count", FontBytes(-1, 4, 1, kGlyphs, kBlock)},
      {"count beyond 256", FontBytes(0x40000000, 4, 1, kGlyphs, kBlock)},
      {"zero height", FontBytes(4, 0, 1, kGlyphs, kBlock)},
      {"negative height", FontBytes(4, -4, 1, kGlyphs, kBlock)},
      {"huge height", FontBytes(4, 0x10000, 1, kGlyphs, kBlock)},
      {"negative spacing", FontBytes(4, 4, -1, kGlyphs, kBlock)},
      {"negative width", FontBytes(4, 4, 1, {{0, 0}, {-3, 0}, {1, 4}, {9, 8}}, kBlock)},
      {"negative offset", FontBytes(4, 4, 1, {{0, 0}, {3, -4}, {1, 4}, {9, 8}}, kBlock)},
      {"a glyph past the block the last one ends",
       FontBytes(4, 4, 1, {{0, 0}, {3, 0}, {16, 10}, {1, 12}}, kBlock)},
      {"offset past the block", FontBytes(4, 4, 1, {{0, 0}, {3, 20}, {1, 4}, {9, 8}}, kBlock)},
      {"huge last offset", FontBytes(4, 4, 1, {{0, 0}, {3, 0}, {1, 4}, {9, 0x7FFFFFF0}}, kBlock)},
      {"short header", std::vector<uint8_t>(kSmallFont.begin(), kSmallFont.begin() + 19)},
      {"short glyph table", std::vector<uint8_t>(kSmallFont.begin(), kSmallFont.begin() + 30)},
      {"short bitmap block", cut},
  };
  for (const Case& c : cases) {
    BitmapFont font;
    EXPECT_FALSE(Load(&font, c.bytes)) << c.what;
    // A refused font has to be left empty, with no count that could lead a caller to use missing
    // glyphs.
    EXPECT_EQ(font.glyphCount, 0) << c.what;
    EXPECT_EQ(font.glyphs, nullptr) << c.what;
  }
  BitmapFont font;
  // The same bytes unaltered do load, which shows that the refusals above come from the changes
  // made.
  ASSERT_TRUE(Load(&font, kSmallFont));
  EXPECT_EQ(font.glyphCount, 4);
  EXPECT_EQ(font.glyphs[3].width, 9);
  FontFree(&font);
}

// The small font in slot 4, selected; the other slots are left empty.
class FontDrawTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(Load(&FontAt(4), kSmallFont));
    // The measuring and drawing calls name no font and work on the selected one, so a font has to
    // be selected first.
    FontSelect(4);
  }
  void TearDown() override { FontFreeAll(); }

  // Draws into a blank canvas at (1, 1) and answers it as text rows: '#' ink, 's' shadow.
  std::vector<std::string> Draw(const char* text, int maxWidth, int32_t flags) {
    std::vector<uint16_t> canvas(kWidth * kHeight, kPaper);
    // The start is one row down and one pixel in, which leaves a margin where stray pixels would
    // show. Colour and flags share one argument.
    FontDrawString(canvas.data() + kWidth + 1, text, maxWidth, kWidth, kInk | flags);
    std::vector<std::string> rows;
    const auto shadow = static_cast<uint16_t>(ColorFromRGB555(0));
    for (int y = 0; y < kHeight; ++y) {
      std::string row;
      for (int x = 0; x < kWidth; ++x) {
        uint16_t pixel = canvas[y * kWidth + x];
        // Any other colour shows as '.', so the shadow has to differ from the paper to be seen.
        row += pixel == kInk ? '#' : pixel == shadow ? 's' : '.';
      }
      rows.push_back(row);
    }
    return rows;
  }

  static constexpr int kWidth = 16;
  // One margin row, the font's 4 rows, and one more for the shadow that falls below them.
  static constexpr int kHeight = 6;
  static constexpr uint16_t kInk = 0x7FFF;
  static constexpr uint16_t kPaper = 0x1234;
};

TEST_F(FontDrawTest, MeasuresOnlyCharactersWithGlyphs) {
  // Every glyph brings its spacing with it, the last one included.
  EXPECT_EQ(FontGetStringWidth("\x02\x03"), (1 + 1) + (9 + 1));
  EXPECT_EQ(FontGetStringWidth("\x02\x07\x03\xC8\x02"), (1 + 1) + (9 + 1) + (1 + 1))
      << "7 and 200 have no glyph";
  EXPECT_EQ(FontGetStringWidth("\x07\xC8"), 0);
  EXPECT_EQ(FontGetCharWidth(3), 9);
  EXPECT_EQ(FontGetCharWidth(0x103), 9) << "the low byte names the glyph";
  EXPECT_EQ(FontGetCharWidth(4), 0);
  // A cell is as wide as the widest glyph, 9, plus the spacing of 1.
  EXPECT_EQ(FontGetCellWidth(), 10);
  EXPECT_EQ(FontGetMonoStringWidth("\x02\x07\x02"), 30) << "every character takes a cell";
  EXPECT_EQ(FontGetStringArea("\x02\x03"), 12 * 4);
  EXPECT_EQ(FontGetHeight(), 4);
  EXPECT_EQ(FontGetSpacing(), 1);
}

TEST_F(FontDrawTest, DrawsGlyphsStopsAtTheWidthAndSkipsCodesWithoutGlyphs) {
  // The bars stand at 1 and 3, and the posts at 5 and 13. Code 7 moves nothing along, so the
  // second bar follows the first directly.
  EXPECT_EQ(Draw("\x02\x07\x02\x03", 16, 0), (std::vector<std::string>{
                                                 "................",
                                                 ".#.#.#.......#..",
                                                 ".#.#.#.......#..",
                                                 ".#.#.#.......#..",
                                                 ".#.#.#.......#..",
                                                 "................",
                                             }));
  EXPECT_EQ(Draw("\x02\x02", 4, 0)[1], ".#.#............") << "2 + 2 pixels fit in 4";
  EXPECT_EQ(Draw("\x02\x02", 3, 0)[1], ".#..............") << "but not in 3";
  EXPECT_EQ(Draw("\x03\x02", 11, 0)[1], ".#.......#......") << "the bar after the posts would end at 12";
}

TEST_F(FontDrawTest, ShadowUnderlineAndFixedPitch) {
  ASSERT_NE(ColorFromRGB555(0), kPaper);
  // The advances 4 and 2 make the underline 6 pixels long, columns 1 to 6, on the last glyph row.
  // The shadow repeats everything one step on, and ink covers it where they meet, as at column 2
  // of the X's middle row.
  EXPECT_EQ(Draw("\x01\x02", 16, kTextShadow | kTextUnderline), (std::vector<std::string>{
                                                                    "................",
                                                                    ".#.#.#..........",
                                                                    "..#.s#s.........",
                                                                    ".#.#.#s.........",
                                                                    ".######.........",
                                                                    "..ssssss........",
                                                                }))
      << "the shadow and its underline lie one down and right, beneath the text";
  // Cell 10 with spacing 1: the X (3 wide) starts (10 - 1 - 3) / 2 = 3 pixels into its cell.
  EXPECT_EQ(Draw("\x01\x02", 16, kTextFixedPitch)[2], ".....#..........");
  // Two cells need 20 pixels, so a limit of 16 draws only the first. Here the bar lands at 1 + 10
  // + 4 = 15, the last column of the canvas.
  EXPECT_EQ(Draw("\x01\x02", 20, kTextFixedPitch)[2], ".....#.........#")
      << "the bar (1 wide) starts 4 pixels into the second cell";
}

}  // namespace
}  // namespace platform
