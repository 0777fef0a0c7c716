// The tests' plain font, made with the data builder's font writer.
#include "tests/support/test_font.h"

#include "tools/font_writer.h"

namespace testing_support {

// Fills a font image in memory with solid blocks, leaves the space blank, and has the font writer
// turn it into file bytes.
std::vector<uint8_t> TestFontFile() {
  tools::FontImage font;
  font.height = kTestFontHeight;
  font.spacing = 1;
  font.glyphs.resize(128);
  for (int code = ' ' + 1; code < 127; ++code) {
    tools::FontGlyphImage& glyph = font.glyphs[code];
    // With the spacing of 1, "M" takes 7 + 1 = 8 pixels and "a" 5 + 1 = 6.
    glyph.width = code == 'M' || code == 'W' ? kTestFontCell - 1 : kTestFontAdvance - 1;
    glyph.ink.assign(static_cast<size_t>(glyph.width) * kTestFontHeight, 1);
  }
  font.glyphs[' '].width = kTestFontAdvance - 1;
  font.glyphs[' '].ink.assign(static_cast<size_t>(kTestFontAdvance - 1) * kTestFontHeight, 0);
  return tools::BuildFontFile(font);
}

}  // namespace testing_support
