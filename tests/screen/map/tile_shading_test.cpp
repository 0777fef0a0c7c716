// Tile shading: each square's table from what the viewing team sees, the edge patterns between lit
// and dark squares (never reaching round to the other side of the map), waypoint marks, and the
// units whose ranges the Range overlay shows.
#include "screen/map/tile_shading.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "screen/color_tables.h"
#include "screen/map/range_map.h"
#include "tests/support/test_world.h"
#include "world/screen_state.h"
#include "world/team_info.h"
#include "world/team_unit_values.h"
#include "world/unit.h"
#include "world/unit_flags.h"
#include "world/unit_groups.h"
#include "world/unit_lists.h"
#include "world/unit_type_ids.h"
#include "world/unit_values.h"
#include "world/world_map.h"

namespace screen {
namespace {

const uint16_t* Full() { return GetShadedColorTables().full[0].data(); }
const uint16_t* Dim65() { return GetShadedColorTables().full[1].data(); }
const uint16_t* Dim45() { return GetShadedColorTables().full[2].data(); }
const uint16_t* Red(int level) { return GetShadedColorTables().redOnly[level].data(); }

class TileShadingTest : public ::testing::Test {
 protected:
  void SetUp() override {
    world_.SetTeam(0, world::kTeamLocalHuman, 1);
    world_.SetTeam(1, world::kTeamLocalHuman, 1);
    world::GameScreenState().ViewingTeam = 0;
  }
  void TearDown() override {
    for (core::SmartPointer& held : units_) {
      static_cast<world::UNITINFO*>(held.Get())->ClearUnitLinks();
    }
    units_.clear();
    FreeTileShading();
  }

  // A map of that size, the teams' maps made for it, the shading records allocated, Fog on.
  void UseMap(int width, int height) {
    world_.StartGame(width, height);
    world::WorldMap& map = world::worldMap;
    map = {};
    map.mapWidth = static_cast<int16_t>(width);
    map.mapHeight = static_cast<int16_t>(height);
    map.surveyGrid.Allocate(map.mapWidth, map.mapHeight);
    map.squareMarks.assign(static_cast<size_t>(width) * height, 0);
    AllocTileShading();
    world::GameScreenState().FogOverlayOn = 1;
  }

  // Team 0 sees exactly these squares now; every shade and edge is worked out anew.
  void SeeOnly(const std::vector<std::pair<int, int>>& squares) {
    std::vector<uint8_t>& scan = world::teams[0].scanMap;
    std::fill(scan.begin(), scan.end(), 0);
    for (const auto& [x, y] : squares) {
      scan[static_cast<size_t>(world::SquareIndex(x, y))] = 1;
    }
    RebuildTileShading();
  }

  // An armed unit of the team on the square, in the unit lists.
  world::UNITINFO* Armed(int team, int x, int y, int type = world::kTank) {
    world::teamUnitValues[team].Current(type)->range = 3;
    world::teamUnitValues[team].Current(type)->hits = 10;
    auto* unit = new world::UNITINFO(type, team, static_cast<uint16_t>(units_.size() + 1), 0);
    units_.emplace_back(unit);
    unit->grid_x = static_cast<int16_t>(x);
    unit->grid_y = static_cast<int16_t>(y);
    world::AddUnitToLists(unit, 0);
    return unit;
  }

  testing_support::TestWorld world_;
  std::vector<core::SmartPointer> units_;
};

struct EdgeCase {
  const char* name;
  std::vector<std::pair<int, int>> lit;
  int x;
  int y;
  int32_t edge;
  const uint16_t* (*blend)();
};

TEST_F(TileShadingTest, EdgePatternsFollowTheLitNeighbours) {
  UseMap(5, 5);
  const std::vector<EdgeCase> cases = {
      {"lone lit centre (mask 16)", {{2, 2}}, 2, 2, 1, Dim45},
      {"all lit, interior (511)",
       {{1, 1}, {2, 1}, {3, 1}, {1, 2}, {2, 2}, {3, 2}, {1, 3}, {2, 3}, {3, 3}},
       2,
       2,
       0,
       Full},
      {"lit with its right neighbour lit (48)", {{2, 2}, {3, 2}}, 2, 2, 7, Dim45},
      {"dark with lit left and up neighbours (176)", {{1, 2}, {2, 1}}, 2, 2, 2, Full},
      {"lit with the upper left lit (17)", {{2, 2}, {1, 1}}, 2, 2, 11, Dim45},
      {"lit with the lower right lit (272)", {{2, 2}, {3, 3}}, 2, 2, 13, Dim45},
      {"lit with upper left and lower right (273)", {{2, 2}, {1, 1}, {3, 3}}, 2, 2, 15, Dim45},
      {"lit with upper right and lower left (84)", {{2, 2}, {3, 1}, {1, 3}}, 2, 2, 14, Dim45},
      {"lit with the left lit (24)", {{2, 2}, {1, 2}}, 2, 2, 6, Dim45},
      {"lit with the one above lit (18)", {{2, 2}, {2, 1}}, 2, 2, 8, Dim45},
      {"lit with the one below lit (144)", {{2, 2}, {2, 3}}, 2, 2, 9, Dim45},
      {"dark among four lit sides (16)", {{1, 2}, {3, 2}, {2, 1}, {2, 3}}, 2, 2, 1, Full},
      {"lit, right, below and lower right lit (432)",
       {{2, 2}, {3, 2}, {2, 3}, {3, 3}},
       2,
       2,
       2,
       Dim45},
      {"lit, left, below and lower left lit (216)",
       {{2, 2}, {1, 2}, {2, 3}, {1, 3}},
       2,
       2,
       3,
       Dim45},
      {"lit, above, upper right and right lit (54)",
       {{2, 2}, {2, 1}, {3, 1}, {3, 2}},
       2,
       2,
       4,
       Dim45},
      {"lit, above, upper left and left lit (27)",
       {{2, 2}, {2, 1}, {1, 1}, {1, 2}},
       2,
       2,
       5,
       Dim45},
      {"dark with only the left lit: no pattern", {{1, 2}}, 2, 2, 0, Dim45},
      {"lit at the left edge: off the map counts as lit (89)", {{0, 2}}, 0, 2, 6, Dim45},
  };
  for (const EdgeCase& c : cases) {
    SCOPED_TRACE(c.name);
    SeeOnly(c.lit);
    const TileShade* shade = GetTileShade(c.x, c.y);
    ASSERT_NE(shade, nullptr);
    EXPECT_EQ(shade->edge, c.edge);
    EXPECT_EQ(shade->blend, c.blend());
  }
}

TEST_F(TileShadingTest, NeighboursNeverWrapAroundAWideMap) {
  UseMap(112, 64);
  // The square at the other end of the row above: what an index step left of (0, 5) would reach.
  SeeOnly({{0, 4}, {111, 4}});
  EXPECT_EQ(GetTileShade(0, 5)->edge, 0);  // left off the map: "not lit"; wrapped, it would be 2
  // A lit square at the right edge: its right side lies off the map, not on the next row.
  SeeOnly({{111, 5}});
  EXPECT_EQ(GetTileShade(111, 5)->edge, 7);
  EXPECT_EQ(GetTileShade(111, 5)->blend, Dim45());
  // Above and below are a whole row apart.
  SeeOnly({{10, 4}, {10, 5}});
  EXPECT_EQ(GetTileShade(10, 5)->edge, 8);
  EXPECT_EQ(GetTileShade(10, 4)->edge, 9);
  // The first and last rows read nothing outside the map.
  SeeOnly({{5, 0}, {5, 63}});
  EXPECT_EQ(GetTileShade(5, 0)->edge, 8);   // lit with the off-map row above
  EXPECT_EQ(GetTileShade(5, 63)->edge, 9);  // and below
}

struct ShadeCase {
  bool seen;
  bool surveyed;
  bool inRange;
  const uint16_t* (*table)();
};

TEST_F(TileShadingTest, ShadeFollowsSightSurveyAndRange) {
  UseMap(5, 5);
  SetRangeShading(true);
  const std::vector<ShadeCase> cases = {
      {true, false, false, Full},
      {true, true, false, Full},
      {false, true, false, Dim65},
      {false, false, false, Dim45},
      {true, false, true, [] { return Red(0); }},
      {false, true, true, [] { return Red(1); }},
      {false, false, true, [] { return Red(2); }},
  };
  for (const ShadeCase& c : cases) {
    SCOPED_TRACE(testing::Message() << c.seen << c.surveyed << c.inRange);
    world::teams[0].scanMap[static_cast<size_t>(world::SquareIndex(1, 1))] = c.seen ? 1 : 0;
    world::worldMap.surveyGrid.Cell(1, 1) = c.surveyed ? 1 : 0;
    TileRangeMap().Clear();
    if (c.inRange) {
      TileRangeMap().Increase(1, 1);
    }
    ComputeTileShade(1, 1);
    EXPECT_EQ(GetTileShade(1, 1)->shade, c.table());
  }
  // Another team's survey bit is not the viewing team's.
  world::teams[0].scanMap.assign(world::teams[0].scanMap.size(), 0);
  TileRangeMap().Clear();
  world::worldMap.surveyGrid.Cell(1, 1) = 2;
  ComputeTileShade(1, 1);
  EXPECT_EQ(GetTileShade(1, 1)->shade, Dim45());
}

TEST_F(TileShadingTest, WithFogOffEverySquareIsFullWhateverRangeSays) {
  UseMap(5, 5);
  world::GameScreenState().RangeOverlayOn = 1;
  world::teams[0].scanMap[static_cast<size_t>(world::SquareIndex(2, 2))] = 1;
  RebuildTileShading();
  EXPECT_TRUE(IsRangeShadingOn());
  EXPECT_NE(GetTileShade(0, 0)->shade, Full());
  world::GameScreenState().FogOverlayOn = 0;
  RebuildTileShading();
  EXPECT_FALSE(IsRangeShadingOn());
  for (int y = 0; y < 5; ++y) {
    for (int x = 0; x < 5; ++x) {
      EXPECT_EQ(GetTileShade(x, y)->shade, Full());
      EXPECT_EQ(GetTileShade(x, y)->edge, 0);
    }
  }
  SetRangeShading(true);  // only while Fog is on
  EXPECT_FALSE(IsRangeShadingOn());
}

TEST_F(TileShadingTest, AWaypointMarkGetsItsOwnPatternBlendedWithAnotherBrightness) {
  UseMap(5, 5);
  world::worldMap.squareMarks[static_cast<size_t>(world::SquareIndex(2, 2))] = kWaypointMark;
  SeeOnly({{1, 1}, {2, 1}, {3, 1}, {1, 2}, {2, 2}, {3, 2}, {1, 3}, {2, 3}, {3, 3}});
  EXPECT_EQ(GetTileShade(2, 2)->edge, kEdgeWaypoint);
  EXPECT_EQ(GetTileShade(2, 2)->blend, Dim45());
  // Surveyed but not seen, with surveyed neighbours: 65 %, blended with full.
  world::worldMap.surveyGrid.Cell(0, 0) = 0;
  for (int y = 0; y < 5; ++y) {
    for (int x = 0; x < 5; ++x) {
      world::worldMap.surveyGrid.Cell(x, y) = 1;
    }
  }
  SeeOnly({});
  EXPECT_EQ(GetTileShade(2, 2)->shade, Dim65());
  EXPECT_EQ(GetTileShade(2, 2)->edge, kEdgeWaypoint);
  EXPECT_EQ(GetTileShade(2, 2)->blend, Full());
}

TEST_F(TileShadingTest, RecordsFollowTheMapTheyWereMadeFor) {
  UseMap(5, 5);
  EXPECT_NE(GetTileShade(4, 4), nullptr);
  EXPECT_EQ(GetTileShade(5, 0), nullptr);
  EXPECT_EQ(GetTileShade(0, 5), nullptr);
  EXPECT_EQ(GetTileShade(-1, 0), nullptr);
  EXPECT_EQ(GetTileShade(4, 4)->shade, Full());
  EXPECT_EQ(GetTileShade(4, 4)->blend, Dim45());
  FreeTileShading();
  EXPECT_EQ(GetTileShade(0, 0), nullptr);
  world::worldMap.mapWidth = 9;
  world::worldMap.mapHeight = 3;
  AllocTileShading();
  EXPECT_NE(GetTileShade(8, 2), nullptr);
  EXPECT_EQ(GetTileShade(4, 4), nullptr);
  EXPECT_EQ(TileRangeMap().Width(), 9);
  EXPECT_EQ(TileRangeMap().Height(), 3);
  // A map without rows has no records at all.
  world::worldMap.mapHeight = 0;
  AllocTileShading();
  EXPECT_EQ(TileShadeRow(0), nullptr);
  EXPECT_EQ(GetTileShade(0, 0), nullptr);
  EXPECT_EQ(TileRangeMap().Height(), 0);
}

TEST_F(TileShadingTest, RangesComeFromTheViewingTeamsArmedUnitsThatCount) {
  UseMap(16, 16);
  std::set<int> ranged;
  world_.gameFlow.attackMap = [&ranged](world::UNITINFO& unit, bool add) {
    if (add) {
      ranged.insert(unit.id);
    }
  };
  world::UNITINFO* tank = Armed(0, 1, 1);
  Armed(0, 2, 1, world::kConstructor)->BaseValues()->range = 0;  // unarmed
  Armed(1, 3, 1);                                                // another team's
  Armed(0, 4, 1)->status |= world::kStatusFrozen;
  Armed(0, 5, 1)->status |= world::kStatusDisabled;
  Armed(0, 6, 1)->status |= world::kStatusOffMap;
  Armed(0, 7, 1)->hits = 0;
  world::UNITINFO* factory =
      Armed(0, 8, 1, world::kHeavyUnitsPlant);  // a stationary unit counts too
  world::GameScreenState().RangeOverlayOn = 1;
  RebuildTileShading();
  EXPECT_EQ(ranged, (std::set<int>{tank->id, factory->id}));

  // The observer has no ranges.
  ranged.clear();
  world::GameScreenState().ViewingTeam = world::kNeutralTeam;
  RefreshRangeShading();
  EXPECT_TRUE(ranged.empty());

  // With a selection only the selected unit and its group; deselecting shows all again.
  world::GameScreenState().ViewingTeam = 0;
  world::UNITINFO* partner = Armed(0, 9, 1);
  world::UNITINFO* outsider = Armed(0, 10, 1);
  partner->JoinGroup(*tank);
  world::GameScreenState().SelectedUnit = tank;
  ranged.clear();
  RefreshRangeShading();
  EXPECT_EQ(ranged, (std::set<int>{tank->id, partner->id}));
  EXPECT_TRUE(IsSelectedOrInGroup(*partner));
  EXPECT_FALSE(IsSelectedOrInGroup(*outsider));
  world::GameScreenState().SelectedUnit = nullptr;
  ranged.clear();
  RefreshRangeShading();
  EXPECT_EQ(ranged, (std::set<int>{tank->id, factory->id, partner->id, outsider->id}));
  EXPECT_TRUE(IsSelectedOrInGroup(*outsider));
  tank->DropOutOfGroup();
  partner->DropOutOfGroup();
}

}  // namespace
}  // namespace screen
