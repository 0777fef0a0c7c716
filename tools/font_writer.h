// Writes the library's bitmap font files "font%d.fon" (layout in platform/font.h), and makes the
// sample set's fonts from the console fonts of a Debian package (PSF, plain or gzip-packed).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace tools {

struct FontGlyphImage {
  int width = 0;
  std::vector<uint8_t> ink;  // height x width, row by row; non-zero is drawn
};

struct FontImage {
  int height = 0;
  int spacing = 0;
  std::vector<FontGlyphImage> glyphs;  // for the codes 0 to size - 1
};

// The file's bytes. Glyph bitmaps follow one another in code order, so that the last glyph ends
// the bitmap block as the loader expects; a glyph without width points at the block's end so far.
std::vector<uint8_t> BuildFontFile(const FontImage& font);

// Reads a PSF console font (version 1 or 2, optionally gzip-packed) and makes a proportional
// font of it: codes 0 to 255 take the glyphs of the Latin-1 characters of the same number, each
// cut to its inked columns; a space is half a cell wide, characters the font lacks have no
// width. False with `error` filled when the file cannot be read or is not a PSF font.
bool ReadPsfFont(const std::string& path, int spacing, FontImage* font, std::string* error);

// The folder of the console fonts the sample fonts are made from.
extern const char* const kConsoleFontFolder;

// Writes "font0.fon" to "font9.fon" into `folder`.
bool WriteSampleFonts(const std::string& folder, std::string* error);

}  // namespace tools
