// The minimap: a dot for each unit the viewing team sees, in its team's colour, the main view's
// squares framed in red, the filter and the doubled view.
#include "screen/map/minimap.h"

#include <gtest/gtest.h>

#include "platform/window_manager.h"
#include "screen/minimap_buffer.h"
#include "screen/screen_color.h"
#include "tests/screen/map/map_fixture.h"
#include "world/unit_flags.h"
#include "world/unit_type_ids.h"

namespace screen {
namespace {

class MinimapTest : public test_support::MapViewTest {
 protected:
  void SetUp() override {
    MapViewTest::SetUp();
    paneWindow_ = platform::WindowCreate(4, 235, 112, 112, 0, platform::kWindowNeverRaise);
    pane_ = {0, 0, 111, 111, 112, paneWindow_, platform::WindowGetBuffer(paneWindow_)};
    SetMinimapPane(&pane_);
  }
  void TearDown() override {
    SetMinimapPane(nullptr);
    platform::WindowDelete(paneWindow_);
    MapViewTest::TearDown();
  }

  uint16_t PanePixel(int x, int y) const { return pane_.pixels[y * pane_.pitch + x]; }

  int paneWindow_ = -1;
  WindowRect pane_{};
};

TEST_F(MinimapTest, DotsInTeamColoursAndTheViewFramedInRed) {
  LoadWorld(tools::MapFixtureWorld());
  ShowMainView(32, 0, 16 * 64, 16 * 64);
  Place(world::kTank, 0, 10, 10);
  Place(world::kTank, world::kNeutralTeam, 20, 20);
  world::UNITINFO* hidden = Place(world::kTank, 1, 24, 8);
  world::GameScreenState().ViewingTeam = 0;
  world::revealAll = false;
  hidden->visible_to[0] = 0;
  RefreshMinimap();
  EXPECT_FALSE(IsMinimapDirty());
  const FixedColours& colours = ScreenColours();
  // 32 squares over 112 pixels: square 10 at pixel 35, 20 at 70.
  for (int dy = 0; dy < 2; ++dy) {
    for (int dx = 0; dx < 2; ++dx) {
      EXPECT_EQ(PanePixel(35 + dx, 35 + dy), colours.team[0]);
      EXPECT_EQ(PanePixel(70 + dx, 70 + dy), colours.purple);
    }
  }
  EXPECT_NE(PanePixel(84, 28), colours.team[1]);  // not seen by the viewing team
  const MapView& view = MainMapView();
  const int left = MinimapPixel(view.left, 32);
  const int top = MinimapPixel(view.top, 32);
  EXPECT_EQ(PanePixel(left + 5, top), colours.red);
  EXPECT_EQ(PanePixel(left, top + 5), colours.red);
  // The pane is shown on the screen.
  EXPECT_EQ(ScreenPixel(4 + 35, 235 + 35), colours.team[0]);
}

TEST_F(MinimapTest, TheFilterKeepsArmedUnitsAndConstructorsAndTheDoubledViewEnlarges) {
  LoadWorld(tools::MapFixtureWorld());
  ShowMainView(32, 0, 16 * 64, 16 * 64);
  Place(world::kConstructor, 0, 10, 10);
  Place(world::kTree, world::kNeutralTeam, 4, 4);  // neither armed nor a constructor
  const FixedColours& colours = ScreenColours();
  RefreshMinimap();
  ASSERT_EQ(PanePixel(14, 14), colours.darkGreen);
  world::GameScreenState().MinimapFilterOn = 1;
  RefreshMinimap();
  EXPECT_EQ(PanePixel(35, 35), colours.team[0]);
  EXPECT_NE(PanePixel(14, 14), colours.darkGreen);
  world::GameScreenState().MinimapFilterOn = 0;
  world::GameScreenState().MinimapZoom2x = 1;
  world::GameScreenState().MinimapZoomOriginX = 20;
  world::GameScreenState().MinimapZoomOriginY = 30;
  RefreshMinimap();
  // A unit that is no building is one picture pixel, two by two on the pane, from the origin on.
  EXPECT_EQ(PanePixel((35 - 20) * 2, (35 - 30) * 2), colours.team[0]);
  EXPECT_EQ(PanePixel((35 - 20) * 2 + 1, (35 - 30) * 2 + 1), colours.team[0]);
  EXPECT_NE(PanePixel((35 - 20) * 2 + 2, (35 - 30) * 2), colours.team[0]);
  // An origin past 56 is held there: the pane shows picture columns 56 to 111.
  world::GameScreenState().MinimapZoomOriginX = 90;
  RefreshMinimap();
  EXPECT_EQ(PanePixel(0, 0), minimapScreenBuffer[30 * 112 + 56]);
  EXPECT_EQ(PanePixel(111, 1), minimapScreenBuffer[30 * 112 + 111]);
}

}  // namespace
}  // namespace screen
