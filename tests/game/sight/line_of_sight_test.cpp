// The ray tree and the scan: which squares a scan visits, once each and in which order, and which
// of them higher ground hides.
#include "game/sight/line_of_sight.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <set>
#include <utility>
#include <vector>

#include "game/sight/ray_tree.h"
#include "tests/game/sight/sight_fixture.h"
#include "world/elevation.h"
#include "world/point.h"
#include "world/world_map.h"

namespace game {
namespace {

using world_test::UnitWorld;

// One call of VisitSquare. Both slopes are 16.16 fixed point: ground is the steepest met on the
// way up to and including the square, target the one to a point kEyeHeight above the square's own
// ground. A target below ground means the square is hidden.
struct Visit {
  int dx;
  int dy;
  int32_t ground;
  int32_t target;
};

// Records each visit as an offset from the centre.
class Recorder : public LineOfSightClass {
 public:
  explicit Recorder(world::Point centre) : centre_(centre) {}
  void VisitSquare(uint32_t square, int32_t groundSlope, int32_t targetSlope) override {
    const world::Point at = world::UnpackSquare(square);
    visits.push_back({at.x - centre_.x, at.y - centre_.y, groundSlope, targetSlope});
  }
  std::vector<std::pair<int, int>> Offsets() const {
    std::vector<std::pair<int, int>> offsets;
    // Order and duplicates are kept, since the tests check both. Those that need only the set of
    // squares build it from this list.
    for (const Visit& visit : visits) {
      offsets.emplace_back(visit.dx, visit.dy);
    }
    return offsets;
  }

  std::vector<Visit> visits;

 private:
  world::Point centre_;
};

// Scans without heights, so only the shape and order of the walk matter. The tree is taken by
// reference because a scan grows it, and the tests look at that growth afterwards.
std::vector<std::pair<int, int>> ScanOffsets(RayTree& tree, world::Point centre, int radius) {
  Recorder recorder(centre);
  recorder.ScanTree(tree, world::PackSquare(centre.x, centre.y), radius, false);
  return recorder.Offsets();
}

TEST(LineOfSightScan, OnAFlatMapEveryRadiusVisitsItsDiscEachSquareOnce) {
  UnitWorld world;
  world.UseLandMap(64, 64);
  // One tree serves all radii, so each larger scan also tests a tree that has just grown from the
  // previous one.
  RayTree tree;
  // 32 - 20 = 12 and 32 + 20 = 52 both lie on the 64 by 64 map, so no disc is cut off at an edge.
  const world::Point centre{32, 32};
  const int expectedCounts[] = {1, 5, 13, 29, 49, 81};
  for (int radius = 0; radius <= 20; ++radius) {
    SCOPED_TRACE(radius);
    const std::vector<std::pair<int, int>> offsets = ScanOffsets(tree, centre, radius);
    const std::set<std::pair<int, int>> visited(offsets.begin(), offsets.end());
    // The set drops repeats, so equal sizes mean that no square came up twice.
    EXPECT_EQ(visited.size(), offsets.size()) << "a square visited twice";
    std::set<std::pair<int, int>> disc;
    for (int i = -radius; i <= radius; ++i) {
      for (int k = -radius; k <= radius; ++k) {
        if (i * i + k * k <= radius * radius) {
          disc.emplace(i, k);
        }
      }
    }
    EXPECT_EQ(visited, disc);
    if (radius < 6) {
      EXPECT_EQ(static_cast<int>(offsets.size()), expectedCounts[radius]);
    }
    EXPECT_EQ(offsets.front(), std::make_pair(0, 0)) << "the centre comes first";
  }
  EXPECT_EQ(tree.BuiltRadius(), 20);
}

// The walk as the tree defines it, recursively: each chain's elements in order (a chain ends at an
// element beyond the radius, or off the map, whose array is still walked), then the arrays of the
// elements entered, the last first, each from the state its element had before it.
void WalkNested(const std::vector<RayNode>& chain, int depth, int32_t slope, world::Point centre,
                int radius, bool heights, std::vector<Visit>& out) {
  // The depth and slope are those from before the element was applied, because its array holds
  // alternatives to it: the first node there lies at the same depth.
  struct Entered {
    const RayNode* node;
    int depth;
    int32_t slope;
  };
  std::vector<Entered> entered;
  const int eye = world::GetElevation(centre.x * 64 + 32, centre.y * 64 + 32) + kEyeHeight;
  for (const RayNode& node : chain) {
    // Leaves before the element is recorded, so the array of an element beyond the radius is not
    // walked, unlike that of one off the map.
    if (node.ring > radius) {
      break;
    }
    // Must come before the map test below. Rays that branch off at a square outside the map may
    // still reach squares on it, and they would be lost if the element were not recorded.
    entered.push_back({&node, depth, slope});
    const int x = centre.x + node.dx;
    const int y = centre.y + node.dy;
    if (!world::IsMapSquare(x, y)) {
      break;
    }
    // Measured from the eye, not from the ground at the centre: on flat land h is -20. Elevations
    // are read at the middle of a square, 64 units wide, hence the + 32.
    const int32_t h = world::GetElevation(x * 64 + 32, y * 64 + 32) - eye;
    const int64_t ground = static_cast<int64_t>(h) * 65536 / depth;
    // The running maximum lets a ridge go on hiding what lies behind it: lower ground farther out
    // never brings the slope down again.
    slope = heights ? std::max<int32_t>(slope, static_cast<int32_t>(ground)) : 0;
    // An element whose end is 0 is only passed through. It still raises the slope and counts
    // toward the depth, but it is not reported as a visit.
    if (node.end != 0) {
      out.push_back(
          {node.dx, node.dy, slope,
           heights ? static_cast<int32_t>(static_cast<int64_t>(h + kEyeHeight) * 65536 / depth)
                   : 0});
    }
    ++depth;
  }
  for (auto it = entered.rbegin(); it != entered.rend(); ++it) {
    WalkNested(it->node->nodes, it->depth, it->slope, centre, radius, heights, out);
  }
}

TEST(LineOfSightScan, TheFlatWalkVisitsAsTheTreeDefinesWithTheSameSlopes) {
  game_test::SightWorld world;
  world.UseLandMap(30, 24);
  // A fixed seed gives the same rough ground, with corners from 0 to 119, on every run, so a
  // failure can be repeated.
  uint32_t seed = 7;
  for (int16_t& corner : world::worldMap.cornerHeights) {
    seed = seed * 1103515245 + 12345;
    corner = static_cast<int16_t>((seed >> 16) % 120);
  }
  RayTree tree;
  // The corner, the middle, the east edge and the south edge of the map, so that chains leave the
  // map on different sides.
  for (const world::Point centre :
       {world::Point{0, 0}, world::Point{15, 12}, world::Point{29, 3}, world::Point{4, 23}}) {
    for (int radius = 0; radius <= 24; radius += 3) {
      for (bool heights : {false, true}) {
        SCOPED_TRACE(testing::Message() << centre.x << "," << centre.y << " r" << radius
                                        << (heights ? " heights" : ""));
        Recorder recorder(centre);
        recorder.ScanTree(tree, world::PackSquare(centre.x, centre.y), radius, heights);
        std::vector<Visit> expected = {{0, 0, kCentreSlope, kCentreSlope}};
        // Must follow ScanTree, which grows the tree to the radius; this walk only reads the nodes
        // that are already there.
        WalkNested(tree.Root().nodes, 1, heights ? kCentreSlope : 0, centre, radius, heights,
                   expected);
        // Stops the test on a mismatch, since the loop below indexes both lists by the same i.
        ASSERT_EQ(recorder.visits.size(), expected.size());
        for (size_t i = 0; i < expected.size(); ++i) {
          ASSERT_EQ(recorder.visits[i].dx, expected[i].dx) << i;
          ASSERT_EQ(recorder.visits[i].dy, expected[i].dy) << i;
          ASSERT_EQ(recorder.visits[i].ground, expected[i].ground) << i;
          ASSERT_EQ(recorder.visits[i].target, expected[i].target) << i;
        }
      }
    }
  }
}

TEST(LineOfSightScan, RadiusOneVisitsTheCentreThenWestNorthSouthEast) {
  UnitWorld world;
  world.UseLandMap(16, 16);
  RayTree tree;
  // North is y - 1. West leads because the root's own chain is the ray west.
  const std::vector<std::pair<int, int>> expected = {{0, 0}, {-1, 0}, {0, -1}, {0, 1}, {1, 0}};
  EXPECT_EQ(ScanOffsets(tree, {8, 8}, 1), expected);
}

TEST(LineOfSightScan, GrowingTheTreeKeepsTheOrderOfSmallerScans) {
  UnitWorld world;
  world.UseLandMap(32, 32);
  RayTree tree;
  const std::vector<std::pair<int, int>> before = ScanOffsets(tree, {16, 16}, 3);
  ASSERT_EQ(tree.BuiltRadius(), 3);
  ScanOffsets(tree, {16, 16}, 5);
  ASSERT_EQ(tree.BuiltRadius(), 5);
  // The tree now holds nodes for rings 4 and 5 as well, and these must neither show up in a scan
  // of 3 nor reorder it.
  EXPECT_EQ(ScanOffsets(tree, {16, 16}, 3), before);
  // The root's chain is the ray west, one node a ring.
  const RayNode& root = tree.Root();
  for (int ring = 1; ring <= 5; ++ring) {
    EXPECT_EQ(root.nodes[ring - 1].dx, -ring);
    EXPECT_EQ(root.nodes[ring - 1].dy, 0);
    EXPECT_EQ(root.nodes[ring - 1].ring, ring);
  }
}

TEST(LineOfSightScan, AScanAtTheMapCornerVisitsOnlyItsSquaresOnTheMap) {
  UnitWorld world;
  world.UseLandMap(10, 10);
  RayTree tree;
  // The far corner (9, 9) is at 81 + 81 = 162 squared. A radius of 12 (144) still misses it, while
  // 40 covers the whole map.
  for (int radius : {3, 9, 12, 40}) {
    SCOPED_TRACE(radius);
    const std::vector<std::pair<int, int>> offsets = ScanOffsets(tree, {0, 0}, radius);
    const std::set<std::pair<int, int>> visited(offsets.begin(), offsets.end());
    EXPECT_EQ(visited.size(), offsets.size());
    std::set<std::pair<int, int>> expected;
    for (int x = 0; x < 10; ++x) {
      for (int y = 0; y < 10; ++y) {
        if (x * x + y * y <= radius * radius) {
          expected.emplace(x, y);
        }
      }
    }
    EXPECT_EQ(visited, expected);
  }
}

TEST(LineOfSightScan, TheRadiusIsHeldBetweenZeroAndTheMapsDiagonal) {
  UnitWorld world;
  world.UseLandMap(10, 10);
  RayTree tree;
  // A negative radius is treated as 0, which still visits the centre.
  EXPECT_EQ(ScanOffsets(tree, {5, 5}, -4).size(), 1u);
  EXPECT_EQ(tree.BuiltRadius(), 0);
  EXPECT_EQ(ScanOffsets(tree, {0, 0}, 30000).size(), 100u);
  EXPECT_EQ(tree.BuiltRadius(), 15);  // 15² = 225 >= 10² + 10², 14² = 196 is not
  EXPECT_EQ(LineOfSightClass::ClampRadius(14), 14);
  EXPECT_EQ(LineOfSightClass::ClampRadius(16), 15);
  // 6² + 8² = 100, so the limit is 10 exactly and must not be rounded up to 11. ClampRadius takes
  // no map, so it answers for the one in use at the time of the call.
  world.UseLandMap(6, 8);  // a diagonal of exactly 10
  EXPECT_EQ(LineOfSightClass::ClampRadius(10), 10);
  EXPECT_EQ(LineOfSightClass::ClampRadius(11), 10);
}

TEST(LineOfSightScan, HigherGroundBeforeASquareHidesItButNeverTheSquareItself) {
  game_test::SightWorld world;
  world.UseHeightRow({0, 100, 50});
  RayTree tree;
  Recorder recorder({0, 0});
  recorder.ScanTree(tree, world::PackSquare(0, 0), 2, true);
  ASSERT_EQ(recorder.visits.size(), 3u);
  EXPECT_EQ(recorder.visits[0].ground, kCentreSlope);
  const Visit& ridge = recorder.visits[1];
  // Its own ground slope would be only 30 / 2 = 15, so it carries the 80 of the ridge on as its
  // ground value.
  const Visit& behind = recorder.visits[2];
  ASSERT_EQ(ridge.dx, 1);
  ASSERT_EQ(behind.dx, 2);
  // The eye stands 20 above the centre: the ridge's ground slope is 80, its target slope 100.
  EXPECT_EQ(ridge.ground, 5242880);
  EXPECT_EQ(ridge.target, 6553600);
  EXPECT_GE(ridge.target, ridge.ground);
  // Behind it the ground is 30 at depth 2 and the target 50 at depth 2: below the ridge's slope.
  EXPECT_EQ(behind.ground, 5242880);
  EXPECT_EQ(behind.target, 1638400);
  EXPECT_LT(behind.target, behind.ground);

  Recorder flat({0, 0});
  flat.ScanTree(tree, world::PackSquare(0, 0), 2, false);
  // Skips the centre, which is reported with kCentreSlope even when heights are off.
  for (const Visit& visit : std::vector<Visit>(flat.visits.begin() + 1, flat.visits.end())) {
    EXPECT_EQ(visit.ground, 0);
    EXPECT_EQ(visit.target, 0);
  }
}

TEST(LineOfSightScan, SlopesDivideTowardZeroAndHoldTo32Bits) {
  EXPECT_EQ(SlopeOf(-1, 3), -21845);  // -21845.33: floor would give -21846
  EXPECT_EQ(SlopeOf(1, 3), 21845);
  // 32767 * 65536 = 2147418112 still fits in 32 bits. One step higher gives 2^31, one more than
  // the largest value, so the next line expects the limit instead.
  EXPECT_EQ(SlopeOf(32767, 1), 32767 * 65536);
  EXPECT_EQ(SlopeOf(32768, 1), std::numeric_limits<int32_t>::max());
  EXPECT_EQ(SlopeOf(-32769, 1), std::numeric_limits<int32_t>::min());
  // Every height and depth a scan meets: the quick division gives the exact quotient.
  int wrong = 0;
  // Heights stay within ±32767, where even depth 1 does not overflow, so the plain 64-bit division
  // is the exact answer to compare with.
  for (int depth = 1; depth <= 159; ++depth) {
    for (int32_t h = -32767; h <= 32767; ++h) {
      // Misses are counted and checked once after the loops, instead of running an expectation for
      // each of the more than ten million pairs.
      wrong += SlopeOf(h, depth) != static_cast<int32_t>(static_cast<int64_t>(h) * 65536 / depth)
                   ? 1
                   : 0;
    }
  }
  EXPECT_EQ(wrong, 0);
}

}  // namespace
}  // namespace game
