// Word wrapping in the current font, and wrapped text drawn in a box: hyphenation, the strict fit,
// newlines, the line limit, centring, and no pixel written outside the box.
#include "screen/wrapped_text.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/font.h"
#include "platform/text.h"
#include "tests/screen/font_fixture.h"
#include "tools/font_writer.h"

namespace screen {
namespace {

using testing_support::kTestFontAdvance;
using testing_support::kTestFontHeight;

constexpr int kUnspacedFont = 1;
// Ink is counted as any pixel that differs from kPaper, so the two must differ, and shadow pixels
// count as ink as well.
constexpr uint16_t kInk = 0x1234;
constexpr uint16_t kPaper = 0xBEEF;

// Like the plain test font, but its solid characters touch: no spacing.
std::vector<uint8_t> UnspacedFontFile() {
  // Each glyph is as wide as the plain font's whole step from letter to letter. Text therefore
  // advances the same, but no empty column is left at the right of a letter to take up a shadow.
  tools::FontImage font;
  font.height = kTestFontHeight;
  font.spacing = 0;
  font.glyphs.resize(128);
  // Codes 32 to 126 get a glyph; the space is as wide as the rest but has no ink, so it moves the
  // text on without being counted.
  for (int code = ' '; code < 127; ++code) {
    font.glyphs[code].width = kTestFontAdvance;
    font.glyphs[code].ink.assign(static_cast<size_t>(kTestFontAdvance) * kTestFontHeight, code == ' ' ? 0 : 1);
  }
  return tools::BuildFontFile(font);
}

// The plain test font is current; font 1 is the same without spacing.
class TextInBoxTest : public test_support::FontTest {
 protected:
  // The number in the file name is the one kUnspacedFont passes to TextSetFont.
  void WriteMoreFonts() override { folder_.Write("font1.fon", UnspacedFontFile()); }
};

// Copies the lines into plain strings, so that a whole result is compared by its contents and
// printed readably when it differs.
std::vector<std::string> Texts(const std::vector<core::RefString>& lines) {
  std::vector<std::string> texts;
  for (const core::RefString& line : lines) {
    texts.emplace_back(line.Text());
  }
  return texts;
}

TEST_F(TextInBoxTest, WrapText_BreaksAtWordsHyphenatesLongOnesAndKeepsTheLineLimit) {
  struct Case {
    const char* what;
    const char* text;
    int maxLines;
    int width;
    std::vector<std::string> lines;
  };
  const char* kLong = "ABCDEFGHIJKLMNOPQRST";  // 20 letters, 122 pixels
  // The fit is strict between words: "AB CD" is five steps of 6, or 30 pixels, so it stays
  // together in 31 but breaks in 30. A hyphenated part may fill the line exactly, as "ABCDEFGHI-"
  // does with 60 of 60. On the last permitted line the width no longer counts: "BB CC DD" is 48
  // pixels wide in a box of 30.
  const Case cases[] = {
      {"empty text", "", 5, 100, {}},
      {"null text", nullptr, 5, 100, {}},
      {"line limit 0", "AB CD", 0, 100, {}},
      {"words share a line", "AB CD EF", 5, 100, {"AB CD EF"}},
      {"line + space + word just under the width", "AB CD", 5, 31, {"AB CD"}},
      {"line + space + word exactly the width starts a new line", "AB CD", 5, 30, {"AB", "CD"}},
      {"long word: hyphenated part, rest on the next line", kLong, 5, 72, {"ABCDEFGHIJK-", "LMNOPQRST"}},
      {"long word cut again while lines remain", kLong, 5, 60, {"ABCDEFGHI-", "JKLMNOPQ-", "RST"}},
      {"long word with a limit of one line stays whole", kLong, 1, 72, {kLong}},
      {"long word never cut into the last line", kLong, 2, 60, {"ABCDEFGHI-", "JKLMNOPQRST"}},
      {"cut to fill a partly used line", "AB CDEFGHIJKLM", 5, 60, {"AB CDEFGH-", "IJKLM"}},
      {"no room for two letters and a hyphen: cut on a new line", "ABCDEFG HIJKLMNOPQ", 5, 60,
       {"ABCDEFG", "HIJKLMNO-", "PQ"}},
      {"three letters as wide as the box are not cut", "ABC", 5, 12, {"ABC"}},
      {"a cut keeps at least two letters", "ABCDEF", 5, 6, {"AB-", "CD-", "EF"}},
      {"once the limit is reached words go onto the last line", "AA BB CC DD", 2, 30, {"AA", "BB CC DD"}},
      {"newline", "AB\nCD", 5, 100, {"AB", "CD"}},
      {"carriage return and newline, spaces before them", "AB  \r\nCD", 5, 100, {"AB", "CD"}},
      {"blank line", "AB\n\nCD", 5, 100, {"AB", "", "CD"}},
      {"carriage return inside a word is dropped", "A\rB C", 5, 100, {"AB C"}},
      {"runs of spaces collapse", "AB   CD ", 5, 100, {"AB CD"}},
      {"newline at the limit still joins the last line", "AB\nCD", 1, 100, {"AB CD"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(Texts(WrapText(c.text, c.maxLines, c.width)), c.lines);
  }
}

// A buffer of kPaper with a box inside a margin, for seeing where text lands.
class Canvas {
 public:
  // The pitch is in pixels, and the canvas is larger than box and margin need, so a stray write
  // shows up as ink outside the box and does not leave the vector.
  static constexpr int kPitch = 80;
  static constexpr int kRows = 60;
  static constexpr int kBoxX = 10;
  static constexpr int kBoxY = 10;

  Canvas() : pixels_(kPitch * kRows, kPaper) {}
  void Draw(const char* text, int width, int height, int32_t colour, bool across, bool down) {
    DrawWrappedText(pixels_.data(), kPitch, text, kBoxX, kBoxY, width, height, colour, across, down);
  }
  // The inked pixels, relative to the box: their count and bounding rectangle.
  struct Ink {
    int count = 0;
    // The limits start far outside the canvas, inverted, so the first inked pixel sets all four.
    // With no ink they stay inverted, which is why the count has to be looked at before the
    // rectangle means anything.
    int left = 1 << 20;
    int top = 1 << 20;
    int right = -(1 << 20);
    int bottom = -(1 << 20);
  };
  // Scans the whole canvas, margin included. Ink left of or above the box comes out negative, and
  // ink beyond it comes out at or above the width or height.
  Ink InkOf() const {
    Ink ink;
    for (int y = 0; y < kRows; ++y) {
      for (int x = 0; x < kPitch; ++x) {
        if (pixels_[y * kPitch + x] != kPaper) {
          ++ink.count;
          ink.left = std::min(ink.left, x - kBoxX);
          ink.right = std::max(ink.right, x - kBoxX);
          ink.top = std::min(ink.top, y - kBoxY);
          ink.bottom = std::max(ink.bottom, y - kBoxY);
        }
      }
    }
    return ink;
  }

 private:
  std::vector<uint16_t> pixels_;
};

TEST_F(TextInBoxTest, DrawWrappedText_CentresAcrossAndDown) {
  struct Case {
    const char* what;
    const char* text;
    int width;
    int height;
    bool across;
    bool down;
    Canvas::Ink ink;  // count, left, top, right, bottom
  };
  // A letter inks 5 x 10 pixels and advances 6, so "AB" counts 100 and its last inked column is
  // 10. In the last case the eight letters need 48 pixels in a box of 30: five of them fit, giving
  // 250 pixels up to column 28, and the start stays at 0 where plain centring would give (30 - 48)
  // / 2 = -9.
  const Case cases[] = {
      {"top left without centring", "AB", 40, 30, false, false, {100, 0, 0, 10, 9}},
      // The line is 12 wide with its last spacing column: (40 - 12) / 2 = 14 across,
      // (30 - 10 + 1) / 2 = 10 down.
      {"one line centred both ways", "AB", 40, 30, true, true, {100, 14, 10, 24, 19}},
      {"centred across only", "AB", 40, 30, true, false, {100, 14, 0, 24, 9}},
      // Two lines of 10 in 25 rows: (25 - 20 + 1) / 2 = 3 down; each line centred on its own.
      {"two lines centred down as a block", "ABCD E", 30, 25, true, true, {250, 3, 3, 25, 22}},
      {"a line wider than the box is not moved left", "ABCDEFGH", 30, 10, true, false, {250, 0, 0, 28, 9}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Canvas canvas;
    canvas.Draw(c.text, c.width, c.height, kInk, c.across, c.down);
    const Canvas::Ink ink = canvas.InkOf();
    EXPECT_EQ(ink.count, c.ink.count);
    EXPECT_EQ(ink.left, c.ink.left);
    EXPECT_EQ(ink.top, c.ink.top);
    EXPECT_EQ(ink.right, c.ink.right);
    EXPECT_EQ(ink.bottom, c.ink.bottom);
  }
}

TEST_F(TextInBoxTest, DrawWrappedText_WritesOnlyInsideTheBox) {
  struct Case {
    const char* what;
    int font;
    const char* text;
    int width;
    int height;
    int32_t colour;
    bool drawsSomething;
  };
  // A shadow needs a row more than the letters do, so a box of exactly the font height shows the
  // plain line but nothing of the shadowed one. The cases that draw have too little width or
  // height for their text, which tempts it over the right or bottom edge.
  const Case cases[] = {
      {"font taller than the box", 0, "AB", 40, kTestFontHeight - 1, kInk, false},
      {"shadowed line taller than the box", 0, "AB", 40, kTestFontHeight, kInk | platform::kTextShadow, false},
      {"box without width", 0, "AB", 0, 30, kInk, false},
      {"long word on the one line", 0, "ABCDEFGHIJKLMNOPQRST", 29, 12, kInk, true},
      {"more words than lines", 0, "AB CD EF GH IJ KL MN OP", 20, 25, kInk, true},
      {"shadow and underline", 0, "AB CD EF GH", 23, 35, kInk | platform::kTextShadow | platform::kTextUnderline,
       true},
      {"shadow in a font without spacing", kUnspacedFont, "ABCD EFGH", 24, 23, kInk | platform::kTextShadow, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Set anew for every case, as the font stays current until it is changed and the cases use two
    // of them.
    platform::TextSetFont(c.font);
    // Centring moves the starting point, so overlong text could then also spill out at the left or
    // the top.
    for (const bool centred : {false, true}) {
      Canvas canvas;
      canvas.Draw(c.text, c.width, c.height, c.colour, centred, centred);
      const Canvas::Ink ink = canvas.InkOf();
      EXPECT_EQ(ink.count > 0, c.drawsSomething);
      if (ink.count > 0) {
        EXPECT_GE(ink.left, 0);
        EXPECT_GE(ink.top, 0);
        EXPECT_LT(ink.right, c.width);
        EXPECT_LT(ink.bottom, c.height);
      }
    }
  }
}

TEST_F(TextInBoxTest, DrawWrappedTextClipped_ShowsOnlyTheVisiblePartOfTheBox) {
  constexpr int kPitch = 60;
  const screen::Rect box{10, 5, 50, 35};
  std::vector<uint16_t> whole(kPitch * 40, kPaper);
  // The reference picture: its clip is the whole canvas, so nothing of the box is cut away.
  DrawWrappedTextClipped(whole.data(), kPitch, "AB CD EF", box, {0, 0, kPitch, 40}, kInk, true);
  struct Case {
    const char* what;
    screen::Rect clip;
  };
  // The box spans x 10 to 50 and y 5 to 35. The first clip cuts off its right and lower parts, the
  // second leaves a piece from its middle, and the third begins at x 52, so the canvas must stay
  // all paper.
  const Case cases[] = {{"clip across the box", {0, 0, 30, 20}}, {"clip inside the box", {20, 15, 40, 25}},
                        {"clip apart from the box", {52, 0, 60, 40}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<uint16_t> clipped(kPitch * 40, kPaper);
    DrawWrappedTextClipped(clipped.data(), kPitch, "AB CD EF", box, c.clip, kInk, true);
    for (int y = 0; y < 40; ++y) {
      for (int x = 0; x < kPitch; ++x) {
        const bool shown = c.clip.Contains(x, y);
        // Comparing with the whole picture also shows that the line breaks and the centring follow
        // the box and not the clip: text laid out anew for the smaller area would land on other
        // pixels.
        EXPECT_EQ(clipped[y * kPitch + x], shown ? whole[y * kPitch + x] : kPaper) << x << "," << y;
      }
    }
  }
  // Without this check a function that draws nothing at all would pass every comparison above.
  EXPECT_NE(std::count(whole.begin(), whole.end(), kInk), 0);
}

}  // namespace
}  // namespace screen
