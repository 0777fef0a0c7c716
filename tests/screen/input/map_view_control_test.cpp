// Zooming, tilting, centring and scrolling the main view: the held ranges, the flat view of the
// smallest squares, the water swell's switch and height, the scroll step, the held centre, and
// that nothing is redrawn when nothing changes.
#include "screen/input/map_view_control.h"

#include <gtest/gtest.h>

#include <vector>

#include "screen/map/map_view.h"
#include "screen/map/view_geometry.h"
#include "screen/map/water_swell.h"
#include "tests/support/game_screen_fixture.h"

namespace screen {
namespace {

class MapViewControlTest : public testing_support::GameScreenFixture {
 protected:
  void SetUp() override {
    GameScreenFixture::SetUp();
    world_->SetSetting(core::SettingKey::quick_scroll, 16);
    StartGame(tools::MapFixtureWorld(), 32, 0, 16 * 64, 16 * 64);
  }
};

TEST_F(MapViewControlTest, ZoomAndTiltAreHeldAndSmallSquaresFlattenTheView) {
  struct Case {
    int size;
    int tilt;
    int heldSize;
    int heldTilt;
    int drawnTilt;  // the view's tilt as drawn
    bool swell;
    int swellFactor;
  };
  const std::vector<Case> cases = {
      {40, 50, 32, 45, 45, true, 2}, {4, 30, 4, 30, 0, false, 15}, {5, 30, 5, 30, 15, false, 11},
      {6, 30, 6, 30, 30, false, 7},  {15, 0, 15, 0, 0, false, 15}, {16, 0, 16, 0, 0, true, 15},
      {2, -10, 4, 0, 0, false, 15},
  };
  const MapView& view = MainMapView();
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.size << ", " << c.tilt);
    SetMapView(kMapViewZoom, c.size, c.tilt, false);
    EXPECT_EQ(view.squareSize, c.heldSize);
    EXPECT_EQ(view.tiltSetting, c.heldTilt);
    EXPECT_EQ(view.tilt, c.drawnTilt);
    EXPECT_EQ(TheWaterSwell().running(), c.swell);
    EXPECT_EQ(TheWaterSwell().heightFactor(), c.swellFactor);
    // quick_scroll 16 steps of the world pixels a screen pixel covers.
    EXPECT_EQ(view.scrollStep, 16 * 64 / c.heldSize);
  }
}

TEST_F(MapViewControlTest, NothingChangedRedrawsNothingUnlessForced) {
  world::ScreenState& screen = world::GameScreenState();
  screen.ScreenRefreshMark = 0;
  SetMapView(kMapViewZoom, 32, 0, false);
  SetMapView(kMapViewCentre, MainMapView().originX, MainMapView().originY, false);
  EXPECT_EQ(screen.ScreenRefreshMark, 0);
  SetMapView(kMapViewZoom, 32, 0, true);
  EXPECT_EQ(screen.ScreenRefreshMark, 1);
}

TEST_F(MapViewControlTest, CentreAndScrollStayOnTheMap) {
  const MapView& view = MainMapView();
  const MapViewGeometry& geometry = GetMapViewGeometry();
  SetMapView(kMapViewCentre, 10 * 64, 12 * 64, false);
  EXPECT_EQ(view.originX, 10 * 64);
  EXPECT_EQ(view.originY, 12 * 64);
  SetMapView(kMapViewScroll, 1, -1, false);
  EXPECT_EQ(view.originX, 10 * 64 + 32);
  EXPECT_EQ(view.originY, 12 * 64 - 32);
  // Far past the map's corner: held to the furthest centre the view allows.
  SetMapView(kMapViewCentre, 1000 * 64, -5000, false);
  EXPECT_EQ(view.originX, geometry.maxCentreX);
  EXPECT_EQ(view.originY, geometry.minCentreY);
  // Scrolling further into the edge changes and redraws nothing.
  world::GameScreenState().ScreenRefreshMark = 0;
  SetMapView(kMapViewScroll, 1, -1, false);
  EXPECT_EQ(view.originX, geometry.maxCentreX);
  EXPECT_EQ(world::GameScreenState().ScreenRefreshMark, 0);
}

TEST_F(MapViewControlTest, CentringOnAPointTakesItsHeightIntoAccount) {
  SetMapView(kMapViewZoom, 32, 45, false);
  CentreViewOnPoint(12 * 64, 14 * 64, 0);
  EXPECT_EQ(MainMapView().originX, 12 * 64);
  EXPECT_EQ(MainMapView().originY, 14 * 64);
  // A point up high shows further up the tilted view: the centre moves up to it.
  CentreViewOnPoint(12 * 64, 14 * 64, 100);
  EXPECT_EQ(MainMapView().originX, 12 * 64);
  EXPECT_LT(MainMapView().originY, 14 * 64);
}

}  // namespace
}  // namespace screen
