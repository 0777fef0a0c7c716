// The neutral features of a new map: capture flags, derelict alien bases with their bridges and
// defenders, and the creatures.
#include <gtest/gtest.h>

#include <string>

#include "game/newgame/alien_life.h"
#include "game/newgame/capture_flags.h"
#include "game/newgame/derelict_bases.h"
#include "tests/game/newgame/population_fixture.h"
#include "world/random.h"
#include "world/square_surface.h"
#include "world/team_info.h"
#include "world/unit_type_ids.h"
#include "world/world_map.h"

namespace game {
namespace {

using game_test::PopulationTest;

// Populates small maps with flags, derelict bases and creatures, then inspects the units that
// result. Random draws choose the sites, so most checks give ranges, surfaces and distances rather
// than exact squares. Units stay in play between calls within a test, so later counts include
// earlier placements. Settings, start records and unit costs must be set before the placement call
// that reads them.
class MapFeaturesTest : public PopulationTest {};

TEST_F(MapFeaturesTest, AFlagSiteIsPlainLandRoundAboutInsideTheMapsMargin) {
  world_.UseMap({
      "........",
      "........",
      "........",
      "....^...",
      "........",
      "........",
  });
  // A site needs its eight neighbours on the map and plain, so on 8 x 6 squares x runs from 1 to 6
  // and y from 1 to 4. The rough square (4, 3) rules out (3, 2) and (5, 4), which touch it at a
  // corner, but not (6, 2), two columns away.
  EXPECT_TRUE(IsFlagSiteFree(1, 1));
  EXPECT_FALSE(IsFlagSiteFree(0, 1));
  EXPECT_FALSE(IsFlagSiteFree(1, 0));
  EXPECT_TRUE(IsFlagSiteFree(6, 4)) << "width - 2";
  EXPECT_FALSE(IsFlagSiteFree(7, 4));
  EXPECT_FALSE(IsFlagSiteFree(5, 5)) << "height - 1";
  EXPECT_FALSE(IsFlagSiteFree(3, 2)) << "rough beside it";
  EXPECT_FALSE(IsFlagSiteFree(5, 4));
  EXPECT_TRUE(IsFlagSiteFree(6, 2));
}

TEST_F(MapFeaturesTest, FlagsInTheFieldGoOnePerTeamOnFreeSites) {
  world_.UseLandMap(40, 40);
  world_.SetSetting(core::SettingKey::victory_type, 2);
  world_.SetSetting(core::SettingKey::flag_start, 1);
  world_.SetSetting(core::SettingKey::flag_type, 1);
  PlaceCaptureFlags();
  const auto flags = UnitsOfType(133);
  ASSERT_EQ(flags.size(), 2u) << "teams 0 and 1";
  for (const world::UNITINFO* flag : flags) {
    EXPECT_EQ(flag->team, world::kNeutralTeam);
    EXPECT_TRUE(IsFlagSiteFree(flag->grid_x, flag->grid_y));
  }
  world_.SetSetting(core::SettingKey::flag_type, 0);
  PlaceCaptureFlags();
  // The two flags from the first call are still standing, so a count of 2 means this flag type
  // added no mobile flags.
  EXPECT_EQ(UnitsOfType(world::kMobileFlag).size(), 2u);

  world_.SetSetting(core::SettingKey::flag_start, 0);
  PlaceCaptureFlags();
  EXPECT_EQ(UnitsOfType(world::kMobileFlag).size(), 2u) << "flags at the bases: none here";
}

TEST_F(MapFeaturesTest, WithNoTeamInTheGameNoFlagIsPlacedAndNothingIsDrawn) {
  world_.UseTeams({0, 0, 0, 0, 0, 0});
  world_.UseLandMap(100, 100);
  world_.SetSetting(core::SettingKey::victory_type, 2);
  world_.SetSetting(core::SettingKey::flag_start, 1);
  world::GameRandom().Seed(3);
  PlaceCaptureFlags();
  EXPECT_TRUE(UnitsOfType(world::kMobileFlag).empty());
  world::RandomGenerator fresh;
  fresh.Seed(3);
  // Both generators were seeded with 3, so their next values agree if placement drew nothing. A
  // draw made before finding that no team plays would shift every later random choice of the map.
  EXPECT_EQ(world::GameRandom().Next(), fresh.Next());
}

class DerelictBaseTest : public PopulationTest {
 protected:
  // The start records lie near opposite corners of the 40 x 40 map, leaving the middle for a base.
  // The four defender types cost 10, 15, 20 and 12, so 10 is the smallest sum that can still buy
  // something.
  DerelictBaseTest() {
    std::vector<std::string> rows(40, std::string(40, '.'));
    for (std::string& row : rows) {
      row.replace(24, 2, "~~");  // a river two squares wide east of the base
    }
    world_.UseMap(rows);
    SetCost(91, 10);
    SetCost(92, 15);
    SetCost(105, 20);
    SetCost(101, 12);
    world::startRecords[0] = {{36}, 5, 5, 0, 0};
    world::startRecords[1] = {{36}, 35, 35, 0, 0};
  }
  void SetCost(int type, int cost) {
    // With one turn to build, the cost per turn is also the whole cost.
    world_.Values(world::kNeutralTeam, type).turns = 1;
    world_.Values(world::kNeutralTeam, type).build_cost_per_turn = static_cast<int16_t>(cost);
  }
  // Adds up what the defenders on the map cost, so a test can compare the sum with the value it
  // gave the base.
  static int DefenderCost() {
    int total = 0;
    for (const int type : {91, 92, 105, 101}) {
      total += static_cast<int>(UnitsOfType(type).size()) * NeutralUnitCost(type);
    }
    return total;
  }
  static std::vector<world::UNITINFO*> Bases() {
    std::vector<world::UNITINFO*> bases;
    for (const int type : {64, 65, 66}) {
      for (world::UNITINFO* unit : UnitsOfType(type)) {
        bases.push_back(unit);
      }
    }
    return bases;
  }
};

TEST_F(DerelictBaseTest, ABaseStandsAwayFromTheStartsWithBridgesAndDefendersItsValueBuys) {
  // The requested square (8, 8) is too close to the start at (5, 5): 3 * 3 + 3 * 3 = 18. The base
  // therefore has to move to another site.
  PlaceDerelictBase(8, 8, 45);
  const auto bases = Bases();
  ASSERT_EQ(bases.size(), 1u);
  const world::UNITINFO& base = *bases[0];
  EXPECT_EQ(base.team, world::kNeutralTeam);
  for (const auto& start : {world::startRecords[0], world::startRecords[1]}) {
    const int dx = base.grid_x - start.x;
    const int dy = base.grid_y - start.y;
    // The distance is compared squared, and 256 is 16 * 16.
    EXPECT_GE(dx * dx + dy * dy, 256);
  }
  const int spent = DefenderCost();
  EXPECT_LE(spent, 45);
  // What remains must be less than 10. Had just 35 been spent, the remaining 10 would still buy
  // the cheapest defender.
  EXPECT_GT(spent, 45 - 10) << "defenders are bought while the cheapest fits";
  for (const int type : {91, 92, 105}) {
    for (const world::UNITINFO* unit : UnitsOfType(type)) {
      EXPECT_EQ(world::GetSquareSurface(unit->grid_x, unit->grid_y), world::kSurfaceLand);
    }
  }
  for (const world::UNITINFO* bridge : UnitsOfType(world::kAlienBridge)) {
    // Bridges belong on the river, in the base's own row and no more than three columns east of
    // it.
    EXPECT_EQ(world::GetSquareSurface(bridge->grid_x, bridge->grid_y), world::kSurfaceWater);
    EXPECT_EQ(bridge->grid_y, base.grid_y);
    EXPECT_LE(bridge->grid_x - base.grid_x, 3);
  }
}

TEST_F(DerelictBaseTest, AFreeDefenderOrNoValueBuysNothingAndEnds) {
  // A defender that costs nothing never uses up the value, so buying until the money runs out
  // would not end. The base is still placed, but without defenders.
  SetCost(92, 0);
  // This square is 15 * 15 + 15 * 15 = 450 from both starts, well over 256, so distance does not
  // stop the base.
  PlaceDerelictBase(20, 20, 45);
  EXPECT_EQ(Bases().size(), 1u);
  EXPECT_EQ(DefenderCost(), 0);
  PlaceDerelictBases(60, 0);
  EXPECT_EQ(Bases().size(), 1u) << "a value of 0 places no base";
}

TEST_F(DerelictBaseTest, ABaseNeedsASiteFarFromEveryStart) {
  world_.UseLandMap(20, 20);
  // The corner farthest from (10, 10) is (0, 0), at 100 + 100 = 200, still under 256. The second
  // start, at (35, 35), is off this map and rules out no square of it.
  world::startRecords[0] = {{36}, 10, 10, 0, 0};
  PlaceDerelictBase(10, 10, 45);
  EXPECT_TRUE(Bases().empty()) << "every square within 16 of the start";
}

class AlienLifeTest : public PopulationTest {
 protected:
  // Rows 0 to 29 are land and rows 30 to 39 water, so creatures of both surfaces have room for
  // their groups.
  AlienLifeTest() {
    std::vector<std::string> rows(40, std::string(40, '.'));
    for (int y = 30; y < 40; ++y) {
      rows[static_cast<size_t>(y)] = std::string(40, '~');
    }
    world_.UseMap(rows);
  }
  static int Count(int type) { return static_cast<int>(UnitsOfType(type).size()); }
};

TEST_F(AlienLifeTest, EachLevelPlacesItsGroupsOfNeutralCreaturesOnTheirSurfaces) {
  world_.SetSetting(core::SettingKey::world, 0);
  PlaceAlienLife(1);
  EXPECT_EQ(Count(world::kSnowDevil), 0) << "not a cold world";
  // Two groups of four to six creatures give 8 to 12 in all.
  EXPECT_GE(Count(world::kKnib), 2 * 4);
  EXPECT_LE(Count(world::kKnib), 2 * 6);
  EXPECT_GE(Count(world::kHopperSeal), 1);
  EXPECT_LE(Count(world::kHopperSeal), 2);
  EXPECT_EQ(Count(136) + Count(137) >= 4 && Count(136) + Count(137) <= 10, true);
  EXPECT_GE(Count(136), 2);
  for (const int type : {136, 137, 138, 139}) {
    for (const world::UNITINFO* unit : UnitsOfType(type)) {
      EXPECT_EQ(unit->team, world::kNeutralTeam);
      // The hopper seal is the one type here that must stand on water; the other three must be on
      // land.
      EXPECT_EQ(world::GetSquareSurface(unit->grid_x, unit->grid_y),
                type == world::kHopperSeal ? world::kSurfaceWater : world::kSurfaceLand);
    }
  }
}

TEST_F(AlienLifeTest, SnowDevilsLiveOnWorldsFiveSixAndTwentyFive) {
  for (const int worldNumber : {5, 6, 25}) {
    world_.SetSetting(core::SettingKey::world, worldNumber);
    // Creatures from the earlier worlds are still in play, so the increase is measured, not the
    // total.
    const int before = Count(world::kSnowDevil);
    PlaceAlienLife(2);
    EXPECT_GE(Count(world::kSnowDevil) - before, 2) << worldNumber;
  }
}

TEST_F(AlienLifeTest, AGroupWithoutRoomIsNotPlaced) {
  world_.UseMap({"~~~~", "~~~~", "~~~~"});
  PlaceCreatureGroup(world::kKnib, 3);
  // The group is placed whole or not at all: 4 x 3 squares hold twelve seals, yet a group of
  // thirteen leaves none.
  PlaceCreatureGroup(world::kHopperSeal, 13);
  EXPECT_EQ(Count(world::kKnib), 0);
  EXPECT_EQ(Count(world::kHopperSeal), 0) << "twelve squares of water for thirteen seals";
  // A single seal does fit, which shows that the refusal above came from the group's size and not
  // from the surface.
  PlaceCreatureGroup(world::kHopperSeal, 1);
  EXPECT_EQ(Count(world::kHopperSeal), 1);
}

}  // namespace
}  // namespace game
