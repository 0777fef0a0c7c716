// The scan: a depth-first walk of the ray tree with two explicit stacks, one entered node and the
// ground slope before it per depth.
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

int CentreHeight(int x, int y) { return world::GetElevation(x * 64 + 32, y * 64 + 32); }

}  // namespace

int32_t SlopeOf(int32_t h, int depth) {
  const int64_t slope = static_cast<int64_t>(h) * 65536 / depth;
  return static_cast<int32_t>(std::clamp<int64_t>(slope, std::numeric_limits<int32_t>::min(),
                                                  std::numeric_limits<int32_t>::max()));
}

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
  const int width = world::worldMap.mapWidth;
  const int height = world::worldMap.mapHeight;
  const int eye = useHeights ? CentreHeight(at.x, at.y) + kEyeHeight : 0;

  // Entry d - 1 holds the node entered at depth d (its ring) and the ground slope before it; a
  // node's array, walked after the chain that entered it ends, starts from that same state.
  std::array<const RayNode*, kMaxScanRadius + 1> nodes;
  std::array<int32_t, kMaxScanRadius + 1> slopes;
  int entered = 0;

  const RayNode* chain = tree.Root().nodes.data();
  int count = tree.Root().Count();
  int32_t slope = kCentreSlope;
  for (;;) {
    for (int i = 0; i < count; ++i) {
      const RayNode& node = chain[i];
      if (node.ring > radius) {
        break;  // so is every node after it
      }
      nodes[entered] = &node;
      slopes[entered] = slope;
      ++entered;
      const int x = at.x + node.dx;
      const int y = at.y + node.dy;
      if (x < 0 || y < 0 || x >= width || y >= height) {
        break;  // its own array is still walked, from the state before it
      }
      if (useHeights) {
        const int32_t h = CentreHeight(x, y) - eye;
        slope = std::max(slope, SlopeOf(h, entered));
        if (node.end != 0) {
          VisitSquare(world::PackSquare(x, y), slope, SlopeOf(h + kEyeHeight, entered));
        }
      } else if (node.end != 0) {
        VisitSquare(world::PackSquare(x, y), 0, 0);
      }
    }
    // Back over the entered nodes, the last first: the next one with an array is walked next.
    count = 0;
    while (entered > 0 && count == 0) {
      --entered;
      chain = nodes[entered]->nodes.data();
      count = nodes[entered]->Count();
      slope = slopes[entered];
    }
    if (count == 0) {
      return;
    }
  }
}

}  // namespace game
