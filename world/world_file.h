// The world file: a planet as a file holds it, and its reader.
//
// Little-endian, no padding; n levels, of which only level 0 is played:
//   0        "DMO"
//   3        u16 n (at least 1)
//   5        n x { u16 width, u16 height } in squares (level 0: 1 to 112 each)
//   5 + 4n   n overview pictures, 112 x 112 palette indexes each, row by row
//   then     per level: width * height u16 tile indexes, then (width + 1) * (height + 1) s16
//            corner heights, both row-major
//   then     u16 T, the tile count (at least 1)
//   then     T tiles of 32 x 32 palette indexes, row by row
//   then     768 bytes of palette: 256 x red, green, blue, 0 to 255 each
//   then     T terrain codes, 0 to 5: a square's surface is 1 << the code of its tile
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <vector>

#include "core/resource_stream.h"
#include "world/overview_map.h"

namespace world {

// Fatal-exit codes of a world load; they name the message shown.
constexpr int kWorldLoaded = 0;
constexpr int kWorldNoMemory = 3;
constexpr int kWorldNameMissing = 6;
constexpr int kWorldFileDamaged = 7;
constexpr int kWorldFileMissing = 16;

constexpr int kWorldPaletteBytes = 768;
constexpr int kWorldFileTileBytes = 32 * 32;

// Level 0 of a world file, read whole and checked.
struct WorldFileData {
  int16_t width = 0;
  int16_t height = 0;
  std::vector<uint8_t> overview;  // kOverviewMapPixels palette indexes
  std::array<uint8_t, kWorldPaletteBytes> palette{};
  std::vector<uint16_t> tileIndexes;   // width * height, each below tileCount
  std::vector<int16_t> cornerHeights;  // (width + 1) * (height + 1)
  int16_t tileCount = 0;
  int16_t tileSize = 0;
  std::vector<uint8_t> tilePictures;  // tileCount x tileSize x tileSize
  std::vector<uint8_t> tileSurfaces;  // per tile its surface bit, 1 to 32
};

struct WorldFileEvents {
  // The overview picture and the palette are known (before the tables are read), so the loading
  // bar can show the world's minimap.
  std::function<void(const WorldFileData&)> overviewRead;
  // Percent of the file read, after each step.
  std::function<void(int percent)> progress;
};

// Reads a world file at full detail (32-pixel tiles) or in low detail, where each tile keeps the
// top-left pixel of each 2 x 2 block. kWorldLoaded with `out` filled, or kWorldFileDamaged for a
// short file, a wrong magic, no levels, a level 0 of no squares or wider or higher than 112, no
// tiles, a tile index at or beyond the tile count or a terrain code above 5 (`out` is then
// unusable), or kWorldNoMemory.
int ParseWorldFile(core::ResourceStream& stream, bool lowDetail, const WorldFileEvents& events,
                   WorldFileData* out);

}  // namespace world
