// Font files for the library, and the sample fonts made from Debian's console fonts.
#include "tools/font_writer.h"

#include <zlib.h>

#include <algorithm>
#include <cstddef>
#include <cstdio>
#include <optional>

#include "platform/byte_order.h"
#include "tools/palette_writer.h"

namespace tools {
namespace {

uint32_t GetUint32(const std::vector<uint8_t>& bytes, size_t at) {
  return platform::LoadLe32(bytes.data() + at);
}

// The whole file; zlib reads plain files as they are.
bool ReadWholeFile(const std::string& path, std::vector<uint8_t>* bytes) {
  gzFile file = gzopen(path.c_str(), "rb");
  if (file == nullptr) {
    return false;
  }
  uint8_t chunk[16384];
  int got = 0;
  while ((got = gzread(file, chunk, sizeof chunk)) > 0) {
    bytes->insert(bytes->end(), chunk, chunk + got);
  }
  return gzclose(file) == Z_OK && got == 0;
}

// A console font as it is stored: fixed-size cells and, per glyph, the characters it shows.
struct ConsoleFont {
  int count = 0;
  int width = 0;
  int height = 0;
  size_t glyphStart = 0;
  size_t glyphBytes = 0;
  std::vector<int> glyphOfCharacter = std::vector<int>(256, -1);  // Latin-1 code to glyph
};

void MapCharacter(ConsoleFont* font, uint32_t character, int glyph) {
  if (character < 256 && font->glyphOfCharacter[character] < 0) {
    font->glyphOfCharacter[character] = glyph;
  }
}

// Unicode table of version 1: per glyph little-endian 16-bit characters up to 0xFFFF; after a
// 0xFFFE come sequences, which a single byte cannot show.
bool ReadTable1(const std::vector<uint8_t>& bytes, size_t at, ConsoleFont* font) {
  for (int glyph = 0; glyph < font->count; ++glyph) {
    bool inSequences = false;
    for (;;) {
      if (at + 2 > bytes.size()) {
        return false;
      }
      const uint32_t value = bytes[at] | bytes[at + 1] << 8;
      at += 2;
      if (value == 0xFFFF) {
        break;
      }
      inSequences = inSequences || value == 0xFFFE;
      if (!inSequences) {
        MapCharacter(font, value, glyph);
      }
    }
  }
  return true;
}

// Unicode table of version 2: per glyph UTF-8 characters up to a 0xFF byte; 0xFE starts the
// sequences. Only characters below 256 matter here (one or two UTF-8 bytes).
bool ReadTable2(const std::vector<uint8_t>& bytes, size_t at, ConsoleFont* font) {
  for (int glyph = 0; glyph < font->count; ++glyph) {
    bool inSequences = false;
    for (;;) {
      if (at >= bytes.size()) {
        return false;
      }
      const uint8_t lead = bytes[at++];
      if (lead == 0xFF) {
        break;
      }
      inSequences = inSequences || lead == 0xFE;
      if (inSequences || lead >= 0x80) {
        if ((lead & 0xE0) == 0xC0 && at < bytes.size() && !inSequences) {
          MapCharacter(font, (lead & 0x1Fu) << 6 | (bytes[at] & 0x3Fu), glyph);
        }
        continue;
      }
      MapCharacter(font, lead, glyph);
    }
  }
  return true;
}

std::optional<ConsoleFont> ParseConsoleFont(const std::vector<uint8_t>& bytes) {
  ConsoleFont font;
  bool hasTable = false;
  int version = 0;
  if (bytes.size() >= 4 && bytes[0] == 0x36 && bytes[1] == 0x04) {
    version = 1;
    font.count = (bytes[2] & 0x01) != 0 ? 512 : 256;
    font.width = 8;
    font.height = bytes[3];
    font.glyphStart = 4;
    font.glyphBytes = bytes[3];
    hasTable = (bytes[2] & 0x06) != 0;
  } else if (bytes.size() >= 32 && GetUint32(bytes, 0) == 0x864AB572) {
    version = 2;
    font.glyphStart = GetUint32(bytes, 8);
    hasTable = (GetUint32(bytes, 12) & 0x1) != 0;
    font.count = static_cast<int>(std::min<uint32_t>(GetUint32(bytes, 16), 65536));
    font.glyphBytes = GetUint32(bytes, 20);
    font.height = static_cast<int>(std::min<uint32_t>(GetUint32(bytes, 24), 1024));
    font.width = static_cast<int>(std::min<uint32_t>(GetUint32(bytes, 28), 1024));
  } else {
    return std::nullopt;
  }
  const size_t rowBytes = (static_cast<size_t>(font.width) + 7) / 8;
  const size_t glyphsEnd = font.glyphStart + font.glyphBytes * font.count;
  if (font.height <= 0 || font.width <= 0 || font.glyphBytes < rowBytes * font.height ||
      glyphsEnd > bytes.size()) {
    return std::nullopt;
  }
  if (!hasTable) {
    for (int code = 0; code < std::min(font.count, 256); ++code) {
      font.glyphOfCharacter[code] = code;
    }
  } else if (!(version == 1 ? ReadTable1(bytes, glyphsEnd, &font)
                            : ReadTable2(bytes, glyphsEnd, &font))) {
    return std::nullopt;
  }
  return font;
}

// The glyph cut to the columns that hold ink.
FontGlyphImage CutGlyph(const std::vector<uint8_t>& bytes, const ConsoleFont& font, int glyph) {
  const size_t rowBytes = (static_cast<size_t>(font.width) + 7) / 8;
  const uint8_t* cell = bytes.data() + font.glyphStart + font.glyphBytes * glyph;
  auto inked = [&](int x, int y) { return (cell[y * rowBytes + x / 8] & (0x80 >> (x % 8))) != 0; };
  int first = font.width, last = -1;
  for (int y = 0; y < font.height; ++y) {
    for (int x = 0; x < font.width; ++x) {
      if (inked(x, y)) {
        first = std::min(first, x);
        last = std::max(last, x);
      }
    }
  }
  FontGlyphImage image;
  if (last < first) {
    return image;
  }
  image.width = last - first + 1;
  for (int y = 0; y < font.height; ++y) {
    for (int x = first; x <= last; ++x) {
      image.ink.push_back(inked(x, y) ? 1 : 0);
    }
  }
  return image;
}

bool IsSpace(int code) { return code == ' ' || code == 0xA0; }
bool IsControl(int code) { return code < 0x20 || (code >= 0x7F && code < 0xA0); }

struct SampleFont {
  const char* file;
  int spacing;
  int leading = 0;  // blank rows added under every glyph, for a console font that has none
  int topCut = 0;   // rows taken off the top of every glyph (where only accents reach)
};

// Font 1 serves titles and buttons; font 2 the game screen's button captions, which must fit its
// 13-pixel buttons; font 5 body text, which the game sets 10 pixels a line (the font's height
// where it sets a page) and into panes 11 pixels high and 33 wide, where the turn clock's "00:00"
// must fit. The others give smaller and larger sizes. Every one is readable on a 640 x 480 screen.
constexpr SampleFont kSampleFonts[10] = {
    {"Lat15-Terminus12x6.psf.gz", 1},
    {"Lat15-TerminusBold16.psf.gz", 1},
    {"Lat15-Terminus12x6.psf.gz", 1},
    {"Lat15-TerminusBold14.psf.gz", 1},
    {"Lat15-TerminusBold20x10.psf.gz", 1},
    {"Lat15-Terminus12x6.psf.gz", 1, 0, 2},
    {"Lat15-TerminusBold24x12.psf.gz", 2},
    {"Lat15-Fixed13.psf.gz", 1},
    {"Lat15-VGA8.psf.gz", 1},
    {"Lat15-TerminusBold28x14.psf.gz", 2},
};

}  // namespace

const char* const kConsoleFontFolder = "/usr/share/consolefonts";

std::vector<uint8_t> BuildFontFile(const FontImage& font) {
  std::vector<uint8_t> table;
  std::vector<uint8_t> block;
  for (const FontGlyphImage& glyph : font.glyphs) {
    const int rowBytes = (glyph.width + 7) / 8;
    platform::AppendLe32(&table, glyph.width);
    platform::AppendLe32(&table, static_cast<int32_t>(block.size()));
    const size_t start = block.size();
    block.resize(start + static_cast<size_t>(rowBytes) * font.height, 0);
    for (int y = 0; y < font.height; ++y) {
      for (int x = 0; x < glyph.width; ++x) {
        if (glyph.ink[static_cast<size_t>(y) * glyph.width + x] != 0) {
          block[start + static_cast<size_t>(y) * rowBytes + x / 8] |=
              static_cast<uint8_t>(0x80 >> (x % 8));
        }
      }
    }
  }
  std::vector<uint8_t> file;
  platform::AppendLe32(&file, static_cast<int32_t>(font.glyphs.size()));
  platform::AppendLe32(&file, font.height);
  platform::AppendLe32(&file, font.spacing);
  platform::AppendLe32(&file, 0);
  platform::AppendLe32(&file, 0);
  file.insert(file.end(), table.begin(), table.end());
  file.insert(file.end(), block.begin(), block.end());
  return file;
}

bool ReadPsfFont(const std::string& path, int spacing, FontImage* font, std::string* error) {
  std::vector<uint8_t> bytes;
  if (!ReadWholeFile(path, &bytes)) {
    *error = "cannot read " + path;
    return false;
  }
  std::optional<ConsoleFont> console = ParseConsoleFont(bytes);
  if (!console) {
    *error = path + " is not a PSF console font";
    return false;
  }
  font->height = console->height;
  font->spacing = spacing;
  font->glyphs.assign(256, FontGlyphImage{});
  for (int code = 0; code < 256; ++code) {
    FontGlyphImage& glyph = font->glyphs[code];
    if (IsSpace(code)) {
      glyph.width = (console->width + 1) / 2;
      glyph.ink.assign(static_cast<size_t>(glyph.width) * console->height, 0);
    } else if (!IsControl(code) && console->glyphOfCharacter[code] >= 0) {
      glyph = CutGlyph(bytes, *console, console->glyphOfCharacter[code]);
    }
  }
  return true;
}

bool WriteSampleFonts(const std::string& folder, std::string* error) {
  for (int number = 0; number < 10; ++number) {
    FontImage font;
    const std::string source = std::string(kConsoleFontFolder) + "/" + kSampleFonts[number].file;
    if (!ReadPsfFont(source, kSampleFonts[number].spacing, &font, error)) {
      *error += " (the console fonts come with the Debian package console-setup-linux)";
      return false;
    }
    const int cut = kSampleFonts[number].topCut;
    font.height += kSampleFonts[number].leading - cut;
    for (FontGlyphImage& glyph : font.glyphs) {
      const size_t cutInk = std::min(glyph.ink.size(), static_cast<size_t>(glyph.width) * cut);
      glyph.ink.erase(glyph.ink.begin(), glyph.ink.begin() + static_cast<ptrdiff_t>(cutInk));
      glyph.ink.resize(static_cast<size_t>(glyph.width) * font.height, 0);
    }
    char name[16];
    std::snprintf(name, sizeof name, "/font%d.fon", number);
    if (!WriteDataFile(folder + name, BuildFontFile(font), error)) {
      return false;
    }
  }
  return true;
}

}  // namespace tools
