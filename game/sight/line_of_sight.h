// The base of every map scanner: a scan visits the centre and every square within a radius of it,
// along the rays of the ray tree, optionally judging with the terrain heights whether higher
// ground before a square on its ray hides it, and calls the scanner's own action on each.
#pragma once

#include <cstdint>

namespace game {

class RayTree;

// Slopes are signed 16.16 fixed point. The centre is visited with this as both slopes, so it is
// always visible.
constexpr int32_t kCentreSlope = -2147483647;
// The eye of a scan stands this high above the centre's ground, and a target this high above its
// own.
constexpr int kEyeHeight = 20;

class LineOfSightClass {
 public:
  virtual ~LineOfSightClass() = default;

  // Called once for the centre and each square within the radius, in the tree's order. The
  // square is visible when targetSlope >= groundSlope; without heights both are 0.
  virtual void VisitSquare(uint32_t square, int32_t groundSlope, int32_t targetSlope) = 0;

  // Visits the packed square `centre` and every square of the map whose ray is within `radius`
  // (held to 0 .. the map's diagonal). With `useHeights` a square's target slope is that of a
  // point kEyeHeight above its ground, seen from kEyeHeight above the centre's ground; its ground
  // slope is the steepest ground on its ray up to and including itself.
  void Scan(uint32_t centre, int radius, bool useHeights);
  // The same along the rays of `tree`, grown as needed.
  void ScanTree(RayTree& tree, uint32_t centre, int radius, bool useHeights);

  // A scan radius held to 0 .. the diagonal of the current map: rings further out hold no
  // square of the map, and a bad value from data cannot grow the tree without bound.
  static int ClampRadius(int radius);
};

// Runs the adding scanner of the unit (add) or the removing one.
template <typename Adding, typename Removing, typename Unit>
void RunScanner(Unit& unit, bool add) {
  if (add) {
    Adding scanner(unit);
    scanner.Run();
  } else {
    Removing scanner(unit);
    scanner.Run();
  }
}

// The slope of a height difference `h` at `depth` squares, h * 65536 / depth divided toward zero,
// held to 32 bits.
int32_t SlopeOf(int32_t h, int depth);

}  // namespace game
