// The caption font's glyphs and the simple drawing the picture designs use.
#include "tools/caption_font.h"

#include <cstddef>

namespace tools {
namespace {

// Draws captions and simple shapes as palette indexes into a Canvas. DrawCaption looks up each
// character's glyph and paints every lit font pixel as a scale x scale square through FillRect.
// All shapes end in Canvas::Set, which does the clipping, so callers may pass coordinates that lie
// partly or wholly off the canvas. CaptionWidth uses the same advance as the drawing, which is
// what keeps centred captions centred.
constexpr int kGlyphWidth = 5;
constexpr int kAdvance = 6;  // one blank column between characters

struct Glyph {
  char character;
  // One string per row from the top, '#' for a lit pixel. Each must be exactly kGlyphWidth
  // characters, because DrawCaption reads all five columns without looking for the string's end.
  const char* rows[kCaptionHeight];
};

// The order is free, as the lookup is a linear search. Letters belong here as capitals: a
// small-letter entry would never be found, since FindGlyph folds the character first.
constexpr Glyph kGlyphs[] = {
    {'A', {" ### ", "#   #", "#   #", "#####", "#   #", "#   #", "#   #"}},
    {'B', {"#### ", "#   #", "#   #", "#### ", "#   #", "#   #", "#### "}},
    {'C', {" ### ", "#   #", "#    ", "#    ", "#    ", "#   #", " ### "}},
    {'D', {"#### ", "#   #", "#   #", "#   #", "#   #", "#   #", "#### "}},
    {'E', {"#####", "#    ", "#    ", "#### ", "#    ", "#    ", "#####"}},
    {'F', {"#####", "#    ", "#    ", "#### ", "#    ", "#    ", "#    "}},
    {'G', {" ### ", "#   #", "#    ", "# ###", "#   #", "#   #", " ####"}},
    {'H', {"#   #", "#   #", "#   #", "#####", "#   #", "#   #", "#   #"}},
    {'I', {" ### ", "  #  ", "  #  ", "  #  ", "  #  ", "  #  ", " ### "}},
    {'J', {"  ###", "   # ", "   # ", "   # ", "   # ", "#  # ", " ##  "}},
    {'K', {"#   #", "#  # ", "# #  ", "##   ", "# #  ", "#  # ", "#   #"}},
    {'L', {"#    ", "#    ", "#    ", "#    ", "#    ", "#    ", "#####"}},
    {'M', {"#   #", "## ##", "# # #", "# # #", "#   #", "#   #", "#   #"}},
    {'N', {"#   #", "##  #", "# # #", "#  ##", "#   #", "#   #", "#   #"}},
    {'O', {" ### ", "#   #", "#   #", "#   #", "#   #", "#   #", " ### "}},
    {'P', {"#### ", "#   #", "#   #", "#### ", "#    ", "#    ", "#    "}},
    {'Q', {" ### ", "#   #", "#   #", "#   #", "# # #", "#  # ", " ## #"}},
    {'R', {"#### ", "#   #", "#   #", "#### ", "# #  ", "#  # ", "#   #"}},
    {'S', {" ####", "#    ", "#    ", " ### ", "    #", "    #", "#### "}},
    {'T', {"#####", "  #  ", "  #  ", "  #  ", "  #  ", "  #  ", "  #  "}},
    {'U', {"#   #", "#   #", "#   #", "#   #", "#   #", "#   #", " ### "}},
    {'V', {"#   #", "#   #", "#   #", "#   #", "#   #", " # # ", "  #  "}},
    {'W', {"#   #", "#   #", "#   #", "# # #", "# # #", "# # #", " # # "}},
    {'X', {"#   #", "#   #", " # # ", "  #  ", " # # ", "#   #", "#   #"}},
    {'Y', {"#   #", "#   #", " # # ", "  #  ", "  #  ", "  #  ", "  #  "}},
    {'Z', {"#####", "    #", "   # ", "  #  ", " #   ", "#    ", "#####"}},
    {'0', {" ### ", "#   #", "#  ##", "# # #", "##  #", "#   #", " ### "}},
    {'1', {"  #  ", " ##  ", "  #  ", "  #  ", "  #  ", "  #  ", " ### "}},
    {'2', {" ### ", "#   #", "    #", "   # ", "  #  ", " #   ", "#####"}},
    {'3', {"#####", "   # ", "  #  ", "   # ", "    #", "#   #", " ### "}},
    {'4', {"   # ", "  ## ", " # # ", "#  # ", "#####", "   # ", "   # "}},
    {'5', {"#####", "#    ", "#### ", "    #", "    #", "#   #", " ### "}},
    {'6', {"  ## ", " #   ", "#    ", "#### ", "#   #", "#   #", " ### "}},
    {'7', {"#####", "    #", "   # ", "  #  ", " #   ", " #   ", " #   "}},
    {'8', {" ### ", "#   #", "#   #", " ### ", "#   #", "#   #", " ### "}},
    {'9', {" ### ", "#   #", "#   #", " ####", "    #", "   # ", " ##  "}},
    {'.', {"     ", "     ", "     ", "     ", "     ", " ##  ", " ##  "}},
    {',', {"     ", "     ", "     ", "     ", " ##  ", "  #  ", " #   "}},
    {':', {"     ", " ##  ", " ##  ", "     ", " ##  ", " ##  ", "     "}},
    {'-', {"     ", "     ", "     ", "#####", "     ", "     ", "     "}},
    {'!', {"  #  ", "  #  ", "  #  ", "  #  ", "  #  ", "     ", "  #  "}},
    {'?', {" ### ", "#   #", "    #", "   # ", "  #  ", "     ", "  #  "}},
    {'\'', {"  #  ", "  #  ", " #   ", "     ", "     ", "     ", "     "}},
    {'/', {"    #", "    #", "   # ", "  #  ", " #   ", "#    ", "#    "}},
    {'(', {"   # ", "  #  ", " #   ", " #   ", " #   ", "  #  ", "   # "}},
    {')', {" #   ", "  #  ", "   # ", "   # ", "   # ", "  #  ", " #   "}},
    {'%', {"##  #", "##  #", "   # ", "  #  ", " #   ", "#  ##", "#  ##"}},
};

// Null for a character without a glyph, the space among them. The pointer is into the constant
// table, so nobody frees it.
const Glyph* FindGlyph(char c) {
  if (c >= 'a' && c <= 'z') {
    c = static_cast<char>(c - 'a' + 'A');
  }
  for (const Glyph& glyph : kGlyphs) {
    if (glyph.character == c) {
      return &glyph;
    }
  }
  return nullptr;
}

}  // namespace

void Canvas::Set(int x, int y, uint8_t colour) {
  // The x test matters as much as the y test: on a canvas 10 wide, (10, 0) would otherwise land on
  // index 10, the first pixel of row 1.
  if (x >= 0 && y >= 0 && x < width && y < height) {
    pixels[static_cast<size_t>(y) * width + x] = colour;
  }
}

void Canvas::FillRect(int x, int y, int w, int h, uint8_t colour) {
  // A zero or negative width or height paints nothing, because the loops do not start.
  for (int row = y; row < y + h; ++row) {
    for (int column = x; column < x + w; ++column) {
      Set(column, row, colour);
    }
  }
}

void Canvas::Frame(int x, int y, int w, int h, int thickness, uint8_t colour) {
  // The four bars lie inside the rectangle and overlap at the corners. With Frame(0, 0, 10, 8, 2,
  // c) the bottom bar starts at row 6 and the right bar at column 8.
  FillRect(x, y, w, thickness, colour);
  FillRect(x, y + h - thickness, w, thickness, colour);
  FillRect(x, y, thickness, h, colour);
  FillRect(x + w - thickness, y, thickness, h, colour);
}

void Canvas::FillCircle(int cx, int cy, int radius, uint8_t colour) {
  for (int dy = -radius; dy <= radius; ++dy) {
    for (int dx = -radius; dx <= radius; ++dx) {
      // Comparing squares avoids roots and rounding. The circle spans 2 * radius + 1 pixels;
      // radius 0 gives one pixel, radius 1 a plus of five, and a negative radius nothing.
      if (dx * dx + dy * dy <= radius * radius) {
        Set(cx + dx, cy + dy, colour);
      }
    }
  }
}

int CaptionWidth(std::string_view text, int scale) {
  // The last character's blank column is left out: "AB" at scale 2 is (2 * 6 - 1) * 2 = 22. Empty
  // text needs its own case, or it would come out as -scale.
  return text.empty() ? 0 : (static_cast<int>(text.size()) * kAdvance - 1) * scale;
}

void DrawCaption(Canvas* canvas, int x, int y, std::string_view text, int scale, uint8_t colour) {
  for (size_t i = 0; i < text.size(); ++i) {
    const Glyph* glyph = FindGlyph(text[i]);
    if (glyph == nullptr) {
      // The position comes from the index, not from a running sum, so a skipped character still
      // leaves a gap of a full advance. That is how spaces work.
      continue;
    }
    // With x = 10 and scale 3, the third character starts at 10 + 2 * 6 * 3 = 46.
    const int left = x + static_cast<int>(i) * kAdvance * scale;
    for (int row = 0; row < kCaptionHeight; ++row) {
      for (int column = 0; column < kGlyphWidth; ++column) {
        if (glyph->rows[row][column] == '#') {
          canvas->FillRect(left + column * scale, y + row * scale, scale, scale, colour);
        }
      }
    }
  }
}

void DrawCaptionCentred(Canvas* canvas, int y, std::string_view text, int scale, uint8_t colour) {
  // On a canvas 100 wide, a 22-pixel caption starts at 39. A caption wider than the canvas gets a
  // negative start and is cut at both ends by Set.
  DrawCaption(canvas, (canvas->width - CaptionWidth(text, scale)) / 2, y, text, scale, colour);
}

}  // namespace tools
