// The font writer: console fonts of both versions turned into proportional fonts, and the ten
// sample fonts drawn by the library into an image for a person to look at.
#include "tools/font_writer.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "platform/text.h"
#include "platform/window_manager.h"
#include "tests/support/temp_dir.h"
#include "tests/support/window_system_fixture.h"

namespace tools {
namespace {

// Builds small console fonts byte by byte, reads them with ReadPsfFont and compares the glyphs as
// rows of text; then draws the sample fonts through the window system and measures the ink.
// PutLittle and Cell make the input bytes, and Rows turns a glyph back into the notation that Cell
// takes, so that input and result can be compared by eye. The drawing tests write the sample fonts
// into the fixture's current folder before they start the library, which then uses those instead
// of the plain test font.
void PutLittle(std::vector<uint8_t>* out, uint32_t value, int bytes) {
  for (int i = 0; i < bytes; ++i) {
    out->push_back(static_cast<uint8_t>(value >> (8 * i)));
  }
}

// Glyph rows as text, '#' inked; each row is at most 16 pixels wide.
std::vector<uint8_t> Cell(const std::vector<std::string>& rows, int rowBytes) {
  std::vector<uint8_t> bytes;
  for (const std::string& row : rows) {
    uint32_t bits = 0;
    for (size_t x = 0; x < row.size(); ++x) {
      if (row[x] == '#') {
        // The leftmost pixel is the highest bit: "..#....." sets 0x2000, so the first byte is
        // 0x20. With one byte a row, columns from the ninth on are dropped.
        bits |= 0x8000u >> x;
      }
    }
    bytes.push_back(static_cast<uint8_t>(bits >> 8));
    if (rowBytes == 2) {
      bytes.push_back(static_cast<uint8_t>(bits));
    }
  }
  return bytes;
}

// A glyph of width 0 gives height empty strings, not an empty list.
std::vector<std::string> Rows(const FontGlyphImage& glyph, int height) {
  std::vector<std::string> rows;
  for (int y = 0; y < height; ++y) {
    std::string row;
    for (int x = 0; x < glyph.width; ++x) {
      row += glyph.ink[static_cast<size_t>(y) * glyph.width + x] != 0 ? '#' : '.';
    }
    rows.push_back(row);
  }
  return rows;
}

// The ink lies in columns 1 to 3 of an 8-pixel cell, so the reader must cut the glyph to 3 pixels:
// "..#....." becomes ".#.".
const std::vector<std::string> kLetter = {"..#.....", ".#.#....", ".###....", ".#.#...."};

TEST(ReadPsfFont, Version1MapsLatin1CharactersThroughItsTableAndCutsGlyphs) {
  // A version 1 header: two magic bytes, a mode that says a character table follows the 256
  // glyphs, and 4 bytes a glyph, which is also the height.
  std::vector<uint8_t> bytes = {0x36, 0x04, 0x02, 4};
  for (int glyph = 0; glyph < 256; ++glyph) {
    // Glyph 6 is solid ink, so that 'B' would get a visible width if its sequence were wrongly
    // taken as a single character.
    std::vector<uint8_t> cell = glyph == 5 ? Cell(kLetter, 1) : std::vector<uint8_t>(4, glyph == 6 ? 0xFF : 0);
    bytes.insert(bytes.end(), cell.begin(), cell.end());
  }
  for (int glyph = 0; glyph < 256; ++glyph) {
    if (glyph == 5) {  // "A" and "Ä"
      PutLittle(&bytes, 'A', 2);
      PutLittle(&bytes, 0xC4, 2);
    } else if (glyph == 6) {  // only a sequence: "B" followed by a combining mark
      // 0xFFFE opens a sequence: the codes after it stand for the glyph together, not one by one.
      PutLittle(&bytes, 0xFFFE, 2);
      PutLittle(&bytes, 'B', 2);
      PutLittle(&bytes, 0x301, 2);
    } else if (glyph == 7) {
      PutLittle(&bytes, 0x263A, 2);  // beyond Latin-1
    }
    // The end mark is written for glyphs without characters too, because the table is matched to
    // the glyphs by counting these marks.
    PutLittle(&bytes, 0xFFFF, 2);
  }
  testing_support::TempDir folder;
  folder.Write("v1.psf", bytes);
  FontImage font;
  std::string error;
  ASSERT_TRUE(ReadPsfFont(folder.Path("v1.psf"), 1, &font, &error)) << error;
  EXPECT_EQ(font.height, 4);
  EXPECT_EQ(font.spacing, 1);
  ASSERT_EQ(font.glyphs.size(), 256u);
  // The glyph stands at the character's code, not at its place in the file, where it was number 5.
  EXPECT_EQ(Rows(font.glyphs['A'], 4), (std::vector<std::string>{".#.", "#.#", "###", "#.#"}));
  EXPECT_EQ(Rows(font.glyphs[0xC4], 4), Rows(font.glyphs['A'], 4));
  EXPECT_EQ(font.glyphs['B'].width, 0) << "a sequence is not a character";
  // The space has no ink to cut to, so its width comes from the cell: 8 / 2 = 4 here, and 10 / 2 =
  // 5 in the version 2 test.
  EXPECT_EQ(font.glyphs[' '].width, 4) << "a space is half a cell";
  EXPECT_EQ(font.glyphs[5].width, 0) << "control codes have no glyph";
}

TEST(ReadPsfFont, Version2ReadsWideCellsAndUtf8Tables) {
  std::vector<uint8_t> bytes;
  // The version 2 header as eight 32-bit numbers: magic, version, header size 32, the flag for a
  // character table, 3 glyphs, 4 bytes a glyph, height 2 and width 10. A 10-pixel row takes 2
  // bytes, and two rows make the 4.
  for (uint32_t value : {0x864AB572u, 0u, 32u, 1u, 3u, 4u, 2u, 10u}) {
    PutLittle(&bytes, value, 4);
  }
  const std::vector<uint8_t> wide = Cell({"#........#", "##......##"}, 2);
  const std::vector<uint8_t> empty(4, 0);
  const std::vector<uint8_t> narrow = Cell({"...#", "...#"}, 2);
  for (const auto* cell : {&wide, &empty, &narrow}) {
    bytes.insert(bytes.end(), cell->begin(), cell->end());
  }
  // Version 2 tables hold UTF-8, with 0xFF to end a glyph's entry and 0xFE to open a sequence.
  const std::vector<uint8_t> table = {'W', 0xC3, 0xA9, 0xFF,  // "W" and "é"
                                      0xFE, 'x', 0xFF,        // a sequence only
                                      '|', 0xFF};
  bytes.insert(bytes.end(), table.begin(), table.end());
  testing_support::TempDir folder;
  folder.Write("v2.psf", bytes);
  FontImage font;
  std::string error;
  ASSERT_TRUE(ReadPsfFont(folder.Path("v2.psf"), 2, &font, &error)) << error;
  EXPECT_EQ(Rows(font.glyphs['W'], 2), (std::vector<std::string>{"#........#", "##......##"}));
  EXPECT_EQ(font.glyphs[0xE9].width, 10);
  EXPECT_EQ(font.glyphs['x'].width, 0);
  // The bar's ink is in column 3 alone, so 1 of the 10 columns is left.
  EXPECT_EQ(Rows(font.glyphs['|'], 2), (std::vector<std::string>{"#", "#"}));
  EXPECT_EQ(font.glyphs[' '].width, 5);

  // The byte dropped is the 0xFF that closes the last glyph's entry.
  folder.Write("cut.psf", std::vector<uint8_t>(bytes.begin(), bytes.end() - 1));
  EXPECT_FALSE(ReadPsfFont(folder.Path("cut.psf"), 2, &font, &error)) << "its table ends early";
  folder.Write("other", std::string("not a font"));
  EXPECT_FALSE(ReadPsfFont(folder.Path("other"), 2, &font, &error));
  EXPECT_FALSE(ReadPsfFont(folder.Path("missing"), 2, &font, &error));
}

class SampleFontsTest : public testing_support::WindowSystemTest {};

// Draws a line in each of the ten sample fonts and writes the screen to an image file.
TEST_F(SampleFontsTest, EachDrawsALineThatFitsTheScreen) {
  std::string error;
  ASSERT_TRUE(WriteSampleFonts(folder().string(), &error)) << error;
  StartLibrary();
  int window = platform::WindowCreate(0, 0, 640, 480, 0x0841, 0);
  int y = 4;
  for (int number = 0; number < 10; ++number) {
    platform::TextSetFont(number);
    ASSERT_EQ(platform::TextGetFontNumber(), number);
    char line[96];
    // The bytes above 0x7F are Latin-1 codes. A hex escape takes in every hex digit behind it, so
    // the next character must not be 0-9 or a-f; here it is a backslash, a space or '!'.
    std::snprintf(line, sizeof line, "Font %d: Quick brown fox, 0123456789 \xC4\xD6\xDC \xE4\xF6\xFC \xE9!", number);
    ASSERT_EQ(platform::WindowPrintText(window, line, 0, 8, y, 0xFFFF), 0) << "font " << number << " fits";
    const uint16_t* pixels = platform::WindowGetBuffer(window);
    int inked = 0;
    // Counts the text colour over this line's rows alone; the window's background is 0x0841, so it
    // does not count as ink.
    for (int row = y; row < y + platform::TextGetHeight(); ++row) {
      for (int x = 0; x < 640; ++x) {
        inked += pixels[row * 640 + x] == 0xFFFF ? 1 : 0;
      }
    }
    EXPECT_GT(inked, 100) << "font " << number;
    // Six rows are left free between lines, so the next count starts below this line.
    y += platform::TextGetHeight() + 6;
  }
  platform::WindowDraw(window);
  // This is the test framework's own temporary folder, not the fixture's, which goes away in
  // TearDown; the image stays for viewing.
  const std::string image = testing::TempDir() + "qor2_sample_fonts.ppm";
  ASSERT_TRUE(backend().WritePpm(image));
  std::printf("sample fonts drawn into %s\n", image.c_str());
}

// Body text (font 5) goes 10 pixels a line, and the turn clock's text fits the clock pane of the
// first layout, 33 pixels wide and 11 high; the lower-case descenders stay.
TEST_F(SampleFontsTest, BodyTextSetsTenPixelLinesAndTheClockFitsItsPane) {
  std::string error;
  ASSERT_TRUE(WriteSampleFonts(folder().string(), &error)) << error;
  StartLibrary();
  platform::TextSetFont(5);
  EXPECT_EQ(platform::TextGetHeight(), 10);
  // The digits of a proportional font may differ in width, so two clock texts are measured.
  EXPECT_LE(platform::TextGetStringWidth("00:00"), 33);
  EXPECT_LE(platform::TextGetStringWidth("59:59"), 33);
  const int window = platform::WindowCreate(0, 0, 64, 16, 0, 0);
  ASSERT_EQ(platform::WindowPrintText(window, "g", 0, 0, 0, 0xFFFF), 0);
  const uint16_t* pixels = platform::WindowGetBuffer(window);
  int lowest = -1;
  for (int row = 0; row < 16; ++row) {
    for (int x = 0; x < 64; ++x) {
      // Rows are scanned downwards, so the last hit is the lowest inked row; -1 would mean that
      // nothing was drawn.
      lowest = pixels[row * 64 + x] == 0xFFFF ? row : lowest;
    }
  }
  EXPECT_EQ(lowest, 9) << "the tail of the g on the line's last row";
}

}  // namespace
}  // namespace tools
