// Coverage grids: allocation for the current map and the file form.
#include "world/player_map_grids.h"

#include "core/smart_file_reader.h"
#include "core/smart_file_writer.h"
#include "world/map_size.h"

namespace world {
namespace {

// Sizes, clears, saves and loads each team's three coverage grids. Saving and loading both go
// through spawn, psi-spawn and command in that order, which must stay the same because the data
// carries no grid names. Each grid is stored as its two sides followed by its cells.
bool IsGridSide(int16_t side) { return side >= 0 && side <= kMaxMapSize; }

// Reads one grid into `grid`, which is fresh; false on a bad size or a short read.
bool LoadGrid(core::SmartFileReader& reader, ByteGrid& grid) {
  int16_t width = 0;
  int16_t height = 0;
  reader.ReadShort(&width);
  reader.ReadShort(&height);
  if (reader.Failed() || !IsGridSide(width) || !IsGridSide(height)) {
    return false;
  }
  grid.Allocate(width, height);
  // Allocate turns any zero side into 0 x 0, so the width alone tells an empty grid, for which
  // FileSave wrote no cells.
  if (grid.Width() == 0) {
    return true;
  }
  for (int x = 0; x < width; ++x) {
    reader.ReadBytes(&grid.Cell(x, 0), height);
  }
  return !reader.Failed();
}

}  // namespace

std::array<PlayerMapGrids, kPlayerTeams> playerMapGrids;

void ByteGrid::Allocate(int16_t width, int16_t height) {
  if (width <= 0 || height <= 0) {
    width = 0;
    height = 0;
  }
  width_ = width;
  height_ = height;
  // Clears the old cells too when the size is unchanged.
  cells_.assign(static_cast<size_t>(width) * height, 0);
}

void ByteGrid::FileSave(core::SmartFileWriter& writer) const {
  writer.WriteShort(width_);
  writer.WriteShort(height_);
  if (!cells_.empty()) {
    writer.WriteBytes(cells_.data(), static_cast<int>(cells_.size()));
  }
}

void PlayerMapGrids::Allocate(int mapWidth, int mapHeight) {
  for (ByteGrid* grid : {&spawn, &psiSpawn, &command}) {
    grid->Allocate(static_cast<int16_t>(mapWidth), static_cast<int16_t>(mapHeight));
  }
}

void PlayerMapGrids::Free() {
  for (ByteGrid* grid : {&spawn, &psiSpawn, &command}) {
    grid->Free();
  }
}

void PlayerMapGrids::FileSave(core::SmartFileWriter& writer) const {
  for (const ByteGrid* grid : {&spawn, &psiSpawn, &command}) {
    grid->FileSave(writer);
  }
}

bool PlayerMapGrids::FileLoad(core::SmartFileReader& reader) {
  // Loading into a temporary keeps the present grids whole if the second or third one fails; they
  // are replaced only once all three are read.
  PlayerMapGrids read;
  for (ByteGrid* grid : {&read.spawn, &read.psiSpawn, &read.command}) {
    if (!LoadGrid(reader, *grid)) {
      return false;
    }
  }
  *this = std::move(read);
  return true;
}

}  // namespace world
