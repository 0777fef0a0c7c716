// The scan: the ray tree walked in its flat order, with the steepest ground so far kept by depth.
#include "game/sight/line_of_sight.h"

#include <algorithm>
#include <array>
#include <limits>

#include "game/sight/ray_tree.h"
#include "world/elevation.h"
#include "world/map_size.h"
#include "world/point.h"
#include "world/world_map.h"

namespace game {
namespace {

// The diagonal of the largest map, rounded up: no square of any map lies further from a square
// of it.
constexpr int kMaxScanRadius = 159;
static_assert(kMaxScanRadius * kMaxScanRadius >= 2 * world::kMaxMapSize * world::kMaxMapSize);

// The heights of the squares' centres (GetElevation at pixel (x * 64 + 32, y * 64 + 32)) read
// straight from the corners: a scan asks for one at every node of its walk.
class CentreHeights {
 public:
  CentreHeights() {
    const world::WorldMap& map = world::worldMap;
    stride_ = map.mapWidth + 1;
    const bool complete =
        map.cornerHeights.size() >= static_cast<size_t>(stride_) * (map.mapHeight + 1);
    corners_ = complete ? map.cornerHeights.data() : nullptr;
  }
  // (x, y) must lie on the map.
  int At(int x, int y) const {
    if (corners_ == nullptr) {
      return 0;
    }
    const int16_t* top = corners_ + y * stride_ + x;
    return world::InterpolateCorners(top[0], top[1], top[stride_], top[stride_ + 1], 32, 32);
  }

 private:
  const int16_t* corners_ = nullptr;
  int stride_ = 0;
};

// Division by a depth 1 .. kMaxScanRadius as a multiplication: for 0 <= n < 2^31,
// n / d == (n * m) >> (31 + l) with l = ceil(log2 d) and m = ceil(2^(31 + l) / d), because
// m * d - 2^(31 + l) < d <= 2^l (Granlund and Montgomery). A scan divides twice a square.
struct DepthDivisor {
  uint64_t multiplier;
  int shift;
};

constexpr std::array<DepthDivisor, kMaxScanRadius + 1> MakeDepthDivisors() {
  std::array<DepthDivisor, kMaxScanRadius + 1> divisors{};
  for (int d = 1; d <= kMaxScanRadius; ++d) {
    int l = 0;
    while ((1 << l) < d) {
      ++l;
    }
    const uint64_t power = uint64_t{1} << (31 + l);
    divisors[d] = {(power + d - 1) / d, 31 + l};
  }
  return divisors;
}

constexpr std::array<DepthDivisor, kMaxScanRadius + 1> kDepthDivisors = MakeDepthDivisors();

inline int32_t Slope(int32_t h, int depth) {
  if (h > -32768 && h < 32768 && depth >= 1 && depth <= kMaxScanRadius) {
    // Every real height: |h| x 65536 < 2^31, divided toward zero as in 64 bits.
    const DepthDivisor& divisor = kDepthDivisors[depth];
    const uint64_t magnitude = static_cast<uint64_t>(h < 0 ? -h : h) << 16;
    const int32_t quotient =
        static_cast<int32_t>((magnitude * divisor.multiplier) >> divisor.shift);
    return h < 0 ? -quotient : quotient;
  }
  const int64_t slope = static_cast<int64_t>(h) * 65536 / depth;
  return static_cast<int32_t>(std::clamp<int64_t>(slope, std::numeric_limits<int32_t>::min(),
                                                  std::numeric_limits<int32_t>::max()));
}

// The walk of the rays within `radius` around `at`: with heights or without, and for a disc that
// may reach off the map or lies on it whole (the usual case, with no square to check).
template <bool kHeights, bool kClipped>
void WalkRays(LineOfSightClass& scanner, const std::vector<FlatRayNode>& walk, world::Point at,
              int radius) {
  const int width = world::worldMap.mapWidth;
  const int height = world::worldMap.mapHeight;
  const CentreHeights heights;
  const int eye = kHeights ? heights.At(at.x, at.y) + kEyeHeight : 0;
  // The steepest ground on the ray walked so far, by depth: a node at depth d starts from entry
  // d - 1, which every node before it on its ray has written and no node walked since has changed.
  std::array<int32_t, kMaxScanRadius + 1> slopes;
  slopes[0] = kCentreSlope;
  const size_t count = walk.size();
  for (size_t i = 0; i < count;) {
    const FlatRayNode& node = walk[i];
    if (node.ring > radius) {
      i = node.arrayEnd;  // so is every node after it and in its array
      continue;
    }
    const int x = at.x + node.dx;
    const int y = at.y + node.dy;
    if (kClipped && (x < 0 || y < 0 || x >= width || y >= height)) {
      i = node.arrayStart;  // its array is still walked, from the state before it
      continue;
    }
    ++i;
    if (kHeights) {
      const int32_t h = heights.At(x, y) - eye;
      const int32_t ground = std::max(slopes[node.depth - 1], Slope(h, node.depth));
      slopes[node.depth] = ground;
      if (node.end != 0) {
        scanner.VisitSquare(world::PackSquare(x, y), ground, Slope(h + kEyeHeight, node.depth));
      }
    } else if (node.end != 0) {
      scanner.VisitSquare(world::PackSquare(x, y), 0, 0);
    }
  }
}

}  // namespace

int32_t SlopeOf(int32_t h, int depth) { return Slope(h, depth); }

int LineOfSightClass::ClampRadius(int radius) {
  const int width = world::worldMap.mapWidth;
  const int height = world::worldMap.mapHeight;
  const int diagonalSquared = width * width + height * height;
  int diagonal = 0;
  while (diagonal < kMaxScanRadius && diagonal * diagonal < diagonalSquared) {
    ++diagonal;
  }
  return std::clamp(radius, 0, diagonal);
}

void LineOfSightClass::Scan(uint32_t centre, int radius, bool useHeights) {
  ScanTree(GameRayTree(), centre, radius, useHeights);
}

void LineOfSightClass::ScanTree(RayTree& tree, uint32_t centre, int radius, bool useHeights) {
  radius = ClampRadius(radius);
  tree.GrowTo(radius);
  VisitSquare(centre, kCentreSlope, kCentreSlope);
  const world::Point at = world::UnpackSquare(centre);
  const bool inside = at.x - radius >= 0 && at.y - radius >= 0 &&
                      at.x + radius < world::worldMap.mapWidth &&
                      at.y + radius < world::worldMap.mapHeight;
  if (useHeights) {
    inside ? WalkRays<true, false>(*this, tree.Walk(), at, radius)
           : WalkRays<true, true>(*this, tree.Walk(), at, radius);
  } else {
    inside ? WalkRays<false, false>(*this, tree.Walk(), at, radius)
           : WalkRays<false, true>(*this, tree.Walk(), at, radius);
  }
}

}  // namespace game
