// The fixture world as a player sees it, written out as pictures to look at ("map_32_tilt45.ppm"
// and "map_8_flat.ppm" in QOR2_LOOK_DIR when it is set, else in the test's own folder): at square
// size 32 and tilt 45 with Fog, Range and the grid on, units of two teams, a bridge, deposits
// with the Survey overlay, names, hits and status; and the whole world at size 8 without tilt.
#include <gtest/gtest.h>

#include "screen/map/range_map.h"
#include "screen/screen_color.h"
#include "tests/screen/map/map_fixture.h"
#include "world/deposits.h"
#include "world/unit_flags.h"
#include "world/unit_type_ids.h"

namespace screen {
namespace {

class MapLookTest : public test_support::MapViewTest {
 protected:
  // Tanks, a constructor and a factory of team 0, tanks of team 1 across the river, the bridge.
  void PlaceScene() {
    Place(world::kBridge, world::kNeutralTeam, fixture_.bridgeX, fixture_.bridgeY);
    Place(world::kTank, 0, 10, 14, 2);
    Place(world::kTank, 0, 11, 16, 3);
    Place(world::kConstructor, 0, 9, 18, 1);
    Place(world::kHeavyUnitsPlant, 0, 6, 19);
    Place(world::kTank, 1, 23, 15, 6);
    Place(world::kTank, 1, 24, 18, 5);
  }

  // The screen pixel at the middle of a square's projected corners.
  uint16_t SquareMiddle(int x, int y) {
    const ViewPoint c[4] = {VertexPoint(x, y), VertexPoint(x + 1, y), VertexPoint(x + 1, y + 1),
                            VertexPoint(x, y + 1)};
    const WindowRect* entry = GetLayoutRect(kMapViewElement);
    return ScreenPixel(entry->left + (c[0].x + c[1].x + c[2].x + c[3].x) / 4,
                       entry->top + (c[0].y + c[1].y + c[2].y + c[3].y) / 4);
  }
};

TEST_F(MapLookTest, FixtureWorldAtSize32Tilt45WithFogRangeAndGrid) {
  LoadWorld(tools::MapFixtureWorld());
  world::ScreenState& state = world::GameScreenState();
  state.ViewingTeam = 0;
  state.GridOverlayOn = 1;
  state.SurveyOverlayOn = 1;
  state.NamesOverlayOn = 1;
  state.HitsOverlayOn = 1;
  state.StatusOverlayOn = 1;
  ShowMainView(32, 45, 15 * 64, 16 * 64);
  PlaceScene();
  RedrawAll();
  const uint16_t unseenWithoutFog = SquareMiddle(18, 8);
  // Team 0 sees the squares around its units now and has surveyed the west bank; its units reach
  // three squares around them.
  world::TeamInfo& team = world::teams[0];
  for (int y = 0; y < world::worldMap.mapHeight; ++y) {
    for (int x = 0; x < world::worldMap.mapWidth; ++x) {
      if (x <= 14) {
        world::worldMap.surveyGrid.Cell(x, y) |= 1;
      }
      if (x >= 6 && x <= 14 && y >= 12 && y <= 21) {
        team.scanMap[static_cast<size_t>(world::SquareIndex(x, y))] = 1;
      }
    }
  }
  state.FogOverlayOn = 1;
  state.RangeOverlayOn = 1;
  world_->gameFlow.attackMap = [](world::UNITINFO& unit, bool add) {
    for (int y = unit.grid_y - 3; y <= unit.grid_y + 3; ++y) {
      for (int x = unit.grid_x - 3; x <= unit.grid_x + 3; ++x) {
        if (add) {
          TileRangeMap().Increase(x, y);
        }
      }
    }
  };
  RebuildTileShading();
  RedrawAll();
  WriteLook("map_32_tilt45.ppm");
  // Seen and in range: red alone.
  const core::PixelMasks& masks = CurrentHiColorFormat().masks;
  const uint16_t inRange = SquareMiddle(12, 13);
  EXPECT_EQ(inRange & (masks.green | masks.blue), 0);
  EXPECT_NE(inRange & masks.red, 0);
  // Neither seen nor surveyed: darker than without Fog.
  const uint16_t unseen = SquareMiddle(18, 8);
  EXPECT_LT(unseen & masks.green, unseenWithoutFog & masks.green);
  EXPECT_LT(unseen & masks.blue, unseenWithoutFog & masks.blue);
}

TEST_F(MapLookTest, FixtureWorldAtSize8Flat) {
  LoadWorld(tools::MapFixtureWorld());
  world::GameScreenState().GridOverlayOn = 1;
  world::GameScreenState().SurveyOverlayOn = 1;
  ShowMainView(8, 0, 16 * 64, 16 * 64);
  PlaceScene();
  RedrawAll();
  WriteLook("map_8_flat.ppm");
  // The whole world, 256 pixels across, in the middle of the view, with the backdrop beside it.
  const MapView& view = MainMapView();
  EXPECT_EQ(view.left, 0);
  EXPECT_EQ(view.right, 31);
  EXPECT_EQ(view.clip.right - view.clip.left + 1, 32 * 8);
  // The team markers of team 0's units show in its colour.
  int marked = 0;
  for (const uint16_t pixel : MainViewPixels()) {
    marked += pixel == ScreenColours().team[0] ? 1 : 0;
  }
  EXPECT_GT(marked, 4);
}

}  // namespace
}  // namespace screen
