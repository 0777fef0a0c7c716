// Writes world files (layout in world/world_file.h): from their parts, or from a map drawn as a
// text grid, one character per square:
//   .  land      ~  water      ,  coast      #  air only      ^  rough      w  walkers only
// A drawn world gets one tile per surface, each a picture readable at a glance (grass, waves,
// sand, cliff, rocks, forest), the game palette, a minimap sampled from the grid, and corner
// heights: the caller's, or heights that rise from the water to the cliffs.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace tools {

struct WorldFileLevel {
  uint16_t width = 0;
  uint16_t height = 0;
  std::vector<uint16_t> tileIndexes;   // width * height, row by row
  std::vector<int16_t> cornerHeights;  // (width + 1) * (height + 1), row by row
  std::vector<uint8_t> overview;       // 112 x 112 palette indexes
};

struct WorldFileParts {
  std::vector<WorldFileLevel> levels;  // the played level first
  std::vector<uint8_t> tiles;          // 32 x 32 palette indexes per tile
  std::vector<uint8_t> palette;        // 768 bytes, 0 to 255
  std::vector<uint8_t> terrainCodes;   // one per tile, 0 to 5
};

// The file's bytes, written as the parts say (sizes are not checked, so tests can write damaged
// files too).
std::vector<uint8_t> WriteWorldFile(const WorldFileParts& parts);

// The parts of a world drawn as rows of equal length, 1 to 112 rows of 1 to 112 squares. False
// with `error` filled for another size, rows of unequal length or a character that is no surface.
bool DrawWorld(const std::vector<std::string>& rows, WorldFileParts* parts, std::string* error);
// The same with the corner heights given, (width + 1) x (height + 1) of them row by row; none
// derives them from the surfaces. Any other count is an error.
bool DrawWorld(const std::vector<std::string>& rows, const std::vector<int16_t>& cornerHeights,
               WorldFileParts* parts, std::string* error);

}  // namespace tools
