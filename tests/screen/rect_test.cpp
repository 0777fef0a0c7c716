// The game's rectangle: right and bottom lie outside it, and an empty intersection leaves the
// target as it was.
#include "screen/rect.h"

#include <gtest/gtest.h>

namespace screen {
namespace {

TEST(Rect, ContainsLeavesOutTheRightAndBottomEdges) {
  const Rect r{10, 20, 30, 40};
  EXPECT_TRUE(r.Contains(10, 20));
  EXPECT_TRUE(r.Contains(29, 39));
  EXPECT_FALSE(r.Contains(30, 39)) << "right edge";
  EXPECT_FALSE(r.Contains(29, 40)) << "bottom edge";
  EXPECT_FALSE(r.Contains(9, 25));
  EXPECT_FALSE(r.Contains(15, 19));
}

TEST(Rect, IntersectGivesTheOverlapOrLeavesTheTarget) {
  struct Case {
    Rect a;
    Rect b;
    bool overlaps;
    Rect result;
  };
  const Rect untouched{-1, -2, -3, -4};
  const Case cases[] = {
      {{0, 0, 10, 10}, {5, 6, 20, 30}, true, {5, 6, 10, 10}},
      {{0, 0, 10, 10}, {10, 0, 20, 10}, false, untouched},  // touching at the right edge
      {{0, 0, 10, 10}, {0, 10, 10, 20}, false, untouched},  // touching at the bottom edge
      {{0, 0, 10, 10}, {9, 9, 11, 11}, true, {9, 9, 10, 10}},
      {{-100, -50, 7168, 7168}, {0, 0, 640, 480}, true, {0, 0, 640, 480}},
  };
  for (const Case& c : cases) {
    Rect target = untouched;
    EXPECT_EQ(target.Intersect(c.a, c.b), c.overlaps);
    EXPECT_EQ(target, c.result);
  }
}

}  // namespace
}  // namespace screen
