// World files: the byte layout, and worlds drawn as text grids.
#include "tools/world_file_writer.h"

#include "tools/palette_writer.h"

namespace tools {
namespace {

// Draws a world from a text grid and lays world parts out as file bytes. DrawWorld looks each
// character up in kSurfaces, and the position found there serves as tile index, terrain code and
// the case TilePixel draws, so table and switch must keep the same order. Corner heights, unless
// given, and the minimap come from the same codes. WriteWorldFile takes parts from any source and
// checks nothing.
constexpr int kMaxSquares = 112;
constexpr int kOverviewSize = 112;
constexpr int kTileSize = 32;

// The game palette's terrain tones (palette_writer.cpp).
constexpr uint8_t kSand = 240;
constexpr uint8_t kEarth = 242;
constexpr uint8_t kDarkEarth = 243;
constexpr uint8_t kPaleSand = 244;
constexpr uint8_t kGrass = 245;
constexpr uint8_t kMeadow = 246;
constexpr uint8_t kForest = 247;
constexpr uint8_t kRock = 248;
constexpr uint8_t kDarkRock = 250;
constexpr uint8_t kCliff = 251;
constexpr uint8_t kWater = 252;
constexpr uint8_t kShallows = 253;
constexpr uint8_t kFoam = 254;

struct Surface {
  char symbol;
  uint8_t minimapColor;
  int16_t height;  // of the ground; a corner takes the mean of the squares that meet there
};

// In terrain-code order: the code of a surface is its position here.
constexpr Surface kSurfaces[] = {
    {'.', kMeadow, 8},   {'~', kShallows, 0}, {',', kPaleSand, 2},
    {'#', kRock, 40},    {'^', kEarth, 20},   {'w', kForest, 10},
};
constexpr int kSurfaceCount = sizeof(kSurfaces) / sizeof(kSurfaces[0]);

// Returns -1 for a character that is no surface. The match is exact, so 'W' is not 'w'.
int CodeOf(char symbol) {
  for (int code = 0; code < kSurfaceCount; ++code) {
    if (kSurfaces[code].symbol == symbol) {
      return code;
    }
  }
  return -1;
}

// A fixed scatter: the same tiles every time.
bool Scatter(int x, int y, int salt, int oneIn) {
  // Unsigned arithmetic lets the products wrap without undefined behaviour. The salt gives each
  // use its own pattern on the same squares.
  const uint32_t h = (static_cast<uint32_t>(x) * 73856093U) ^ (static_cast<uint32_t>(y) * 19349663U) ^
                     (static_cast<uint32_t>(salt) * 83492791U);
  return (h >> 7) % static_cast<uint32_t>(oneIn) == 0;
}

// The tile of one surface: a picture its name describes.
uint8_t TilePixel(int code, int x, int y) {
  switch (code) {
    case 0:  // grass with tufts
      return Scatter(x, y, 1, 9) ? kGrass : (Scatter(x, y, 2, 13) ? kForest : kMeadow);
    case 1:  // water with rows of waves
      // Each wave is 5 pixels of foam and a gap of 3. Every other 8-pixel column is shifted by 4
      // rows: foam lies on rows 0, 8, 16 and 24 for x = 0, but on rows 4, 12, 20 and 28 for x = 8.
      return ((y + (x / 8 % 2) * 4) % 8 == 0 && x % 8 < 5) ? kFoam : kWater;
    case 2:  // sand with shells
      return Scatter(x, y, 3, 11) ? kSand : kPaleSand;
    case 3:  // cliff: hatched rock
      // The two tests draw diagonals that lean opposite ways; where they cross, the first wins.
      return (x + y) % 6 == 0 ? kDarkRock : ((x - y + 64) % 6 == 0 ? kCliff : kRock);
    case 4:  // rough ground with stones
      // Dividing by 3 gives each 3 x 3 block one answer, which makes stones instead of single
      // dots.
      return Scatter(x / 3, y / 3, 4, 5) ? kRock : (Scatter(x, y, 5, 7) ? kDarkEarth : kEarth);
    default:  // forest: dark ground between round crowns
      // A disc of radius 3 (9 is its square) around pixel (4, 4) of each 8 x 8 cell. Four cells
      // fit across a 32-pixel tile, so the pattern runs on unbroken into a neighbour of the same
      // kind.
      return ((x % 8 - 4) * (x % 8 - 4) + (y % 8 - 4) * (y % 8 - 4) <= 9) ? kGrass : kForest;
  }
}

// Writes the low 16 bits, low byte first, so a height of -2 becomes FE FF. Higher bits are
// dropped.
void Put16(std::vector<uint8_t>& out, int value) {
  out.push_back(static_cast<uint8_t>(value & 0xFF));
  out.push_back(static_cast<uint8_t>((value >> 8) & 0xFF));
}

}  // namespace

std::vector<uint8_t> WriteWorldFile(const WorldFileParts& parts) {
  std::vector<uint8_t> out = {'D', 'M', 'O'};
  Put16(out, static_cast<int>(parts.levels.size()));
  // The sizes of all levels come first, then all overviews, and then for each level its tiles
  // followed by its heights. Merging these loops would change the layout.
  for (const WorldFileLevel& level : parts.levels) {
    Put16(out, level.width);
    Put16(out, level.height);
  }
  for (const WorldFileLevel& level : parts.levels) {
    out.insert(out.end(), level.overview.begin(), level.overview.end());
  }
  for (const WorldFileLevel& level : parts.levels) {
    for (uint16_t tile : level.tileIndexes) {
      Put16(out, tile);
    }
    for (int16_t height : level.cornerHeights) {
      Put16(out, height);
    }
  }
  // The tile count is taken from the terrain codes, so `tiles` should hold 32 x 32 = 1,024 bytes
  // for each code: 6,144 for the six surfaces.
  Put16(out, static_cast<int>(parts.terrainCodes.size()));
  out.insert(out.end(), parts.tiles.begin(), parts.tiles.end());
  out.insert(out.end(), parts.palette.begin(), parts.palette.end());
  out.insert(out.end(), parts.terrainCodes.begin(), parts.terrainCodes.end());
  return out;
}

bool DrawWorld(const std::vector<std::string>& rows, WorldFileParts* parts, std::string* error) {
  return DrawWorld(rows, {}, parts, error);
}

bool DrawWorld(const std::vector<std::string>& rows, const std::vector<int16_t>& cornerHeights,
               WorldFileParts* parts, std::string* error) {
  const int height = static_cast<int>(rows.size());
  // An empty grid gets width 0, which avoids reading rows[0] and is refused just below.
  const int width = height > 0 ? static_cast<int>(rows[0].size()) : 0;
  if (width < 1 || width > kMaxSquares || height > kMaxSquares) {
    *error = "a world is 1 to 112 squares wide and high";
    return false;
  }
  WorldFileLevel level;
  level.width = static_cast<uint16_t>(width);
  level.height = static_cast<uint16_t>(height);
  for (int y = 0; y < height; ++y) {
    if (static_cast<int>(rows[y].size()) != width) {
      *error = "row " + std::to_string(y + 1) + " is not " + std::to_string(width) + " squares long";
      return false;
    }
    for (int x = 0; x < width; ++x) {
      const int code = CodeOf(rows[y][x]);
      if (code < 0) {
        *error = "row " + std::to_string(y + 1) + ", column " + std::to_string(x + 1) + ": '" +
                 std::string(1, rows[y][x]) + "' is no surface (. ~ , # ^ w)";
        return false;
      }
      level.tileIndexes.push_back(static_cast<uint16_t>(code));
    }
  }
  auto codeAt = [&](int x, int y) { return level.tileIndexes[static_cast<size_t>(y) * width + x]; };
  // Corners are the grid's crossing points, one more than the squares each way: 4 x 3 squares have
  // 5 x 4 = 20.
  const size_t corners = static_cast<size_t>(width + 1) * (height + 1);
  if (!cornerHeights.empty() && cornerHeights.size() != corners) {
    *error = std::to_string(cornerHeights.size()) + " corner heights given for " +
             std::to_string(corners) + " corners";
    return false;
  }
  level.cornerHeights = cornerHeights;
  // The condition tests the parameter and not the level's own vector, which fills up during the
  // loop; testing that one would stop after the first row.
  for (int cy = 0; cy <= height && cornerHeights.empty(); ++cy) {
    for (int cx = 0; cx <= width; ++cx) {
      int sum = 0;
      int squares = 0;
      for (int y = cy - 1; y <= cy; ++y) {
        for (int x = cx - 1; x <= cx; ++x) {
          if (x >= 0 && y >= 0 && x < width && y < height) {
            sum += kSurfaces[codeAt(x, y)].height;
            ++squares;
          }
        }
      }
      // A corner touches 1 square at the map's corner, 2 along an edge and 4 inside, so the
      // divisor is never 0. Two land squares (8) and two water squares (0) give 16 / 4 = 4;
      // fractions are cut off.
      level.cornerHeights.push_back(static_cast<int16_t>(sum / squares));
    }
  }
  for (int py = 0; py < kOverviewSize; ++py) {
    for (int px = 0; px < kOverviewSize; ++px) {
      // Picks the square under each minimap pixel: with a width of 56, pixel 111 reads 111 * 56 /
      // 112 = column 55. The result stays below the width, since px is below 112.
      level.overview.push_back(kSurfaces[codeAt(px * width / kOverviewSize, py * height / kOverviewSize)].minimapColor);
    }
  }
  // `parts` is first touched here, after the last check, so a refused grid leaves it unchanged.
  parts->levels = {level};
  parts->tiles.clear();
  parts->terrainCodes.clear();
  for (int code = 0; code < kSurfaceCount; ++code) {
    for (int y = 0; y < kTileSize; ++y) {
      for (int x = 0; x < kTileSize; ++x) {
        parts->tiles.push_back(TilePixel(code, x, y));
      }
    }
    parts->terrainCodes.push_back(static_cast<uint8_t>(code));
  }
  parts->palette = GamePalette8();
  return true;
}

}  // namespace tools
