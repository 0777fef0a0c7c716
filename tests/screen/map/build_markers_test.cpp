// Build markers: the free squares around the unit that built the selected unit, the frame that
// advances every third redraw, and none around an air transport.
#include "screen/map/build_markers.h"

#include <gtest/gtest.h>

#include "core/resources.h"
#include "screen/map/map_sprites.h"
#include "screen/screen_color.h"
#include "tests/screen/map/map_fixture.h"
#include "world/unit_flags.h"
#include "world/unit_type_ids.h"

namespace screen {
namespace {

class BuildMarkersTest : public test_support::MapViewTest {
 protected:
  // A tank finished inside a unit of `parentType` on square (10, 10), selected.
  world::UNITINFO* WaitingInside(int parentType) {
    world::UNITINFO* parent = Place(parentType, 0, 10, 10);
    auto* tank = new world::UNITINFO(world::kTank, 0, 99, 0);
    units_.emplace_back(tank);
    tank->status |= world::kStatusOffMap;
    tank->parent_unit = parent;
    world::GameScreenState().SelectedUnit = tank;
    world::GameScreenState().ViewingTeam = 0;
    return tank;
  }
  void TearDown() override {
    world::GameScreenState().SelectedUnit = nullptr;
    MapViewTest::TearDown();
  }
};

TEST_F(BuildMarkersTest, MarkersCircleTheParentAndAdvanceEveryThirdRedraw) {
  LoadWorld(tools::MapFixtureWorld());
  ShowMainView(32, 0, 11 * 64, 11 * 64);
  WaitingInside(world::kHeavyUnitsPlant);
  Place(world::kTank, 1, 12, 9);  // takes one square of the ring
  RedrawAll();
  const int frame = BuildMarkerFrame();
  AnimateBuildMarkers();
  AnimateBuildMarkers();
  EXPECT_EQ(BuildMarkerFrame(), frame);
  EXPECT_TRUE(MainDirtyRects().empty());
  AnimateBuildMarkers();
  EXPECT_EQ(BuildMarkerFrame(), (frame + 1) % kBuildMarkerFrames);
  // The eleven free squares of the twelve around the 2 x 2 factory are marked and drawn.
  EXPECT_FALSE(MainDirtyRects().empty());
  RedrawDirty();
  const Sprite* marker = MapSprite(1553 + BuildMarkerFrame(), MainMapView().verticalWorldPerPixel);
  ASSERT_NE(marker, nullptr);
  const WindowRect* entry = GetLayoutRect(kMapViewElement);
  const MapView& view = MainMapView();
  const auto centre = [&](int x, int y) {
    return ScreenPixel(entry->left + static_cast<int>(ViewX(view, x * 64 + 32)),
                       entry->top + static_cast<int>(ViewY(view, y * 64 + 32)));
  };
  const uint16_t white = ScreenColours().white;  // the marker's middle
  int marked = 0;
  for (int y = 9; y <= 12; ++y) {
    for (int x = 9; x <= 12; ++x) {
      if (x >= 10 && x <= 11 && y >= 10 && y <= 11) {
        EXPECT_NE(centre(x, y), white);  // the factory itself
        continue;
      }
      marked += centre(x, y) == white ? 1 : 0;
    }
  }
  EXPECT_EQ(marked, 11);
}

TEST_F(BuildMarkersTest, NoMarkersAroundAnAirTransport) {
  LoadWorld(tools::MapFixtureWorld());
  ShowMainView(32, 0, 11 * 64, 11 * 64);
  WaitingInside(world::kAirTransport);
  MainDirtyRects().clear();
  for (int i = 0; i < 3; ++i) {
    AnimateBuildMarkers();
  }
  EXPECT_TRUE(MainDirtyRects().empty());
}

}  // namespace
}  // namespace screen
