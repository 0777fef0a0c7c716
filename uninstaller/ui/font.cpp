// Glyph shapes and text widths.
#include "uninstaller/ui/font.h"

namespace uninstaller::ui {

// Finds a character's width from its ink: the rows are ORed into one byte whose outermost set bits
// mark the first and last column. TextWidth adds up these advances. Codes without a printable
// glyph are measured as '?'.
GlyphShape ShapeOf(char32_t character) {
  if (character >= 256 || character < 0x20 || (character >= 0x7F && character < 0xA0)) {
    character = '?';
  }
  const uint8_t* rows = kFontGlyphRows[character];
  uint8_t ink = 0;
  for (int row = 0; row < kFontHeight; ++row) {
    ink |= rows[row];
  }
  if (ink == 0) {
    return {rows, 0, character == ' ' || character == 0xA0 ? kFontSpaceWidth : 0};
  }
  int first = 0;
  // The ink is not zero here, so both scans stop within the byte.
  while ((ink & (0x80 >> first)) == 0) {
    ++first;
  }
  int last = 7;
  while ((ink & (0x80 >> last)) == 0) {
    --last;
  }
  // Ink in columns 2 to 5 gives an advance of 5, four columns and a blank one.
  return {rows, first, last - first + 2};
}

int TextWidth(std::string_view text) {
  int width = 0;
  ForEachCharacter(text, [&](char32_t character) { width += ShapeOf(character).advance; });
  return width;
}

}  // namespace uninstaller::ui
