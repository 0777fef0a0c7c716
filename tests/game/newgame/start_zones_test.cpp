// The rules of start squares: the ground a base needs, how close two teams may start, and the
// check of a start record that another player sent.
#include "game/newgame/start_zones.h"

#include <gtest/gtest.h>

#include "tests/support/game_world.h"
#include "world/start_records.h"
#include "world/team_info.h"

namespace game {
namespace {

// Exercises the rules for start squares: how far apart two teams stand, which ground can hold a
// base, and how a received start record is put right in place. Each test fills shared world state
// first (settings, map, clans, start records), because the checks take only team numbers or
// squares and read the rest from there. The start records are global and outlive a test, so the
// fixture's destructor empties them.
class StartZonesTest : public ::testing::Test {
 protected:
  ~StartZonesTest() override { world::startRecords = {}; }

  testing_support::GameWorld world_;
};

TEST_F(StartZonesTest, ZonesOverlapByTheLargerDistanceAlongEitherAxis) {
  world_.SetSetting(core::SettingKey::exclude_range, 3);
  world_.SetSetting(core::SettingKey::proximity_range, 14);
  struct Case {
    int dx, dy;
    int32_t stateA, stateB;
    bool bHasCargo;
    int expected;
  };
  // The distance is the larger of |dx| and |dy|: (-3, 2) counts as 3 and is exclusion, 4 to 14 is
  // proximity, 15 is apart. State 4 lifts the proximity result only when both records have it, and
  // never the exclusion one. A second record without cargo gives apart even at (3, 3).
  const Case cases[] = {
      {3, 3, 1, 0, true, kZonesExclusion},   {-3, 2, 1, 0, true, kZonesExclusion},
      {4, 0, 1, 0, true, kZonesProximity},   {0, 4, 1, 0, true, kZonesProximity},
      {14, 14, 1, 0, true, kZonesProximity}, {15, 0, 1, 0, true, kZonesApart},
      {0, -15, 1, 0, true, kZonesApart},     {3, 3, 1, 0, false, kZonesApart},
      {5, 5, 4, 4, true, kZonesApart},       {5, 5, 4, 0, true, kZonesProximity},
      {3, 3, 4, 4, true, kZonesExclusion},
  };
  for (const Case& c : cases) {
    world::startRecords[0] = {{36, 45}, 30, 30, 0, c.stateA};
    world::startRecords[1] = {
        {}, static_cast<int16_t>(30 + c.dx), static_cast<int16_t>(30 + c.dy), 0, c.stateB};
    if (c.bHasCargo) {
      world::startRecords[1].cargo = {36};
    }
    EXPECT_EQ(CheckStartZones(0, 1), c.expected) << c.dx << ", " << c.dy;
  }
}

TEST_F(StartZonesTest, ABaseAreaIsAFourByFourBlockOfPlainLandOnTheMap) {
  world_.UseMap({
      "..........",
      "..........",
      "..........",
      "..........",
      "......^...",
      "..........",
      "~.........",
      "..........",
      "........#.",
      "..........",
  });
  // The block runs from x - 1 to x + 2 and from y - 1 to y + 2, so (1, 1) covers columns and rows
  // 0 to 3, and a 0 in either coordinate would reach off the map.
  EXPECT_TRUE(CheckAreaSurface(1, 1, kBaseSurfaceWanted, kBaseSurfaceExcluded));
  EXPECT_FALSE(CheckAreaSurface(0, 1, kBaseSurfaceWanted, kBaseSurfaceExcluded));
  EXPECT_FALSE(CheckAreaSurface(1, 0, kBaseSurfaceWanted, kBaseSurfaceExcluded));
  EXPECT_TRUE(CheckAreaSurface(6, 1, kBaseSurfaceWanted, kBaseSurfaceExcluded))
      << "x + 3 on the last column";
  EXPECT_FALSE(CheckAreaSurface(7, 1, kBaseSurfaceWanted, kBaseSurfaceExcluded));
  EXPECT_FALSE(CheckAreaSurface(4, 2, kBaseSurfaceWanted, kBaseSurfaceExcluded))
      << "rough in the block's far corner";
  // One row higher than the failing (4, 2), the block covers rows 0 to 3 and just misses the rough
  // square at (6, 4).
  EXPECT_TRUE(CheckAreaSurface(4, 1, kBaseSurfaceWanted, kBaseSurfaceExcluded));
  EXPECT_FALSE(CheckAreaSurface(1, 5, kBaseSurfaceWanted, kBaseSurfaceExcluded)) << "water";
  EXPECT_TRUE(CheckAreaSurface(2, 5, kBaseSurfaceWanted, kBaseSurfaceExcluded));
  EXPECT_FALSE(CheckAreaSurface(6, 6, kBaseSurfaceWanted, kBaseSurfaceExcluded)) << "air only";
}

TEST_F(StartZonesTest, ARecordKeepsOnlyTheCargoThePurchaseMenuSellsAndASquareOnTheMap) {
  world_.UseLandMap(20, 12);
  world::teams[0].clan = 1;
  world::startRecords[0] = {{36, 45, 86, 140, -1, 38, 1000}, 25, -3, 7, 0};
  // Both 25 and -3 lie off the 20 by 12 map, so the square becomes its middle, (10, 6). Unsold
  // cargo is dropped without disturbing the order of the rest.
  CheckStartRecord(0);
  EXPECT_EQ(world::startRecords[0].cargo, (std::vector<int32_t>{36, 45, 38}));
  EXPECT_EQ(world::startRecords[0].x, 10);
  EXPECT_EQ(world::startRecords[0].y, 6);
  EXPECT_EQ(world::startRecords[0].goldLeft, 7);

  world::teams[1].clan = world::kAlienClan;
  // The clan decides what is sold: 86 was dropped for team 0 but stays here, while 36 goes.
  world::startRecords[1] = {{86, 87, 36}, 3, 4, 0, 0};
  CheckStartRecord(1);
  EXPECT_EQ(world::startRecords[1].cargo, (std::vector<int32_t>{86, 87}));
  EXPECT_EQ(world::startRecords[1].x, 3) << "a square on the map stays";

  // Type 38 is on sale and repeats are allowed, so only the length limit can shorten this list.
  world::startRecords[0].cargo.assign(kMaxStartCargo + 5, 38);
  CheckStartRecord(0);
  EXPECT_EQ(world::startRecords[0].cargo.size(), static_cast<size_t>(kMaxStartCargo));
}

}  // namespace
}  // namespace game
