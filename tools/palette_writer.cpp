// The palette file writer and the game palette.
#include "tools/palette_writer.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>

#include "platform/color_palette.h"
#include "platform/color_palette_tables.h"

namespace tools {
namespace {

constexpr uint8_t kCubeLevels[6] = {0, 13, 25, 38, 51, 63};

// Warm earth and sand, greens of plants, rock greys with a tint, and water.
constexpr uint8_t kTerrainTones[16][3] = {
    {44, 36, 22}, {36, 28, 16}, {28, 20, 11}, {20, 14, 8},   // sand to dark earth
    {52, 46, 30}, {30, 40, 14}, {20, 32, 10}, {12, 22, 6},   // pale sand, greens
    {40, 38, 34}, {30, 29, 27}, {22, 21, 20}, {34, 30, 40},  // rock, blue-grey rock
    {8, 20, 36},  {12, 28, 44}, {20, 38, 52}, {6, 12, 24},   // water, shallow to deep
};

}  // namespace

std::vector<uint8_t> GamePalette() {
  std::vector<uint8_t> palette;
  palette.reserve(768);
  for (uint8_t red : kCubeLevels) {
    for (uint8_t green : kCubeLevels) {
      for (uint8_t blue : kCubeLevels) {
        palette.insert(palette.end(), {red, green, blue});
      }
    }
  }
  // Greys at the RGB555 levels 2 to 29 that the cube's greys leave free, so that each has a
  // colour of its own in the inverse table.
  for (int level = 2; level <= 29; ++level) {
    bool free = true;
    for (uint8_t cube : kCubeLevels) {
      free = free && (cube >> 1) != level;
    }
    if (free) {
      const auto grey = static_cast<uint8_t>(2 * level + 1);
      palette.insert(palette.end(), {grey, grey, grey});
    }
  }
  for (const auto& tone : kTerrainTones) {
    palette.insert(palette.end(), tone, tone + 3);
  }
  return palette;
}

std::vector<uint8_t> GamePalette8() {
  std::vector<uint8_t> palette = GamePalette();
  for (uint8_t& component : palette) {
    component = static_cast<uint8_t>(component * 255 / 63);
  }
  return palette;
}

std::vector<uint8_t> BuildPaletteFile(const uint8_t* palette, bool extended) {
  auto tables = std::make_unique<platform::ColorTableSet>();
  uint8_t palette8[768];
  uint8_t exclude[256];
  for (int i = 0; i < 256; ++i) {
    const uint8_t* c = palette + 3 * i;
    exclude[i] = c[0] > 63 || c[1] > 63 || c[2] > 63;
    for (int k = 0; k < 3; ++k) {
      palette8[3 * i + k] = static_cast<uint8_t>(c[k] << 2);
    }
  }
  platform::ColorComputeInverseTable(tables.get(), palette8, exclude);
  std::vector<uint8_t> out(palette, palette + 768);
  out.insert(out.end(), tables->inverse, tables->inverse + sizeof tables->inverse);
  if (extended) {
    platform::ColorComputeDerivedTables(tables.get());
    for (int i = 0; i < 4; ++i) {
      out.push_back(static_cast<uint8_t>(platform::kColorFileMarker >> (8 * i)));
    }
    out.insert(out.end(), tables->intensity, tables->intensity + sizeof tables->intensity);
    out.insert(out.end(), tables->mix, tables->mix + sizeof tables->mix);
    out.insert(out.end(), tables->multiply, tables->multiply + sizeof tables->multiply);
  }
  return out;
}

bool WriteDataFile(const std::string& path, const std::vector<uint8_t>& bytes, std::string* error) {
  std::FILE* file = std::fopen(path.c_str(), "wb");
  if (file == nullptr) {
    *error = "cannot create " + path + ": " + std::strerror(errno);
    return false;
  }
  const bool written =
      bytes.empty() || std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
  if (std::fclose(file) != 0 || !written) {
    *error = "cannot write " + path;
    return false;
  }
  return true;
}

}  // namespace tools
