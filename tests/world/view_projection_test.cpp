// The map view's perspective: heights lift points away from the view centre by D / (D - h).
#include "world/view_projection.h"

#include <gtest/gtest.h>

#include "tests/support/test_world.h"
#include "world/screen_state.h"

namespace world {
namespace {

class ViewProjectionTest : public ::testing::Test {
 protected:
  ViewProjectionTest() {
    ViewProjection& view = GameScreenState().projection;
    view.centreX = 500;
    view.centreY = 400;
    view.eyeDistance = 1000;
  }

  testing_support::TestWorld world;
};

TEST_F(ViewProjectionTest, ProjectsPointsByTheirHeight) {
  struct Case {
    int16_t x;
    int16_t y;
    int h;
    int16_t screenX;
    int16_t screenY;
  };
  const Case cases[] = {
      {600, 500, 0, 600, 500},   // on the ground: unchanged
      {600, 500, 200, 625, 525},  // x 1000 / 800
      {499, 399, 200, 499, 399},  // -1.25 rounds toward zero
      {300, 200, 500, 100, 0},    // twice as far out
      {600, 500, 1000, 600, 500},  // at the eye: left as it is rather than divide by zero
  };
  for (const Case& c : cases) {
    int16_t x = c.x;
    int16_t y = c.y;
    ProjectToScreen(x, y, c.h);
    EXPECT_EQ(x, c.screenX) << c.x << ", " << c.y << " at " << c.h;
    EXPECT_EQ(y, c.screenY) << c.x << ", " << c.y << " at " << c.h;
  }
}

TEST_F(ViewProjectionTest, FlatViewsLeaveEverythingAsItIs) {
  GameScreenState().projection.flatMode = 1;
  int16_t x = 600;
  int16_t y = 500;
  ProjectToScreen(x, y, 200);
  EXPECT_EQ(x, 600);
  EXPECT_EQ(y, 500);
  platform::Rect rect{600, 500, 700, 600};
  ProjectRectToScreen(rect, 200);
  EXPECT_EQ(rect, (platform::Rect{600, 500, 700, 600}));
}

TEST_F(ViewProjectionTest, ScalesRectanglesAboutTheViewCentre) {
  platform::Rect ground{600, 500, 700, 600};
  ProjectRectToScreen(ground, 0);
  EXPECT_EQ(ground, (platform::Rect{600, 500, 700, 600}));
  platform::Rect lifted{600, 500, 700, 600};
  ProjectRectToScreen(lifted, 200);
  EXPECT_EQ(lifted, (platform::Rect{625, 525, 750, 650}));
}

TEST_F(ViewProjectionTest, ATiltedViewMovesRectanglesWithTheirCentreAndKeepsTheirHeight) {
  ViewProjection& view = GameScreenState().projection;
  view.centreY = 0;
  view.yScale = 0x8000;  // half
  view.heightLift = 0x10000;
  platform::Rect rect{0, 100, 50, 200};
  ProjectRectToScreen(rect, 0);
  // The centre row 150 comes to 75: the rectangle moves up by 75 without shrinking.
  EXPECT_EQ(rect, (platform::Rect{0, 25, 50, 125}));
  int16_t x = 0;
  int16_t y = 150;
  ProjectToScreen(x, y, 0);
  EXPECT_EQ(y, 75);
}

}  // namespace
}  // namespace world
