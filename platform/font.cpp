// Bitmap fonts: loading and checking the font files, and the built-in text operations.
#include "platform/font.h"

#include <algorithm>
#include <cstddef>
#include <cstdio>
#include <cstring>

#include "platform/byte_order.h"
#include "platform/color_palette.h"
#include "platform/file_database.h"
#include "platform/guarded_memory.h"
#include "platform/window_manager.h"

namespace platform {
namespace {

// Fonts live in a fixed set of slots, and one of them can be selected as current. FontLoad takes a
// font from any byte source and fills a slot after checking it, while FontLoadFile feeds it from
// the file database. Drawing and measuring work on the selected font and do nothing, or answer 0,
// when none is selected. So the order is load, select, then draw or measure. The selection is a
// pointer into the slots, which means that reloading a slot also changes the font in use.
struct FontState {
  BitmapFont fonts[kFontCount];
  const BitmapFont* current = nullptr;
};

FontState& State() {
  static FontState state;
  return state;
}

int32_t LittleInt32(const uint8_t* bytes) { return static_cast<int32_t>(LoadLe32(bytes)); }

// Rows are padded to whole bytes: width 8 takes 1 byte and width 9 takes 2. The 64-bit result
// keeps the size sums in FontLoad from overflowing.
int64_t RowBytes(int32_t width) { return (int64_t{width} + 7) / 8; }

bool ReadFromDbFile(void* context, void* buffer, int32_t size) {
  // Asking for one item of the full size turns a short read into a failure. Size 0, which a font
  // without any pixels asks for, succeeds without a read.
  return size == 0 || DbRead(buffer, size, 1, static_cast<DbFile*>(context)) == 1;
}

const FontGlyph* GlyphOf(const BitmapFont& font, unsigned char code) {
  // The code is unsigned, so one comparison covers the whole range. Callers have to handle null
  // for characters the font lacks.
  return code < font.glyphCount ? &font.glyphs[code] : nullptr;
}

void DrawGlyph(const BitmapFont& font, const FontGlyph& glyph, uint16_t* buffer, ptrdiff_t pitch,
               uint16_t pixel) {
  const int64_t rowBytes = RowBytes(glyph.width);
  const uint8_t* bits = font.bitmaps + glyph.offset;
  for (int y = 0; y < font.height; ++y, bits += rowBytes, buffer += pitch) {
    for (int x = 0; x < glyph.width; ++x) {
      // The highest bit is the leftmost pixel: x = 10 tests 0x20 in byte 1. Clear bits leave the
      // buffer as it was, so text is drawn without a background.
      if ((bits[x >> 3] & (0x80 >> (x & 7))) != 0) {
        buffer[x] = pixel;
      }
    }
  }
}

}  // namespace

// The record is overwritten without being freed, so a font that is already loaded must go through
// FontFree first. The data is checked in local copies, and the record is filled after the last
// read has succeeded, so a failure leaves it empty.
bool FontLoad(BitmapFont* font, FontReadFunction read, void* context) {
  *font = BitmapFont{};
  uint8_t header[kFontHeaderSize];
  if (!read(context, header, kFontHeaderSize)) {
    return false;
  }
  const int32_t count = LittleInt32(header);
  const int32_t height = LittleInt32(header + 4);
  const int32_t spacing = LittleInt32(header + 8);
  // These limits come before the table is read because count decides how much goes into the fixed
  // local arrays.
  if (count <= 0 || count > kFontMaxGlyphs || height <= 0 || height > kFontMaxHeight ||
      spacing < 0 || spacing > kFontMaxSpacing) {
    return false;
  }
  uint8_t table[kFontMaxGlyphs * kFontGlyphEntrySize];
  if (!read(context, table, count * kFontGlyphEntrySize)) {
    return false;
  }
  FontGlyph glyphs[kFontMaxGlyphs] = {};
  for (int i = 0; i < count; ++i) {
    glyphs[i] = {LittleInt32(table + i * kFontGlyphEntrySize),
                 LittleInt32(table + i * kFontGlyphEntrySize + 4)};
    if (glyphs[i].width < 0 || glyphs[i].width > kFontMaxGlyphWidth || glyphs[i].offset < 0 ||
        glyphs[i].offset > kFontMaxBitmapBytes) {
      return false;
    }
  }
  // The block is as long as the last glyph reaches; every glyph must lie inside it, or drawing
  // would read past it.
  auto end = [height](const FontGlyph& glyph) { return glyph.offset + height * RowBytes(glyph.width); };
  // With height 8, a last glyph at offset 100 and 9 pixels wide ends at 100 + 8 * 2 = 116, so the
  // block is 116 bytes.
  const int64_t blockSize = end(glyphs[count - 1]);
  if (blockSize > kFontMaxBitmapBytes) {
    return false;
  }
  for (int i = 0; i < count; ++i) {
    if (end(glyphs[i]) > blockSize) {
      return false;
    }
  }
  auto* glyphTable = static_cast<FontGlyph*>(MemAlloc(sizeof(FontGlyph) * count));
  // At least one byte is requested, so a font whose glyphs are all empty does not depend on what a
  // zero-size allocation returns.
  auto* bitmaps = static_cast<uint8_t*>(MemAlloc(static_cast<size_t>(std::max<int64_t>(blockSize, 1))));
  // The order matters: the bitmaps are read only once both blocks exist. Any failure here gives up
  // both.
  if (glyphTable == nullptr || bitmaps == nullptr ||
      !read(context, bitmaps, static_cast<int32_t>(blockSize))) {
    MemFree(glyphTable);
    MemFree(bitmaps);
    return false;
  }
  std::copy(glyphs, glyphs + count, glyphTable);
  font->glyphCount = count;
  font->height = height;
  font->spacing = spacing;
  font->glyphs = glyphTable;
  font->bitmaps = bitmaps;
  return true;
}

void FontFree(BitmapFont* font) {
  MemFree(font->glyphs);
  MemFree(font->bitmaps);
  *font = BitmapFont{};
}

// The number is not checked, so it must lie from 0 to kFontCount - 1. FontSelect tests the range
// before calling this.
BitmapFont& FontAt(int number) { return State().fonts[number]; }

bool FontLoadFile(int number) {
  BitmapFont& font = FontAt(number);
  // The old font goes first, so a failed load leaves the slot empty and does not bring the
  // previous font back.
  FontFree(&font);
  char name[16];
  std::snprintf(name, sizeof name, "font%d.fon", number);
  // Binary mode is required, as text mode would turn a CR LF pair inside the bitmaps into one byte
  // and shift everything after it.
  DbFile* file = DbOpen(name, "rb");
  if (file == nullptr) {
    return false;
  }
  bool loaded = FontLoad(&font, ReadFromDbFile, file);
  DbFileClose(file);
  return loaded;
}

void FontFreeAll() {
  FontState& state = State();
  for (BitmapFont& font : state.fonts) {
    FontFree(&font);
  }
  // The selection is dropped along with the fonts, so drawing stops until FontSelect is called
  // again.
  state.current = nullptr;
}

void FontSelect(int number) {
  // A number out of range or an empty slot leaves the current selection as it is.
  if (number >= 0 && number < kFontCount && FontAt(number).glyphCount > 0) {
    State().current = &FontAt(number);
  }
}

void FontDrawString(uint16_t* buffer, const char* text, int maxWidth, int pitch, int32_t value) {
  const BitmapFont* font = State().current;
  if (font == nullptr || buffer == nullptr || text == nullptr) {
    return;
  }
  // The shadow is the same text drawn first, one pixel right and one row down, so that the text
  // itself covers it. The flag has to be cleared before the call or the recursion would not end.
  // The other flags stay, and only the low 16 bits, the colour, are replaced.
  if ((value & kTextShadow) != 0) {
    value &= ~kTextShadow;
    const int32_t shadow = (value & ~0xFFFF) | (ColorFromRGB555(0) & 0xFFFF);
    FontDrawString(buffer + pitch + 1, text, maxWidth, pitch, shadow);
  }
  const bool fixedPitch = (value & kTextFixedPitch) != 0;
  const int cell = fixedPitch ? FontGetCellWidth() : 0;
  const auto pixel = static_cast<uint16_t>(value);
  int position = 0;
  for (const char* c = text; *c != '\0'; ++c) {
    const FontGlyph* glyph = GlyphOf(*font, static_cast<unsigned char>(*c));
    if (glyph == nullptr) {
      continue;
    }
    // Fixed pitch centres each glyph in its cell without the spacing: with a cell of 11, spacing 1
    // and a glyph 4 wide, it starts (11 - 1 - 4) / 2 = 3 pixels in.
    const int left = fixedPitch ? position + (cell - font->spacing - glyph->width) / 2 : position;
    const int advance = fixedPitch ? cell : glyph->width + font->spacing;
    // Characters are drawn whole or not at all, and the spacing counts: with advances of 7 and
    // maxWidth 20, two fit and the third would reach 21.
    if (position + advance > maxWidth) {
      break;
    }
    DrawGlyph(*font, *glyph, buffer + left, pitch, pixel);
    position += advance;
  }
  if ((value & kTextUnderline) != 0) {
    // The line lies on the font's bottom row and runs as far as the text got, including the
    // spacing after the last character.
    std::fill_n(buffer + static_cast<ptrdiff_t>(font->height - 1) * pitch, position, pixel);
  }
}

int FontGetHeight() { return State().current != nullptr ? State().current->height : 0; }

int FontGetStringWidth(const char* text) {
  const BitmapFont* font = State().current;
  int width = 0;
  // Sums the same advances as proportional drawing, so the spacing after the last character is
  // included and characters without a glyph add nothing.
  for (const char* c = text; font != nullptr && c != nullptr && *c != '\0'; ++c) {
    if (const FontGlyph* glyph = GlyphOf(*font, static_cast<unsigned char>(*c))) {
      width += glyph->width + font->spacing;
    }
  }
  return width;
}

int FontGetCharWidth(int code) {
  const BitmapFont* font = State().current;
  const FontGlyph* glyph = font != nullptr ? GlyphOf(*font, static_cast<unsigned char>(code)) : nullptr;
  // The bare glyph width, without the spacing that FontGetStringWidth adds.
  return glyph != nullptr ? glyph->width : 0;
}

int FontGetMonoStringWidth(const char* text) {
  // Every byte counts as one cell, whether or not the font has a glyph for it.
  return text != nullptr ? FontGetCellWidth() * static_cast<int>(std::strlen(text)) : 0;
}

int FontGetSpacing() { return State().current != nullptr ? State().current->spacing : 0; }

int FontGetStringArea(const char* text) { return FontGetStringWidth(text) * FontGetHeight(); }

int FontGetCellWidth() {
  const BitmapFont* font = State().current;
  if (font == nullptr) {
    return 0;
  }
  // The widest glyph is searched for on each call, so the result follows a change of font without
  // any stored value to update.
  int widest = 0;
  for (int i = 0; i < font->glyphCount; ++i) {
    widest = std::max(widest, font->glyphs[i].width);
  }
  return widest + font->spacing;
}

}  // namespace platform
