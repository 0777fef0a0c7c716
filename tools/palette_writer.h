// Writes the palette file "color.pal": the palette, its inverse table and, in the extended form,
// the intensity, mix and multiply tables (layout in platform/color_palette.h).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace tools {

// The game's palette, 768 bytes of 6-bit components: a 6 x 6 x 6 colour cube (entries 0 to 215),
// 24 greys between the cube's (216 to 239) and 16 earth, plant, rock and water tones (240 to 255).
std::vector<uint8_t> GamePalette();
// The same with its components spread over 0 to 255, as resource pictures and worlds hold them.
std::vector<uint8_t> GamePalette8();

// The index of a colour of the cube, each channel a level from 0 to 5.
constexpr uint8_t Cube(int red, int green, int blue) {
  return static_cast<uint8_t>(red * 36 + green * 6 + blue);
}

// The file's bytes for `palette` (768 bytes; an entry with a component above 63 is written as
// given and so reads as not in use). `extended` adds the marker and the three tables.
std::vector<uint8_t> BuildPaletteFile(const uint8_t* palette, bool extended);

// Writes `bytes` to `path`; false with `error` filled when it cannot.
bool WriteDataFile(const std::string& path, const std::vector<uint8_t>& bytes, std::string* error);

}  // namespace tools
