// The grids of the threat maps, indexed [x][y] (the cells of column x together): enemy threat as
// two sums per square, and signed 16-bit grids for strengths, counts and danger answers.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace game {

// What the footprints covering a square add up to: the sum of attack x weight and the sum of the
// weights. Two separate 32-bit sums, so that adding and removing stay exact whatever the totals.
struct ThreatCell {
  int32_t sum = 0;
  int32_t weight = 0;
};

class IntGrid {
 public:
  // Cleared cells for a map of that size (none for a size of 0).
  void AllocateMapSize(int width, int height);
  void Free() { AllocateMapSize(0, 0); }

  int16_t Width() const { return width_; }
  int16_t Height() const { return height_; }
  // The cell of a square inside the grid.
  ThreatCell& Cell(int x, int y) { return cells_[static_cast<size_t>(x) * height_ + y]; }
  const ThreatCell& Cell(int x, int y) const {
    return cells_[static_cast<size_t>(x) * height_ + y];
  }
  bool Contains(int x, int y) const { return x >= 0 && y >= 0 && x < width_ && y < height_; }

 private:
  int16_t width_ = 0;
  int16_t height_ = 0;
  std::vector<ThreatCell> cells_;
};

class ShortGrid {
 public:
  // `columns` x `rows` cells (none when either is 0 or less); the memory is kept, and the cells
  // keep no promised value, while the size is unchanged.
  void Resize(int columns, int rows);
  void Fill(int16_t value) { cells_.assign(cells_.size(), value); }
  void Free();

  int16_t Columns() const { return columns_; }
  int16_t Rows() const { return rows_; }
  int16_t& Cell(int x, int y) { return cells_[static_cast<size_t>(x) * rows_ + y]; }
  int16_t Cell(int x, int y) const { return cells_[static_cast<size_t>(x) * rows_ + y]; }
  bool Contains(int x, int y) const { return x >= 0 && y >= 0 && x < columns_ && y < rows_; }

 private:
  int16_t columns_ = 0;
  int16_t rows_ = 0;
  std::vector<int16_t> cells_;
};

}  // namespace game
