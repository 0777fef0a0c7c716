// The terrain height inside a square: bilinear, the mean of both interpolation orders, shifts
// rounding down.
#include "world/elevation.h"

#include <gtest/gtest.h>

#include <array>

#include "tests/support/test_world.h"
#include "world/world_map.h"

namespace world {
namespace {

class ElevationTest : public ::testing::Test {
 protected:
  // A map of one square with these corner heights.
  void UseCorners(int16_t h00, int16_t h10, int16_t h01, int16_t h11) {
    worldMap.mapWidth = 1;
    worldMap.mapHeight = 1;
    worldMap.cornerHeights = {h00, h10, h01, h11};
  }

  testing_support::TestWorld world;
};

TEST_F(ElevationTest, AnswersTheInterpolatedHeightAtAPixel) {
  struct Case {
    std::array<int16_t, 4> corners;  // h00, h10, h01, h11
    int px;
    int py;
    int16_t height;
  };
  const Case cases[] = {
      {{40, 40, 40, 40}, 0, 0, 40},
      {{40, 40, 40, 40}, 63, 17, 40},  // four equal corners: flat
      {{10, 74, 10, 74}, 0, 0, 10},    // a corner pixel is the corner's height
      {{10, 74, 10, 74}, 63, 63, 73},  // rising eastwards
      {{10, 74, 10, 74}, 32, 5, 42},
      {{10, 10, 10, 74}, 63, 63, 72},  // only the far corner raised: 63 x 63 >> 6 both ways
      {{10, 10, 10, 74}, 32, 32, 26},
      // Falling: the shifts round down, not toward zero (which would give 5).
      {{10, 0, 0, 0}, 31, 17, 3},
      {{-10, 0, 0, 0}, 9, 25, -7},  // the orders disagree (-6, -7): their mean rounds down too
  };
  for (const Case& c : cases) {
    UseCorners(c.corners[0], c.corners[1], c.corners[2], c.corners[3]);
    EXPECT_EQ(GetElevation(c.px, c.py), c.height) << c.px << ", " << c.py << " over " << c.corners[3];
  }
}

TEST_F(ElevationTest, OffTheMapIsLevelGround) {
  UseCorners(30, 30, 30, 30);
  EXPECT_EQ(GetElevation(64, 10), 0);
  EXPECT_EQ(GetElevation(-1, 10), 0);
  EXPECT_EQ(GetElevation(10, 64), 0);
}

}  // namespace
}  // namespace world
