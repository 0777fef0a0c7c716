// The planet of the game being played: its size in squares, the surface of every square, the
// tile drawn on it, the heights of the square corners, the tile pictures, and the per-square maps
// that other rules hang off the map. LoadWorldMap fills it from a world file; nothing else
// replaces the tables.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "world/player_map_grids.h"

namespace world {

struct WorldFileData;

// Surface codes: every square has exactly one. A unit type may enter a square whose bit its
// terrain mask has. The world file stores the bit's number (0 to 5) per tile.
constexpr uint8_t kSurfaceLand = 1;
constexpr uint8_t kSurfaceWater = 2;
constexpr uint8_t kSurfaceCoast = 4;
constexpr uint8_t kSurfaceAirOnly = 8;  // no ground unit may enter
constexpr uint8_t kSurfaceRough = 16;
constexpr uint8_t kSurfaceWalkersOnly = 32;
constexpr int kSurfaceKinds = 6;

// Tiles are square pictures of palette indexes: 32 x 32 in the file, 16 x 16 in low detail.
constexpr int kFileTileSize = 32;
constexpr int kLowDetailTileSize = 16;

struct WorldMap {
  int16_t mapWidth = 0;  // squares, at most 112 each way
  int16_t mapHeight = 0;
  std::vector<uint8_t> surfaceMap;     // per square, row-major (y * mapWidth + x)
  std::vector<uint16_t> tileIndexMap;  // per square, row-major: its tile
  // Per square corner, row-major over (mapWidth + 1) x (mapHeight + 1).
  std::vector<int16_t> cornerHeights;
  std::vector<int32_t> cornerScratch;  // beside the heights, for the map view's own use
  int16_t tileCount = 0;
  int16_t tileSize = kFileTileSize;  // the detail the tiles were loaded at
  std::vector<uint8_t> tilePictures;   // tileCount pictures of tileSize x tileSize, one after another
  std::vector<uint8_t> tileMask;       // the "TILEMASK" picture's pixels; empty when absent
  ByteGrid depositIndexGrid;           // column-major: per square its deposit record, 0 for none
  ByteGrid surveyGrid;                 // column-major: bit n set when team n surveyed the square
  std::vector<uint8_t> squareMarks;    // per square, row-major: waypoint and scan marks
};

extern WorldMap worldMap;

// Set while every team sees every unit (the revealed map). New units read it.
extern bool revealAll;

// True when the setting enhanced_graphics is off: tiles and unit pictures at half size.
bool LowDetail();

// True for a square of the current map. Every query by square asks this first.
bool IsMapSquare(int x, int y);
// The row-major index of a map square into the per-square tables and the coverage maps.
inline int SquareIndex(int x, int y) { return y * worldMap.mapWidth + x; }

// The text resource that names world w's file ("WORLD_1" for world 0).
constexpr int kWorldNameResource = 3547;
constexpr int kWorldCount = 32;

// The file of world 0 to 31 in the program folder; none for another number or a world whose name
// text is missing.
std::optional<std::string> WorldFilePath(int world);

// The level read from a world file in the map's own tables, with the "TILEMASK" picture's texels
// (empty for none).
WorldMap MakeWorldMap(WorldFileData&& file, std::vector<uint8_t>&& tileMask);

// Loads world `world` (its low byte; 0 to 31) as the current map, tearing the previous game's
// units and map down first, with the loading bar on the screen. A missing world name ends the
// program (fatal exit 6), a file that cannot be opened with 16, a damaged file with 7 and memory
// running out with 3; the map tables are replaced only once the whole file has been read.
void LoadWorldMap(int world);

}  // namespace world
