// A new map's deposits: the ring walk round a taken site, the rules of a free site, the records
// and units a deposit makes, the golden layout of a small world and the 255 the grid can hold.
#include "game/newgame/deposit_placement.h"

#include <gtest/gtest.h>

#include <iterator>

#include "core/settings.h"
#include "game/newgame/ring_walk.h"
#include "net/net_state.h"
#include "tests/game/newgame/population_fixture.h"
#include "world/game_flow_state.h"
#include "world/team_info.h"
#include "world/unit_type_ids.h"
#include "world/world_map.h"

namespace game {
namespace {

using game_test::PopulationTest;

// Follows deposits from the search for a site to the finished map. The ring walk offers squares
// round a taken site, the site test accepts or refuses a 2 x 2 block, and an accepted deposit
// becomes a table record, a grid index and a neutral unit. The last tests run the whole placement,
// once against the grid's limit and once against a fixed layout. Table, grid and units must agree
// throughout, with record 0 left blank.
class DepositPlacementTest : public PopulationTest {
 protected:
  // The layout test sets this global as its seed, so it is put back to 0 for whichever test runs
  // next.
  ~DepositPlacementTest() override { net::NetworkGameStamp = 0; }
};

TEST_F(DepositPlacementTest, RingsStepThenTestFromOneLeftAndOneDownOfThePreviousStart) {
  world_.UseLandMap(20, 20);
  std::vector<world::Point> visited;
  // A visitor that returns false refuses the square and keeps the walk going, so this one records
  // the full path, and the walk reports that nothing was found.
  const auto none = WalkRings(10, 10, 2, [&](world::Point square) {
    visited.push_back(square);
    return false;
  });
  EXPECT_FALSE(none);
  // Ring r is the border of a square with sides of 2r + 1, which has 8r squares: 8 for the first
  // ring and 16 for the second.
  ASSERT_EQ(visited.size(), 8u + 16u);
  const std::vector<world::Point> ring1(visited.begin(), visited.begin() + 8);
  // The walk starts from the corner (9, 11) but steps before it tests, so (9, 10) comes first and
  // the corner itself last. It goes up, right, down and then left. A different order would send
  // deposits to other sites.
  EXPECT_EQ(ring1, (std::vector<world::Point>{
                       {9, 10}, {9, 9}, {10, 9}, {11, 9}, {11, 10}, {11, 11}, {10, 11}, {9, 11}}));
  EXPECT_EQ(visited[8], (world::Point{8, 11})) << "ring 2 begins above its corner (8, 12)";
  EXPECT_EQ(visited.back(), (world::Point{8, 12}));

  // Off the map squares are skipped, not tested.
  visited.clear();
  WalkRings(0, 0, 1, [&](world::Point square) {
    visited.push_back(square);
    return false;
  });
  // Of the eight squares round (0, 0) three are on the map, and they keep their order from the
  // full ring.
  EXPECT_EQ(visited, (std::vector<world::Point>{{1, 0}, {1, 1}, {0, 1}}));
}

TEST_F(DepositPlacementTest, ATakenSiteSendsTheDepositToTheFirstFreeSiteOnTheRings) {
  world_.UseMap({
      "..............",
      "..............",
      "..............",
      "..............",
      "..............",
      "..............",
      "..............",
      "..............",
      "..............",
      "..............",
      "..........^...",
      "..............",
      "..............",
      "..............",
  });
  const DepositPlacer placer(world::kDepositMaterial, 6, 12, 23);
  EXPECT_EQ(placer.radius, 4);
  // The rough square is (10, 10) itself, so the site asked for is taken and the walk begins. The
  // fourth square tried, (11, 9), covers columns 11 and 12 and is the first clear one.
  placer.Place(10, 10, 9);
  // The count of 2 is the blank record plus the one deposit placed.
  ASSERT_EQ(world::deposits.size(), 2u);
  // (9, 10), (9, 9) and (10, 9) have the rough square in their 2 x 2 site.
  EXPECT_EQ(world::deposits[1].x, 11);
  EXPECT_EQ(world::deposits[1].y, 9);

  const DepositPlacer none(world::kDepositMaterial, 6, 12, 4);
  EXPECT_EQ(none.radius, 0);
  // The same taken site with a radius of 0 has no other squares to offer, so the deposit is
  // dropped without an error.
  none.Place(10, 10, 9);
  EXPECT_EQ(world::deposits.size(), 2u) << "no rings to walk: nothing placed";
}

TEST_F(DepositPlacementTest, AFreeSiteIsTwoByTwoWithoutDepositsOrBlockedGround) {
  world_.UseMap({
      "........",
      ".^......",
      "....#...",
      "........",
      "......w.",
      "..~.....",
      "........",
      "........",
  });
  struct Case {
    int x, y;
    bool free;
    int heldX, heldY;
  };
  const Case cases[] = {
      {0, 0, false, 0, 0},                       // rough at (1, 1)
      {2, 0, true, 2, 0},  {3, 1, false, 3, 1},  // air only at (4, 2)
      {5, 3, false, 5, 3},                       // walkers only at (6, 4)
      {2, 4, true, 2, 4},                        // water is no bar
      {7, 6, true, 6, 6},  {7, 7, true, 6, 6},   // held to width - 2 and height - 2
  };
  for (const Case& c : cases) {
    // The square is a variable because the call writes the held position back into it. On this 8 x
    // 8 map (7, 7) becomes (6, 6), the last corner whose 2 x 2 site still fits.
    world::Point square{static_cast<int16_t>(c.x), static_cast<int16_t>(c.y)};
    EXPECT_EQ(IsDepositSiteFree(square), c.free) << c.x << ", " << c.y;
    EXPECT_EQ(square, (world::Point{static_cast<int16_t>(c.heldX), static_cast<int16_t>(c.heldY)}));
  }
  // The site at (2, 5) reaches to (3, 6), so the deposit lies on its lower right square. The test
  // must look at all four squares, not just the corner.
  AddDeposit(3, 6, world::kDepositGold, 2);
  world::Point beside{2, 5};
  EXPECT_FALSE(IsDepositSiteFree(beside)) << "a deposit on the site";
}

TEST_F(DepositPlacementTest, ADepositIsARecordAGridIndexAndANeutralUnitShowingItsAmount) {
  world_.UseLandMap(16, 16);
  AddDeposit(4, 5, world::kDepositMaterial, 16);
  AddDeposit(9, 2, world::kDepositGold, 3);
  ASSERT_EQ(world::deposits.size(), 3u);
  const world::MineralInfo& raw = world::deposits[1];
  EXPECT_EQ(raw.kind, world::kDepositMaterial);
  // The reserve is the same 12800 for an amount of 16 or 3; the layout test below expects it for
  // all its deposits too.
  EXPECT_EQ(raw.reserve, 12800);
  EXPECT_EQ(raw.x, 4);
  EXPECT_EQ(raw.y, 5);
  EXPECT_EQ(raw.amount, 16);
  EXPECT_EQ(raw.mine.Get(), nullptr);
  EXPECT_EQ(world::worldMap.depositIndexGrid.At(4, 5), 1);
  EXPECT_EQ(world::worldMap.depositIndexGrid.At(9, 2), 2);
  world::UNITINFO* rawUnit = UnitOfTypeAt(world::kMaterialDeposit, 4, 5);
  ASSERT_NE(rawUnit, nullptr);
  EXPECT_EQ(rawUnit->team, world::kNeutralTeam);
  // The unit's angle carries the amount, counted from 0: 16 shows as 15 and the gold's 3 as 2.
  EXPECT_EQ(rawUnit->angle, 15);
  world::UNITINFO* goldUnit = UnitOfTypeAt(world::kGoldDeposit, 9, 2);
  ASSERT_NE(goldUnit, nullptr);
  EXPECT_EQ(goldUnit->angle, 2);
}

TEST_F(DepositPlacementTest, TheGridHoldsNoMoreThan255Deposits) {
  world_.UseLandMap(112, 112);
  // Small separations on a large map ask for more deposits than the grid can index, so the limit
  // is really reached.
  world_.SetSetting(core::SettingKey::mixed_resource_seperation, 2);
  world_.SetSetting(core::SettingKey::raw_concentrate_seperation, 3);
  world_.SetSetting(core::SettingKey::gold_concentrate_seperation, 3);
  PlaceDeposits();
  // 255 deposits and the blank record make 256 entries. One more would need index 256, which wraps
  // to 0 in a byte and would read as no deposit.
  ASSERT_EQ(world::deposits.size(), 256u);
  EXPECT_EQ(UnitsOfType(world::kMaterialDeposit).size() + UnitsOfType(world::kGoldDeposit).size(),
            255u);
  int highest = 0;
  for (int x = 0; x < 112; ++x) {
    for (int y = 0; y < 112; ++y) {
      highest = std::max<int>(highest, world::worldMap.depositIndexGrid.At(x, y));
    }
  }
  EXPECT_EQ(highest, 255);
  // The limit holds for a single deposit added directly as well, not just inside the full
  // placement.
  AddDeposit(111, 111, world::kDepositGold, 3);
  EXPECT_EQ(world::deposits.size(), 256u);
}

// The sample world's layout: two teams at (5, 5) and (30, 30) on 40 x 40 squares of land, the
// deposit settings at their defaults and the shared seed 4242.
TEST_F(DepositPlacementTest, ASmallWorldGetsItsGoldenLayout) {
  world_.UseLandMap(40, 40);
  // Setting the defaults explicitly keeps the expected layout independent of the values the test
  // world starts with.
  for (const core::SettingKey key :
       {core::SettingKey::raw_concentrate_low, core::SettingKey::raw_concentrate_high,
        core::SettingKey::raw_concentrate_seperation, core::SettingKey::gold_concentrate_low,
        core::SettingKey::gold_concentrate_high, core::SettingKey::gold_concentrate_seperation,
        core::SettingKey::mixed_resource_seperation}) {
    world_.SetSetting(key, core::DefaultSettingInt(key));
  }
  world::startRecords[0] = {{36, 45}, 5, 5, 0, 0};
  world::startRecords[1] = {{36, 45}, 30, 30, 0, 0};
  // The seed has to be in place before the call, since the scattered sites and amounts below
  // depend on it.
  net::NetworkGameStamp = 4242;
  PlaceDeposits();
  struct Expected {
    int32_t kind;
    int x, y, amount;
  };
  // The two start deposits, one scattered deposit, three concentrations of raw material and three
  // of gold.
  const Expected expected[] = {
      {1, 5, 5, 16},   {1, 30, 30, 16}, {1, 28, 10, 2}, {1, 16, 15, 8}, {1, 16, 36, 9},
      {1, 37, 20, 11}, {2, 8, 2, 4},    {2, 4, 37, 3},  {2, 27, 13, 3},
  };
  ASSERT_EQ(world::deposits.size(), std::size(expected) + 1);
  EXPECT_EQ(world::deposits[0].kind, world::kDepositNone);
  // Records are compared by position, so the order of placement is part of the result. Placing
  // gold before raw material would fail even if the same squares were used.
  for (size_t i = 0; i < std::size(expected); ++i) {
    const world::MineralInfo& deposit = world::deposits[i + 1];
    const Expected& e = expected[i];
    EXPECT_EQ(deposit.kind, e.kind) << i;
    EXPECT_EQ(deposit.x, e.x) << i;
    EXPECT_EQ(deposit.y, e.y) << i;
    EXPECT_EQ(deposit.amount, e.amount) << i;
    EXPECT_EQ(deposit.reserve, 12800) << i;
    // Expected entry i is record i + 1, because record 0 is the blank one.
    EXPECT_EQ(world::worldMap.depositIndexGrid.At(e.x, e.y), i + 1) << i;
    const world::UNITINFO* unit = UnitOfTypeAt(
        e.kind == world::kDepositGold ? world::kGoldDeposit : world::kMaterialDeposit, e.x, e.y);
    ASSERT_NE(unit, nullptr) << i;
    EXPECT_EQ(unit->team, world::kNeutralTeam);
    EXPECT_EQ(unit->angle, e.amount - 1);
  }
  EXPECT_EQ(UnitsOfType(world::kMaterialDeposit).size() + UnitsOfType(world::kGoldDeposit).size(),
            std::size(expected));
  EXPECT_EQ(world::GameFlow().WindDirection, 6);
  EXPECT_EQ(world::GameFlow().WindSpeed, 0);
  EXPECT_EQ(world::GameFlow().WindCountdown, 1280);
}

}  // namespace
}  // namespace game
