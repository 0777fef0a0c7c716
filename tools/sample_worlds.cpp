// Sample worlds from integer value noise, so every machine draws the same grids.
#include "tools/sample_worlds.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>

#include "tools/palette_writer.h"
#include "tools/world_file_writer.h"

namespace tools {
namespace {

// 0 to 255 at a lattice point.
int LatticeValue(int x, int y, int seed) {
  uint32_t h = static_cast<uint32_t>(x) * 374761393U + static_cast<uint32_t>(y) * 668265263U +
               static_cast<uint32_t>(seed) * 2246822519U;
  h = (h ^ (h >> 13)) * 1274126177U;
  return static_cast<int>((h ^ (h >> 16)) & 0xFF);
}

// 0 to 255, smooth over cells of `cell` squares.
int Noise(int x, int y, int cell, int seed) {
  const int cx = x / cell;
  const int cy = y / cell;
  const int fx = x % cell;
  const int fy = y % cell;
  const int top = LatticeValue(cx, cy, seed) * (cell - fx) + LatticeValue(cx + 1, cy, seed) * fx;
  const int bottom =
      LatticeValue(cx, cy + 1, seed) * (cell - fx) + LatticeValue(cx + 1, cy + 1, seed) * fx;
  return (top * (cell - fy) + bottom * fy) / (cell * cell);
}

// Two octaves: broad shapes with some detail.
int Relief(int x, int y, int seed) {
  return (2 * Noise(x, y, 16, seed) + Noise(x, y, 5, seed + 1)) / 3;
}

// The surface of ground at a height: sea, shore, plains (forest where the second noise is high),
// rough hills, cliffs.
char SurfaceAt(int height, int forest, int sea) {
  if (height < sea) {
    return '~';
  }
  if (height < sea + 8) {
    return ',';
  }
  if (height > 200) {
    return '#';
  }
  if (height > 165) {
    return '^';
  }
  return forest > 170 ? 'w' : '.';
}

std::vector<std::string> Continent() {
  constexpr int kSize = 112;
  std::vector<std::string> rows(kSize, std::string(kSize, '~'));
  for (int y = 0; y < kSize; ++y) {
    for (int x = 0; x < kSize; ++x) {
      // Land in the middle, sea towards the edges.
      const int edge = std::abs(2 * x - kSize) + std::abs(2 * y - kSize);
      const int height = Relief(x, y, 11) + 90 - edge * 3 / 4;
      rows[y][x] = SurfaceAt(height, Noise(x, y, 9, 23), 96);
    }
  }
  return rows;
}

std::vector<std::string> Archipelago() {
  constexpr int kWidth = 64;
  constexpr int kHeight = 48;
  std::vector<std::string> rows(kHeight, std::string(kWidth, '~'));
  for (int y = 0; y < kHeight; ++y) {
    for (int x = 0; x < kWidth; ++x) {
      rows[y][x] = SurfaceAt(Noise(x, y, 9, 41) + 10, Noise(x, y, 6, 47), 140);
    }
  }
  return rows;
}

std::vector<std::string> RiverValley() {
  constexpr int kWidth = 40;
  constexpr int kHeight = 96;
  std::vector<std::string> rows(kHeight, std::string(kWidth, '.'));
  for (int y = 0; y < kHeight; ++y) {
    // The river swings from side to side as it runs south.
    const int phase = y % 32;
    const int river = 14 + (phase < 16 ? phase : 32 - phase) * 3 / 4;
    for (int x = 0; x < kWidth; ++x) {
      const int fromRiver = std::abs(x - river);
      const int wall = x < kWidth / 2 ? x : kWidth - 1 - x;
      char& square = rows[y][x];
      if (fromRiver <= 1) {
        square = '~';
      } else if (fromRiver == 2) {
        square = ',';
      } else if (wall < 2) {
        square = '#';
      } else if (wall < 4 + Noise(x, y, 7, 61) / 64) {
        square = '^';
      } else {
        square = Noise(x, y, 6, 67) > 165 ? 'w' : '.';
      }
    }
  }
  return rows;
}

// The ridge world: valleys at height 8, a ridge rising to 140 along a line that sways between
// x = 26 and 30, and a sea (height 0) east of x = 54 behind a shore.
constexpr int kRidgeWidth = 64;
constexpr int kRidgeHeight = 48;
constexpr int kShore = 52;
constexpr int kSea = 54;

int RidgeCornerHeight(int x, int y) {
  if (x >= kSea) {
    return 0;
  }
  if (x >= kShore) {
    return 2;
  }
  const int phase = y % 24;
  const int centre = 26 + (phase < 12 ? phase : 24 - phase) / 3;
  return std::max(8, 140 - 18 * std::abs(x - centre));
}

SampleWorld Ridge() {
  SampleWorld world{
      "WORLD4.DMO", std::vector<std::string>(kRidgeHeight, std::string(kRidgeWidth, '.')), {}};
  for (int y = 0; y <= kRidgeHeight; ++y) {
    for (int x = 0; x <= kRidgeWidth; ++x) {
      world.cornerHeights.push_back(static_cast<int16_t>(RidgeCornerHeight(x, y)));
    }
  }
  for (int y = 0; y < kRidgeHeight; ++y) {
    for (int x = 0; x < kRidgeWidth; ++x) {
      const int height = (RidgeCornerHeight(x, y) + RidgeCornerHeight(x + 1, y) +
                          RidgeCornerHeight(x, y + 1) + RidgeCornerHeight(x + 1, y + 1)) /
                         4;
      char& square = world.rows[y][x];
      if (x >= kSea) {
        square = '~';
      } else if (x >= kShore) {
        square = ',';
      } else if (height >= 100) {
        square = '#';
      } else if (height >= 40) {
        square = '^';
      } else {
        square = Noise(x, y, 6, 71) > 170 ? 'w' : '.';
      }
    }
  }
  return world;
}

// The field: 32 x 32 squares of open plain for a battle of vehicles, each other surface kept to a
// corner: a pond with its shore in the south-west, a wood in the north-west, hills and a cliff in
// the north-east.
std::vector<std::string> Field() {
  constexpr int kFieldSize = 32;
  std::vector<std::string> rows(kFieldSize, std::string(kFieldSize, '.'));
  for (int y = 26; y < kFieldSize; ++y) {
    for (int x = 0; x < 6; ++x) {
      rows[y][x] = x < 4 && y > 27 ? '~' : ',';
    }
  }
  for (int y = 1; y < 4; ++y) {
    rows[y].replace(1, 3, "www");
    rows[y].replace(27, 4, y == 1 ? "^^##" : "^^^^");
  }
  return rows;
}

}  // namespace

std::vector<SampleWorld> SampleWorlds() {
  return {{"WORLD1.DMO", Continent(), {}},
          {"WORLD2.DMO", Archipelago(), {}},
          {"WORLD3.DMO", RiverValley(), {}},
          Ridge(),
          {"WORLD5.DMO", Field(), {}}};
}

bool WriteSampleWorlds(const std::string& folder, std::string* error) {
  for (const SampleWorld& world : SampleWorlds()) {
    WorldFileParts parts;
    if (!DrawWorld(world.rows, world.cornerHeights, &parts, error) ||
        !WriteDataFile(folder + "/" + world.fileName, WriteWorldFile(parts), error)) {
      *error = world.fileName + ": " + *error;
      return false;
    }
  }
  return true;
}

}  // namespace tools
