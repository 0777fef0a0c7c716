// The library's bitmap fonts: the ten "font%d.fon" files, their checks, and the built-in text
// operations over the current one.
//
// Font file, little-endian int32 fields:
//   0: glyph count n (glyphs for the codes 0 to n - 1)   4: height h   8: spacing s
//   12, 16: reserved
//   20: n glyph entries {width in pixels, offset of its bitmap in the bitmap block}
//   20 + 8n: the bitmap block, as long as the last glyph's bitmap reaches (offset + h x row bytes)
// A glyph's bitmap is h rows of (width + 7) / 8 bytes; the leftmost pixel is the top bit of the
// first byte; set bits are drawn, clear bits leave the pixel alone.
#pragma once

#include <cstdint>

namespace platform {

constexpr int kFontCount = 10;
constexpr int kFontHeaderSize = 20;
constexpr int kFontGlyphEntrySize = 8;

// What the loader accepts. A file outside these bounds, or with a glyph whose bitmap does not
// lie inside the bitmap block, is treated as missing.
constexpr int kFontMaxGlyphs = 256;
constexpr int kFontMaxHeight = 255;
constexpr int kFontMaxGlyphWidth = 255;
constexpr int kFontMaxSpacing = 255;
constexpr int32_t kFontMaxBitmapBytes = 1 << 21;

// Bits of the colour-and-flags value of the draw operation; the low 16 bits are the pixel.
constexpr int32_t kTextShadow = 0x10000;
constexpr int32_t kTextUnderline = 0x20000;
// kTextFixedPitch (0x40000) is declared with the window manager's text flags.

struct FontGlyph {
  int32_t width;
  int32_t offset;  // of its bitmap in the block
};

struct BitmapFont {
  int32_t glyphCount = 0;  // 0: missing or unreadable
  int32_t height = 0;
  int32_t spacing = 0;
  FontGlyph* glyphs = nullptr;  // library memory
  uint8_t* bitmaps = nullptr;   // library memory
};

// Reads exactly `size` bytes into `buffer`; false when fewer are there.
using FontReadFunction = bool (*)(void* context, void* buffer, int32_t size);

// Reads and checks one font; on any failure frees what it took and leaves the font empty.
bool FontLoad(BitmapFont* font, FontReadFunction read, void* context);
void FontFree(BitmapFont* font);

// The ten fonts of the library. FontLoadFile reads "font%d.fon" through the file layer.
BitmapFont& FontAt(int number);
bool FontLoadFile(int number);
void FontFreeAll();  // also forgets the current font

// The built-in manager's select operation: a number below 10 whose font has glyphs becomes the
// current font; anything else keeps the current one.
void FontSelect(int number);

// The built-in text operations over the current font (0 or nothing while there is none).
// FontDrawString draws with the string's top-left corner at `buffer` and does not clip below:
// the caller keeps the rows (and, with a shadow, one more row and column) inside its buffer.
void FontDrawString(uint16_t* buffer, const char* text, int maxWidth, int pitch, int32_t value);
int FontGetHeight();
int FontGetStringWidth(const char* text);
int FontGetCharWidth(int code);
int FontGetMonoStringWidth(const char* text);
int FontGetSpacing();
int FontGetStringArea(const char* text);
int FontGetCellWidth();

}  // namespace platform
