// The range map counts ranges per square; only the steps between 0 and 1 change what is shown.
#include "screen/map/range_map.h"

#include <gtest/gtest.h>

namespace screen {
namespace {

TEST(RangeMapTest, CountsAndReportsOnlyTheStepsBetweenZeroAndOne) {
  RangeMap map;
  map.Allocate(5, 4);
  EXPECT_TRUE(map.Increase(2, 3));
  EXPECT_FALSE(map.Increase(2, 3));
  EXPECT_EQ(map.At(2, 3), 2);
  EXPECT_FALSE(map.Decrease(2, 3));
  EXPECT_TRUE(map.Decrease(2, 3));
  EXPECT_FALSE(map.Decrease(2, 3));  // a range taken away after a clear does not wrap
  EXPECT_EQ(map.At(2, 3), 0);
  // Counts past 255 stay in range.
  for (int i = 0; i < 300; ++i) {
    map.Increase(4, 0);
  }
  EXPECT_EQ(map.At(4, 0), 300);
  // The squares are kept apart: no neighbour or other row changed.
  EXPECT_EQ(map.At(3, 0), 0);
  EXPECT_EQ(map.At(0, 1), 0);
  EXPECT_EQ(map.At(4, 1), 0);
}

TEST(RangeMapTest, SquaresOffTheMapAreNeverInRange) {
  RangeMap map;
  map.Allocate(5, 4);
  for (const auto& [x, y] :
       {std::pair{-1, 0}, std::pair{5, 0}, std::pair{0, -1}, std::pair{0, 4}}) {
    EXPECT_FALSE(map.Increase(x, y));
    EXPECT_EQ(map.At(x, y), 0);
  }
  for (int x = 0; x < 5; ++x) {
    for (int y = 0; y < 4; ++y) {
      EXPECT_EQ(map.At(x, y), 0) << x << ", " << y;
    }
  }
  map.Allocate(0, 7);
  EXPECT_FALSE(map.Increase(0, 0));
}

}  // namespace
}  // namespace screen
