// Distances in squares and the range test.
#include "world/distances.h"

#include <gtest/gtest.h>

#include <vector>

#include "tests/world/unit_fixture.h"
#include "world/point.h"
#include "world/unit.h"
#include "world/unit_type_ids.h"

namespace world {
namespace {

using world_test::Unit;
using world_test::UnitWorld;

constexpr int kRocketLauncher = 40;  // an indirect-fire weapon
constexpr int kCorvette = 53;         // a direct-fire weapon

class DistancesTest : public ::testing::Test {
 protected:
  // The map is laid before each test body, so every unit and square used on the range checks below
  // stands on plain land.
  DistancesTest() { world.UseLandMap(12, 12); }
  UnitWorld world;
};

TEST_F(DistancesTest, SquaredDistancesCountSquaresAndAnswerFarForAMissingUnit) {
  EXPECT_EQ(VectorLengthSquared(3, -4), 25);
  // The sum is 2 x 32768 x 32768 = 2147483648, one above the largest int, so the answer has to
  // stop at 2147483647.
  EXPECT_EQ(VectorLengthSquared(-32768, -32768), 0x7FFFFFFF);  // held, not wrapped
  EXPECT_EQ(PointDistanceSquared(PackSquare(1, 2), PackSquare(4, 6)), 25);
  // Both differences are 111, and 111 x 111 x 2 = 24642.
  EXPECT_EQ(PointDistanceSquared(PackSquare(111, 111), PackSquare(0, 0)), 24642);
  core::SmartPointer a = UnitWorld::Make(kTank, 0, 2, 3);
  core::SmartPointer b = UnitWorld::Make(kTank, 1, 5, 7);
  EXPECT_EQ(UnitDistanceSquared(Unit(a), Unit(b)), 25);
  EXPECT_EQ(UnitPointDistanceSquared(Unit(a), PackSquare(2, 0)), 9);
  EXPECT_EQ(UnitPointDistanceSquared(nullptr, PackSquare(2, 0)), kNoDistance);
  EXPECT_EQ(UnitDistanceSquared(Unit(a), nullptr), kNoDistance);
  EXPECT_EQ(UnitDistanceSquared(nullptr, Unit(b)), kNoDistance);
}

TEST_F(DistancesTest, RangesBelowTwoStillReachTheDiagonalNeighbours) {
  int lineOfFireAsked = 0;
  world.gameFlow.lineOfFire = [&lineOfFireAsked](uint32_t, int16_t, uint32_t, int16_t, int) {
    ++lineOfFireAsked;
    // Answering no makes a wrong call show twice: the range checks expecting true would fail, and
    // the count would leave 0.
    return false;
  };
  core::SmartPointer held = UnitWorld::Make(kRocketLauncher, 0, 5, 5);
  UNITINFO* unit = Unit(held);
  // The diagonal neighbour (6, 6) is at squared distance 2, more than 1 x 1, so it passes only
  // through the minimum reach. (7, 5) is at 4 and stays out.
  for (int range : {0, 1}) {
    EXPECT_TRUE(IsSquareInRange(unit, 5, 5, range)) << range;
    EXPECT_TRUE(IsSquareInRange(unit, 6, 6, range)) << range;
    EXPECT_TRUE(IsSquareInRange(unit, 4, 5, range)) << range;
    EXPECT_FALSE(IsSquareInRange(unit, 7, 5, range)) << range;
  }
  // The limit itself is in range: 3 x 3 = 9 is not more than 9.
  EXPECT_TRUE(IsSquareInRange(unit, 8, 5, 3));
  EXPECT_FALSE(IsSquareInRange(unit, 8, 6, 3));  // 10 > 9
  EXPECT_FALSE(IsSquareInRange(nullptr, 5, 5, 3));
  EXPECT_EQ(lineOfFireAsked, 0);  // no terrain blocks an indirect weapon
}

TEST_F(DistancesTest, ADirectFireWeaponAlsoNeedsAClearLineOfFireAtTheSquaresHeights) {
  worldMap.cornerHeights.assign(13 * 13, 0);
  // Twelve squares have 13 corners a side, so this index is corner (8, 6), the far corner of
  // square (7, 5). The mean of 0, 0, 0 and 40 is 10.
  worldMap.cornerHeights[6 * 13 + 8] = 40;  // raises the middle of square (7, 5) by 10
  std::vector<int> asked;
  bool clear = true;
  // Everything is captured by reference, so changing clear or emptying asked later in the test
  // also affects this callback.
  world.gameFlow.lineOfFire = [&](uint32_t from, int16_t fromHeight, uint32_t to, int16_t toHeight, int type) {
    asked = {UnpackSquare(from).x, UnpackSquare(from).y, fromHeight, UnpackSquare(to).x, UnpackSquare(to).y, toHeight, type};
    return clear;
  };
  core::SmartPointer held = UnitWorld::Make(kCorvette, 0, 5, 5);
  EXPECT_TRUE(IsSquareInRange(Unit(held), 7, 5, 3));
  EXPECT_EQ(asked, (std::vector<int>{5, 5, 0, 7, 5, 10, kCorvette}));
  clear = false;
  EXPECT_FALSE(IsSquareInRange(Unit(held), 7, 5, 3));
  // Emptied because the earlier calls filled it; otherwise the last check could not tell whether a
  // new question was asked.
  asked.clear();
  EXPECT_FALSE(IsSquareInRange(Unit(held), 9, 5, 3));
  EXPECT_TRUE(asked.empty());  // out of range: no terrain asked about
}

}  // namespace
}  // namespace world
