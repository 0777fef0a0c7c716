// Text of the library and the game: the font managers and the current font, through whose eight
// callbacks every text is measured and drawn. The game picks a font with TextSetFont, then calls
// the Text* operations, which answer 0 (or draw nothing) while no font is set.
#pragma once

#include <cstdint>

namespace platform {

struct TextCallbacks {
  void (*drawString)(uint16_t* buffer, const char* text, int maxWidth, int pitch, int32_t value);
  int (*getHeight)();
  int (*getStringWidth)(const char* text);
  int (*getCharWidth)(int code);
  int (*getMonoStringWidth)(const char* text);
  int (*getSpacing)();
  int (*getStringArea)(const char* text);
  int (*getCellWidth)();
};

// A manager serves the font numbers from `lowest` to `highest`.
struct FontManager {
  int lowest;
  int highest;
  void (*select)(int number);
  TextCallbacks callbacks;
};

constexpr int kMaxFontManagers = 10;

// Loads the fonts and registers the built-in manager for 0 to 9, then selects the first font
// that loaded. -1 when no font loads or the manager is refused.
int TextInit();
// Frees the fonts and forgets the managers and the current font, so that a later TextInit starts
// afresh and nothing measures with freed glyphs.
void TextExit();

// The manager serving `number` becomes current and selects it; a number no manager serves
// changes nothing. The number is recorded even when its font is empty and the font stays.
void TextSetFont(int number);
int TextGetFontNumber();  // -1 until a font is set

// The current callbacks. `value` carries the pixel in its low 16 bits and the kTextShadow,
// kTextUnderline and kTextFixedPitch bits.
void TextDrawString(uint16_t* buffer, const char* text, int maxWidth, int pitch, int32_t value);
int TextGetHeight();
int TextGetStringWidth(const char* text);
int TextGetCharWidth(int code);
int TextGetMonoStringWidth(const char* text);
int TextGetSpacing();
int TextGetStringArea(const char* text);
int TextGetCellWidth();

}  // namespace platform
