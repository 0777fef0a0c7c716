// The fixture world as a player sees it, written out as pictures to look at ("map_32_tilt45.ppm"
// and "map_8_flat.ppm" in QOR2_LOOK_DIR when it is set, else in the test's own folder): at square
// size 32 and tilt 45 with Fog, Range and the grid on, units of two teams, a bridge, deposits
// with the Survey overlay, names, hits and status; and the whole world at size 8 without tilt.
#include <gtest/gtest.h>

#include "screen/map/range_map.h"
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
  // Team 0 sees the squares around its units now and has surveyed the west bank.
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
  SUCCEED();
}

TEST_F(MapLookTest, FixtureWorldAtSize8Flat) {
  LoadWorld(tools::MapFixtureWorld());
  world::GameScreenState().GridOverlayOn = 1;
  world::GameScreenState().SurveyOverlayOn = 1;
  ShowMainView(8, 0, 16 * 64, 16 * 64);
  PlaceScene();
  RedrawAll();
  WriteLook("map_8_flat.ppm");
  SUCCEED();
}

}  // namespace
}  // namespace screen
