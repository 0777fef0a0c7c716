// Per playing team, three map-sized byte grids that count how strongly the team covers each
// square with three alien influences: spawn, psi-spawn and command coverage. The scanners raise
// and lower the counts as units that give such coverage appear, move or vanish.
#pragma once

#include <array>
#include <cassert>
#include <cstdint>
#include <vector>

#include "world/team_info.h"

namespace core {
class SmartFileReader;
class SmartFileWriter;
}  // namespace core

namespace world {

// A column-major byte grid: the cells of column x are contiguous.
class ByteGrid {
 public:
  int16_t Width() const { return width_; }
  int16_t Height() const { return height_; }
  bool Contains(int x, int y) const { return x >= 0 && y >= 0 && x < width_ && y < height_; }
  // The cell of square (x, y), which must lie in the grid: callers clamp their rectangles first.
  uint8_t& Cell(int x, int y) {
    assert(Contains(x, y));
    return cells_[static_cast<size_t>(x) * height_ + y];
  }
  // Every cell, column after column: cell (x, y) at x * Height() + y.
  uint8_t* Data() { return cells_.data(); }
  const uint8_t* Data() const { return cells_.data(); }
  // The cell of square (x, y); 0 for a square outside the grid.
  uint8_t At(int x, int y) const {
    return x >= 0 && y >= 0 && x < width_ && y < height_ ? cells_[static_cast<size_t>(x) * height_ + y] : 0;
  }

  // Every cell 0; a size of 0 by anything leaves the grid empty.
  void Allocate(int16_t width, int16_t height);
  void Free() { Allocate(0, 0); }

  // s16 width, s16 height, then the columns, height bytes each.
  void FileSave(core::SmartFileWriter& writer) const;

 private:
  int16_t width_ = 0;
  int16_t height_ = 0;
  std::vector<uint8_t> cells_;
};

class PlayerMapGrids {
 public:
  // Every grid sized for the map, cleared to 0.
  void Allocate(int mapWidth, int mapHeight);
  void Free();

  // The three grids in order, whatever the current map's size.
  void FileSave(core::SmartFileWriter& writer) const;
  // Reads the three grids, each at the size it was saved with (a width of 0 stays empty). A size
  // outside 0 to 112 or a short file changes nothing and answers false.
  bool FileLoad(core::SmartFileReader& reader);

  ByteGrid spawn;
  ByteGrid psiSpawn;
  ByteGrid command;
};

extern std::array<PlayerMapGrids, kPlayerTeams> playerMapGrids;

}  // namespace world
