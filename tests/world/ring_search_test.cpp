// The ring search: its order round a square, the footprint's size, and the target mode's range.
#include "world/ring_search.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "tests/world/unit_fixture.h"
#include "world/point.h"
#include "world/unit.h"
#include "world/unit_type_ids.h"

namespace world {
namespace {

using world_test::Unit;
using world_test::UnitWorld;

class RingSearchTest : public ::testing::Test {
 protected:
  // A water map with land on the given squares: the only squares a tank may enter.
  void LandOn(const std::vector<Point>& squares, int size = 9) {
    std::vector<std::string> rows(size, std::string(size, '~'));
    for (const Point& square : squares) {
      rows[square.y][square.x] = '.';
    }
    world.UseMap(rows);
  }

  // The first square of the rings around (x, y) that a tank may enter, or (-99, -99).
  Point Found(int x, int y, int rings, int size) {
    int16_t fx = static_cast<int16_t>(x);
    int16_t fy = static_cast<int16_t>(y);
    if (SearchRingsAroundSquare(kTank, nullptr, fx, fy, rings, size, kRingSearchEnterable) == 0) {
      return {-99, -99};
    }
    return {fx, fy};
  }

  UnitWorld world;
};

TEST_F(RingSearchTest, TheFirstRingRunsEastSouthWestNorthFromTheTopLeftCorner) {
  const std::vector<Point> order = {{3, 3}, {4, 3}, {5, 3}, {5, 4}, {5, 5}, {4, 5}, {3, 5}, {3, 4}};
  for (size_t first = 0; first < order.size(); ++first) {
    LandOn(std::vector<Point>(order.begin() + static_cast<std::ptrdiff_t>(first), order.end()));
    EXPECT_EQ(Found(4, 4, 1, 0), order[first]) << first;
  }
}

TEST_F(RingSearchTest, LaterRingsGrowByTwoAndATwoByTwoFootprintStartsOneWider) {
  LandOn({{6, 2}});
  EXPECT_EQ(Found(4, 4, 1, 0), (Point{-99, -99}));
  EXPECT_EQ(Found(4, 4, 2, 0), (Point{6, 2}));
  // Around a 2 x 2 footprint at (4, 4) the first ring is 4 squares a side: (3, 3) to (6, 6).
  LandOn({{6, 5}, {5, 6}});
  EXPECT_EQ(Found(4, 4, 1, 1), (Point{6, 5}));
  LandOn({{5, 5}});  // under the footprint itself: never tested
  EXPECT_EQ(Found(4, 4, 1, 1), (Point{-99, -99}));
}

TEST_F(RingSearchTest, NoRingsTestNothingAndAFailedSearchEndsOnTheLastRingsCorner) {
  LandOn({{3, 3}});
  int16_t x = 4;
  int16_t y = 4;
  EXPECT_EQ(SearchRingsAroundSquare(kTank, nullptr, x, y, 0, 0, kRingSearchEnterable), 0);
  EXPECT_EQ(x, 4);
  EXPECT_EQ(y, 4);
  LandOn({});
  EXPECT_EQ(SearchRingsAroundSquare(kTank, nullptr, x, y, 2, 0, kRingSearchEnterable), 0);
  EXPECT_EQ(x, 2);
  EXPECT_EQ(y, 2);
}

TEST_F(RingSearchTest, SquaresOffTheMapAreSkipped) {
  LandOn({{1, 0}, {0, 1}}, 3);
  EXPECT_EQ(Found(0, 0, 1, 0), (Point{1, 0}));
}

TEST_F(RingSearchTest, TheTargetModePassesOverATargetOutOfRangeAndGoesOnAlongTheRing) {
  world.UseLandMap(9, 9);
  world.Values(0, kTank).range = 3;
  UNITINFO* tank = UnitWorld::Place(kTank, 0, 4, 4, 1);
  UNITINFO* far = UnitWorld::Place(kTank, 1, 1, 1, 2);   // corner of ring 3: 18 > 9
  UNITINFO* near = UnitWorld::Place(kTank, 1, 4, 1, 3);  // later on ring 3: 9
  far->visible_to[0] = near->visible_to[0] = 1;
  int16_t x = 4;
  int16_t y = 4;
  EXPECT_EQ(SearchRingsAroundSquare(kTank, tank, x, y, 3, 0, kRingSearchTarget), 1);
  EXPECT_EQ((Point{x, y}), (Point{4, 1}));
  near->visible_to[0] = 0;  // unseen: no target
  x = 4;
  y = 4;
  EXPECT_EQ(SearchRingsAroundSquare(kTank, tank, x, y, 3, 0, kRingSearchTarget), 0);
}

}  // namespace
}  // namespace world
