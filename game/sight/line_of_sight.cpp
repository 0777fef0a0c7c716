// The scan: the ray tree walked in its flat order, with the steepest ground so far kept by depth.
#include "game/sight/line_of_sight.h"

#include <algorithm>
#include <array>
#include <cmath>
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

// Division by a depth 1 .. kMaxScanRadius as a multiplication by m = floor(2^40 / d) + 1 with a
// fixed shift: for |h| < 2^15, trunc(h * 65536 / d) == floor(h * m / 2^24) + (h < 0 ? 1 : 0).
// m * d = 2^40 + e with 0 < e <= d < 2^8, so h * m / 2^24 exceeds h * 65536 / d by
// h * e / (d * 2^24): less than 1/d in size and of h's sign. A positive quotient keeps its
// floor; a negative one (exact or not) falls just below, to one under its truncation.
constexpr int kDepthShift = 24;

constexpr std::array<int64_t, kMaxScanRadius + 1> MakeDepthMultipliers() {
  std::array<int64_t, kMaxScanRadius + 1> multipliers{};
  for (int d = 1; d <= kMaxScanRadius; ++d) {
    multipliers[d] = (int64_t{1} << (16 + kDepthShift)) / d + 1;
  }
  return multipliers;
}

constexpr std::array<int64_t, kMaxScanRadius + 1> kDepthMultipliers = MakeDepthMultipliers();

int32_t WideSlope(int32_t h, int depth) {
  const int64_t slope = static_cast<int64_t>(h) * 65536 / depth;
  return static_cast<int32_t>(std::clamp<int64_t>(slope, std::numeric_limits<int32_t>::min(),
                                                  std::numeric_limits<int32_t>::max()));
}

// The slope at a depth the tree holds (1 .. kMaxScanRadius).
inline int32_t SlopeAtDepth(int32_t h, int depth) {
  if (h > -32768 && h < 32768) {  // every real height
    return static_cast<int32_t>((h * kDepthMultipliers[depth]) >> kDepthShift) + (h < 0 ? 1 : 0);
  }
  return WideSlope(h, depth);
}

// The heights of the squares' centres (GetElevation at pixel (x * 64 + 32, y * 64 + 32)) in a
// grid around a scan's centre, worked out once a scan from the corners: the walk reads one at
// every node, and most squares lie on several rays.
class CentreHeights {
 public:
  // The squares of the map within `radius` of `at` each way.
  CentreHeights(const int16_t* corners, int stride, world::Point at, int radius) {
    const int x0 = std::max(at.x - radius, 0);
    const int y0 = std::max(at.y - radius, 0);
    const int x1 = std::min(at.x + radius, world::worldMap.mapWidth - 1);
    const int y1 = std::min(at.y + radius, world::worldMap.mapHeight - 1);
    Allocate(x1 - x0 + 1, y1 - y0 + 1, (at.y - y0) * (x1 - x0 + 1) + (at.x - x0));
    for (int y = y0; y <= y1; ++y) {
      FillRow(corners + y * stride, stride, x0, x1, heights_ + (y - y0) * width_);
    }
  }
  // The squares of the nodes of `walk` around `at`, whose disc lies on the map.
  CentreHeights(const int16_t* corners, int stride, world::Point at, const RadiusWalk& walk) {
    const int side = 2 * walk.radius + 1;
    Allocate(side, side, walk.radius * side + walk.radius);
    for (int dy = -walk.radius; dy <= walk.radius; ++dy) {
      const auto [first, last] = walk.rows[dy + walk.radius];
      FillRow(corners + (at.y + dy) * stride, stride, at.x + first, at.x + last,
              heights_ + centre_ + dy * width_ + first);
    }
  }
  CentreHeights(const CentreHeights&) = delete;
  CentreHeights& operator=(const CentreHeights&) = delete;

  // The square (dx, dy) from the centre, which must lie on the map and in the grid.
  int At(int dx, int dy) const { return heights_[centre_ + dy * width_ + dx]; }
  const int16_t* Centre() const { return heights_ + centre_; }

 private:
  void Allocate(int width, int height, int centre) {
    width_ = width;
    centre_ = centre;
    const size_t cells = static_cast<size_t>(std::max(width, 0)) * std::max(height, 0);
    heights_ = small_.data();
    if (cells > small_.size()) {  // only a map larger than any world file holds
      large_.resize(cells);
      heights_ = large_.data();
    }
  }

  // The squares x0 .. x1 of the row whose top corners are `top`. InterpolateCorners at the
  // middle of a square halves sums: the mean of the means of its top and bottom edges and of
  // its left and right edges, each rounded down. A square shares its right edge with the next.
  static void FillRow(const int16_t* top, int stride, int x0, int x1, int16_t* out) {
    const int16_t* bottom = top + stride;
    int topLeft = x0 <= x1 ? top[x0] : 0;
    int bottomLeft = x0 <= x1 ? bottom[x0] : 0;
    int left = (topLeft + bottomLeft) >> 1;
    for (int x = x0; x <= x1; ++x) {
      const int topRight = top[x + 1];
      const int bottomRight = bottom[x + 1];
      const int right = (topRight + bottomRight) >> 1;
      const int across = (((topLeft + topRight) >> 1) + ((bottomLeft + bottomRight) >> 1)) >> 1;
      *out++ = static_cast<int16_t>((across + ((left + right) >> 1)) >> 1);
      topLeft = topRight;
      bottomLeft = bottomRight;
      left = right;
    }
  }

  std::array<int16_t, world::kMaxMapSize * world::kMaxMapSize> small_;
  std::vector<int16_t> large_;
  int16_t* heights_ = nullptr;
  int width_ = 0;
  int centre_ = 0;
};

// The walk of the rays within `radius` around `at` for a disc that reaches off the map: with
// `heights` or without.
template <bool kHeights>
void WalkClippedRays(LineOfSightClass& scanner, const std::vector<FlatRayNode>& walk,
                     world::Point at, int radius, const CentreHeights* heights) {
  const int width = world::worldMap.mapWidth;
  const int height = world::worldMap.mapHeight;
  // Off the map (GetElevation's 0 there) the centre has no corners to read.
  const bool centreOnMap = at.x >= 0 && at.y >= 0 && at.x < width && at.y < height;
  const int eye = kHeights ? (centreOnMap ? heights->At(0, 0) : 0) + kEyeHeight : 0;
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
    if (x < 0 || y < 0 || x >= width || y >= height) {
      i = node.arrayStart;  // its array is still walked, from the state before it
      continue;
    }
    ++i;
    if (kHeights) {
      const int32_t h = heights->At(node.dx, node.dy) - eye;
      const int32_t ground = std::max(slopes[node.depth - 1], SlopeAtDepth(h, node.depth));
      slopes[node.depth] = ground;
      if (node.end != 0) {
        scanner.VisitSquare(world::PackSquare(x, y), ground,
                            SlopeAtDepth(h + kEyeHeight, node.depth));
      }
    } else if (node.end != 0) {
      scanner.VisitSquare(world::PackSquare(x, y), 0, 0);
    }
  }
}

// The same for a disc on the map whole, along the walk of its radius: nothing to skip or check.
template <bool kHeights>
void WalkRaysWithin(LineOfSightClass& scanner, const RadiusWalk& walk, uint32_t centre,
                    const CentreHeights* heights) {
  const int16_t* const centreHeight = kHeights ? heights->Centre() : nullptr;
  const int eye = kHeights ? *centreHeight + kEyeHeight : 0;
  std::array<int32_t, kMaxScanRadius + 1> slopes;  // as in WalkClippedRays
  slopes[0] = kCentreSlope;
  for (const RadiusNode& node : walk.nodes) {
    if (kHeights) {
      const int32_t h = centreHeight[node.gridOffset] - eye;
      const int32_t ground = std::max(slopes[node.depth - 1], SlopeAtDepth(h, node.depth));
      slopes[node.depth] = ground;
      if (node.end != 0) {
        scanner.VisitSquare(centre + node.squareOffset, ground,
                            SlopeAtDepth(h + kEyeHeight, node.depth));
      }
    } else if (node.end != 0) {
      scanner.VisitSquare(centre + node.squareOffset, 0, 0);
    }
  }
}

}  // namespace

int32_t SlopeOf(int32_t h, int depth) {
  return depth >= 1 && depth <= kMaxScanRadius ? SlopeAtDepth(h, depth) : WideSlope(h, depth);
}

int LineOfSightClass::ClampRadius(int radius) {
  const int width = world::worldMap.mapWidth;
  const int height = world::worldMap.mapHeight;
  const int diagonalSquared = width * width + height * height;
  // The smallest diagonal whose square reaches the map's; the root's rounding mended either way.
  int diagonal =
      std::min(static_cast<int>(std::sqrt(static_cast<double>(diagonalSquared))), kMaxScanRadius);
  while (diagonal < kMaxScanRadius && diagonal * diagonal < diagonalSquared) {
    ++diagonal;
  }
  while (diagonal > 0 && (diagonal - 1) * (diagonal - 1) >= diagonalSquared) {
    --diagonal;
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
  // Held for the whole walk: a visit may run another scan that grows the tree.
  const std::shared_ptr<const RadiusWalk> within = inside ? tree.WalkWithin(radius) : nullptr;
  const std::shared_ptr<const std::vector<FlatRayNode>> walk = inside ? nullptr : tree.Walk();
  if (!useHeights) {
    inside ? WalkRaysWithin<false>(*this, *within, centre, nullptr)
           : WalkClippedRays<false>(*this, *walk, at, radius, nullptr);
    return;
  }
  const world::WorldMap& map = world::worldMap;
  const int stride = map.mapWidth + 1;
  const size_t corners = static_cast<size_t>(stride) * (map.mapHeight + 1);
  // A map without its corner heights is flat at height 0, as GetElevation reads it.
  std::vector<int16_t> flat;
  const int16_t* heights = map.cornerHeights.data();
  if (map.cornerHeights.size() < corners) {
    flat.assign(corners, 0);
    heights = flat.data();
  }
  if (inside) {
    const CentreHeights centreHeights(heights, stride, at, *within);
    WalkRaysWithin<true>(*this, *within, centre, &centreHeights);
  } else {
    const CentreHeights centreHeights(heights, stride, at, radius);
    WalkClippedRays<true>(*this, *walk, at, radius, &centreHeights);
  }
}

}  // namespace game
