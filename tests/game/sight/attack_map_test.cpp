// The weapon ranges on the range map: counted up and down, never below 0, with terrain for the
// ground units that need a clear line of fire.
#include "game/sight/attack_map.h"

#include <gtest/gtest.h>

#include <vector>

#include "game/world_game_flow_services.h"
#include "screen/map/range_map.h"
#include "tests/game/sight/sight_fixture.h"
#include "world/screen_state.h"
#include "world/unit_flags.h"
#include "world/unit_type_ids.h"
#include "world/world_map.h"

namespace game {
namespace {

using game_test::SightWorld;
using testing_support::CallsNamed;

constexpr int kRocketLauncher = 40;  // fires over obstacles

// Reads row 0 alone, which is enough here: the units stand on (0, 0) and the maps are one row of
// six squares.
std::vector<int> RangeRow(int width) {
  std::vector<int> row;
  for (int x = 0; x < width; ++x) {
    row.push_back(screen::TileRangeMap().At(x, 0));
  }
  return row;
}

world::UNITINFO* PlaceArmed(SightWorld& world, int type, int range) {
  world.Values(0, type).range = static_cast<int16_t>(range);
  return SightWorld::Place(type, 0, 0, 0, world.nextUnitId++);
}

TEST(AttackMap, ADirectFireGroundUnitsRangeStopsAtHigherGroundWhileLineOfSightIsOn) {
  struct Case {
    const char* name;
    int type;
    uint32_t extraFlags;
    int lineOfSight;
    std::vector<int> expected;
  };
  // Range 4 from square 0 reaches squares 0 to 4, and square 2 is 100 high. The tank still covers
  // the high square itself but not 3 and 4 behind it. The last case shows that the flag alone is
  // not enough: a fighter with kDirectFire added keeps its full range, because the terrain counts
  // for ground units.
  const Case cases[] = {
      {"tank", world::kTank, 0, 1, {1, 1, 1, 0, 0, 0}},
      {"tank, line of sight off", world::kTank, 0, 0, {1, 1, 1, 1, 1, 0}},
      {"rocket launcher", kRocketLauncher, 0, 1, {1, 1, 1, 1, 1, 0}},
      {"fighter that needs a clear line",
       world::kFighter,
       world::kDirectFire,
       1,
       {1, 1, 1, 1, 1, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SightWorld world;
    world.SetSetting(core::SettingKey::line_of_sight, c.lineOfSight);
    world.UseHeightRow({0, 0, 100, 0, 0, 0});
    world::UNITINFO* unit = PlaceArmed(world, c.type, 4);
    unit->flags |= c.extraFlags;
    // Allocated once the height row has given the world map its size.
    screen::TileRangeMap().Allocate(world::worldMap.mapWidth, world::worldMap.mapHeight);
    UpdateUnitAttackMap(*unit, true);
    EXPECT_EQ(RangeRow(6), c.expected);
    // Taking the range away must clear the same squares that adding it counted, so the row is back
    // at 0.
    UpdateUnitAttackMap(*unit, false);
    EXPECT_EQ(RangeRow(6), std::vector<int>(6, 0));
  }
}

TEST(AttackMap, CountsNeverFallBelowZeroAndTheFogFollowsTheFirstAndLastRange) {
  SightWorld world;
  world.UseLandMap(6, 1);
  world::GameScreenState().FogOverlayOn = 1;
  world::UNITINFO* tank = PlaceArmed(world, world::kTank, 2);
  screen::TileRangeMap().Allocate(world::worldMap.mapWidth, world::worldMap.mapHeight);
  // Nothing has been counted yet, so this removal meets zeros: they must stay 0 and cause no
  // redraw.
  UpdateUnitAttackMap(*tank, false);
  EXPECT_EQ(RangeRow(6), std::vector<int>(6, 0));
  EXPECT_TRUE(CallsNamed(world.calls, "InvalidateMapSquare").empty());

  WorldGameFlowServices services;
  services.UpdateUnitAttackMap(*tank, true);
  // Range 2 takes three squares from 0 to 1, and each is redrawn because the fog changes there.
  EXPECT_EQ(CallsNamed(world.calls, "InvalidateMapSquare"),
            (testing_support::CallLog{"InvalidateMapSquare(0, 0)", "InvalidateMapSquare(1, 0)",
                                      "InvalidateMapSquare(2, 0)"}));
  services.UpdateUnitAttackMap(*tank, true);
  EXPECT_EQ(RangeRow(6), (std::vector<int>{2, 2, 2, 0, 0, 0}));
  world.calls.clear();
  // With the range counted twice, the first removal goes from 2 to 1 and changes nothing on the
  // screen. The second goes from 1 to 0 and redraws the three squares.
  services.UpdateUnitAttackMap(*tank, false);
  EXPECT_TRUE(CallsNamed(world.calls, "InvalidateMapSquare").empty());
  services.UpdateUnitAttackMap(*tank, false);
  EXPECT_EQ(CallsNamed(world.calls, "InvalidateMapSquare").size(), 3u);
  // One removal more than there were additions, which must leave the counts at 0.
  services.UpdateUnitAttackMap(*tank, false);
  EXPECT_EQ(RangeRow(6), std::vector<int>(6, 0));
}

}  // namespace
}  // namespace game
