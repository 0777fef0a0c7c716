// Directions of square offsets for units and projectiles.
#include "game/directions.h"

#include <gtest/gtest.h>

namespace game {
namespace {

// Checks how a square offset becomes a direction number, first in eight steps for units and then
// in sixteen for projectiles. Both count clockwise from 0 at negative y, so positive x is a
// quarter turn on, and an offset of 0, 0 gives 0.
TEST(DirectionsTest, EightDirectionsOfAnOffset) {
  struct Case {
    int dx;
    int dy;
    int direction;
  };
  // A straight direction needs one side at least four times the other: 4, -1 is 2, while 3, -1 is
  // still the diagonal 1.
  const Case cases[] = {{0, 0, 0},   {0, -5, 0},  {3, -1, 1}, {2, -2, 1},  {1, -2, 1},
                        {4, -1, 2},  {5, 0, 2},   {3, 3, 3},  {0, 5, 4},   {-1, 4, 4},
                        {-3, 3, 5},  {-5, 0, 6},  {-4, 1, 6}, {-3, -3, 7}, {-1, -1, 7},
                        {-1, -3, 7}, {-1, -4, 0}, {1, 3, 3},  {2, 1, 3},   {-1, 3, 5}};
  for (const Case& c : cases) {
    EXPECT_EQ(DirectionFromDelta(c.dx, c.dy), c.direction) << c.dx << ", " << c.dy;
  }
}

TEST(DirectionsTest, SixteenFacingsOfAProjectile) {
  constexpr int kMissile = 121;
  struct Case {
    int dx;
    int dy;
    int type;
    int facing;
  };
  // The sixteen steps draw the line elsewhere: 4, -1 and 5, -1 are still 3, and 8, -1 is 4. Type
  // 123 gets twice the number, so 5, 5 gives 12 instead of 6, and types 124 and 125 get 0 whatever
  // the offset in their rows.
  const Case cases[] = {
      {0, -5, kMissile, 0},   {2, -5, kMissile, 1},   {5, -5, kMissile, 2},  {5, -2, kMissile, 3},
      {5, -1, kMissile, 3},   {8, -1, kMissile, 4},   {5, 0, kMissile, 4},   {5, 2, kMissile, 5},
      {5, 5, kMissile, 6},    {2, 5, kMissile, 7},    {0, 5, kMissile, 8},   {-2, 5, kMissile, 9},
      {-5, 5, kMissile, 10},  {-5, 2, kMissile, 11},  {-5, 0, kMissile, 12}, {-5, -2, kMissile, 13},
      {-5, -5, kMissile, 14}, {-2, -5, kMissile, 15}, {0, 0, kMissile, 0},   {4, -1, kMissile, 3},
      {5, 0, 123, 8},         {5, 5, 123, 12},        {-2, -5, 123, 30},     {5, 5, 124, 0},
      {-5, 0, 125, 0},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Direction16FromDelta(c.dx, c.dy, c.type), c.facing)
        << c.dx << ", " << c.dy << " type " << c.type;
  }
}

}  // namespace
}  // namespace game
