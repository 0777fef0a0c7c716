// Sizing the threat grids.
#include "game/threat/threat_grids.h"

namespace game {

// Sizes the cell stores: IntGrid clears its cells on each call, while ShortGrid returns early at
// an unchanged size and leaves the old values, so a caller that needs known contents fills it
// afterwards.
void IntGrid::AllocateMapSize(int width, int height) {
  if (width <= 0 || height <= 0) {
    width = height = 0;
  }
  width_ = static_cast<int16_t>(width);
  height_ = static_cast<int16_t>(height);
  cells_.assign(static_cast<size_t>(width) * height, ThreatCell{});
}

void ShortGrid::Resize(int columns, int rows) {
  if (columns <= 0 || rows <= 0) {
    columns = rows = 0;
  }
  if (columns == columns_ && rows == rows_) {
    return;
  }
  columns_ = static_cast<int16_t>(columns);
  rows_ = static_cast<int16_t>(rows);
  cells_.resize(static_cast<size_t>(columns) * rows);
}

void ShortGrid::Free() {
  columns_ = rows_ = 0;
  cells_ = {};
}

}  // namespace game
