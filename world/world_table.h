// The worlds a game can be played on: each row names the world resource (3547 + the world's
// number, which the setting `world` holds), its two pictures, its name and texts, and what a new
// game's forests grow on.
#pragma once

#include <cstdint>
#include <span>

namespace world {

constexpr int32_t kFirstWorldResource = 3547;  // "WORLD_1", world 0
// A row's tree picture count that stands for every frame of the trees' picture (unit type 135).
constexpr int32_t kAllTreeFrames = 0;

struct WorldTableRow {
  int32_t worldResource;
  int32_t picture;
  int32_t secondPicture;
  const char* name;
  const char* description;
  const char* advice;
  uint16_t treeSurfaceMask;  // the surface codes (bits) trees are planted on
  int32_t treePictureCount;
};

std::span<const WorldTableRow> WorldTable();

// The name of world `number` when the table's first row is that world, else null.
const char* GetWorldName(int number);

// The row of world `number`, or 0 when the table has none.
int WorldTableRowOf(int number);

}  // namespace world
