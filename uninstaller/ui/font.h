// The uninstaller's one bitmap font: 13 pixels a line, proportional, Latin-1. A character takes
// its inked columns and one blank column; the space takes 2. Characters outside Latin-1 and
// malformed UTF-8 show as '?'.
#pragma once

#include <cstdint>
#include <string_view>

#include "uninstaller/environment/utf8.h"

namespace uninstaller::ui {

constexpr int kFontHeight = 13;
constexpr int kFontSpaceWidth = 2;

extern const uint8_t kFontGlyphRows[256][kFontHeight];

struct GlyphShape {
  const uint8_t* rows = nullptr;  // kFontHeight rows, the leftmost cell pixel in the top bit
  int firstColumn = 0;            // of the ink within the cell
  int advance = 0;                // pixels to the next character
};

GlyphShape ShapeOf(char32_t character);

int TextWidth(std::string_view text);

// Calls `draw` with each character of a UTF-8 text in turn.
template <typename Draw>
void ForEachCharacter(std::string_view text, Draw draw) {
  size_t at = 0;
  while (at < text.size()) {
    char32_t character;
    if (!NextUtf8Character(text, &at, &character)) {
      character = '?';
      ++at;
    }
    draw(character);
  }
}

}  // namespace uninstaller::ui
