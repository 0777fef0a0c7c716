// The range map of the Range overlay: per square, how many of the shown weapon ranges cover it.
// It serves the viewing team only. The line-of-sight scanners write it (UpdateUnitAttackMap adds
// or removes one unit's range); the tile shading reads it.
#pragma once

#include <cstdint>
#include <vector>

namespace world {
class UNITINFO;
}  // namespace world

namespace screen {

class RangeMap {
 public:
  // Every square 0, for a map of that size.
  void Allocate(int width, int height);
  void Free() { Allocate(0, 0); }
  void Clear();

  // The count at the square; 0 off the map.
  uint16_t At(int x, int y) const;
  // Adds one range at the square; true when the square just came into range (0 to 1). A count
  // at its largest stays there. Nothing off the map.
  bool Increase(int x, int y);
  // Takes one range away; true when the square just left range (1 to 0). A count of 0 stays 0
  // (ranges added before the last clear are taken away after it). Nothing off the map.
  bool Decrease(int x, int y);

  int Width() const { return width_; }
  int Height() const { return height_; }

 private:
  bool OnMap(int x, int y) const { return x >= 0 && y >= 0 && x < width_ && y < height_; }
  // Column-major: the squares of column x are contiguous. Counts are 16 bits, since moving units
  // add and remove ranges between recomputations and the map is never saved.
  std::vector<uint16_t> cells_;
  int width_ = 0;
  int height_ = 0;
};

// The one range map.
RangeMap& TileRangeMap();

// Whether the unit's weapon range shows on the Range overlay: selectable and not ground cover, of a
// playing team in the game (never the neutral team 6), with hits left and a base range, and
// neither off the map, disabled nor frozen.
bool IsRangeOverlayUnit(const world::UNITINFO& unit);
// True without a selected unit, for the selected unit, and for the members of its group.
bool IsSelectedOrInGroup(const world::UNITINFO& unit);

// Clears the range map and adds the ranges the overlay shows: those of the selected unit and its
// group, or without a selection those of the viewing team's units (mobile and airborne ones, not
// the unit being placed, then stationary ones).
void ComputeRangeMap();

}  // namespace screen
