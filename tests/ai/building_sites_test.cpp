// The base planner's building-site grid, printed square by square (digits for the values, letters
// for the groups of buildings: 'a' is label 11): a factory's last exit kept free, groups touched
// once or not at all, groups kept within 6 squares, and mine sites by their deposits.
#include "ai/building_sites.h"

#include <gtest/gtest.h>

#include <cstdint>

#include <string>
#include <vector>

#include "ai/team_unit_counts.h"
#include "tests/world/unit_fixture.h"
#include "world/deposits.h"
#include "world/team_info.h"
#include "world/unit_type_ids.h"
#include "world/world_map.h"

namespace ai {
namespace {

using world::Point;

constexpr int kPowerPlant = 21;  // 1 x 1
constexpr int kStorageUnit = 1;  // 1 x 1
constexpr int kGoldMine = 20;

class SiteWorld : public world_test::UnitWorld {
 public:
  explicit SiteWorld(const std::vector<std::string>& rows) {
    UseMap(rows);
    world::teams[0].kind = world::kTeamComputer;
    TheTeamUnitCounts().Clear(0);
    planner.team = 0;
  }
  ~SiteWorld() { TheTeamUnitCounts().Clear(0); }

  // One of the planner's buildings on square (x, y).
  void Build(int type, int x, int y) {
    planner.buildings.emplace_back(Place(type, 0, x, y, nextUnitId++));
  }

  SitePlanner planner;
};

std::vector<std::string> Printed(const BuildingSiteGrid& sites) {
  std::vector<std::string> rows;
  for (int y = 0; y < sites.grid.Rows(); ++y) {
    std::string row;
    for (int x = 0; x < sites.grid.Columns(); ++x) {
      const int value = sites.grid.Cell(x, y);
      row += value < 10 ? static_cast<char>('0' + value) : static_cast<char>('a' + value - 11);
    }
    rows.push_back(row);
  }
  return rows;
}

void RunPasses(BuildingSiteGrid& sites) {
  sites.MarkBuildingBands(4);
  sites.MarkSiteHazards();
  sites.MarkSiteTerrain();
  sites.LabelBuildingGroups();
}

TEST(BuildingSitesTest, ANewPlantNeverClosesTheLastFreeExitOfAnExistingOne) {
  SiteWorld world(std::vector<std::string>(10, std::string(12, '.')));
  world.Build(world::kLightUnitsPlant, 3, 3);
  for (const Point block : {Point{3, 2}, {4, 2}, {5, 3}, {5, 4}, {3, 5}, {4, 5}, {2, 4}}) {
    world.Build(kStorageUnit, block.x, block.y);
  }
  BuildingSiteGrid sites(world.planner, world::kLightUnitsPlant, nullptr, 0);
  RunPasses(sites);
  // The plant is the group 'a' with the storage units round it; its one free exit is kept (5).
  EXPECT_EQ(Printed(sites), (std::vector<std::string>{
                                "440004444444",
                                "400000444444",
                                "400aa0041444",
                                "005aaa041144",
                                "00aaaa041144",
                                "400aa0441444",
                                "440004444444",
                                "444444444444",
                                "441111444444",
                                "444114444444",
                            }));
  Point chosen;
  ASSERT_TRUE(sites.ChooseSite(chosen));
  const bool coversExit = chosen.x <= 2 && chosen.x + 1 >= 2 && chosen.y <= 3 && chosen.y + 1 >= 3;
  EXPECT_FALSE(coversExit) << chosen.x << "," << chosen.y;
}

TEST(BuildingSitesTest, ABuildingMayTouchAGroupOnceAndTwoGroupsButNotOneGroupTwice) {
  for (const bool joined : {true, false}) {
    SiteWorld world(std::vector<std::string>(8, std::string(9, '.')));
    // Two arms with a one-square gap between them at (3, 2), joined below the gap or not.
    for (const Point square : {Point{2, 2}, {2, 3}, {4, 2}, {4, 3}}) {
      world.Build(kStorageUnit, square.x, square.y);
    }
    if (joined) {
      for (const Point square : {Point{2, 4}, {2, 5}, {3, 5}, {4, 5}, {4, 4}}) {
        world.Build(kStorageUnit, square.x, square.y);
      }
    }
    BuildingSiteGrid sites(world.planner, kPowerPlant, nullptr, 0);
    RunPasses(sites);
    const std::vector<std::string> golden =
        joined ? std::vector<std::string>{"444444444", "440404444", "40a0a0411", "40a0a0411",
                                          "40a0a0411", "40aaa0411", "440004444", "444444444"}
               : std::vector<std::string>{"444444444", "440404444", "40a0b0411", "40a0b0411",
                                          "440404444", "444444444", "441414444", "441414444"};
    EXPECT_EQ(Printed(sites), golden);
    EXPECT_EQ(sites.grid.Cell(3, 2), 0);
    EXPECT_EQ(sites.SiteFits(3, 2), !joined);
  }
}

TEST(BuildingSitesTest, JoiningAGroupThatWouldGrowWiderThanSixIsKeptFree) {
  SiteWorld world(std::vector<std::string>(7, std::string(11, '.')));
  for (const int x : {2, 4, 6}) {
    world.Build(world::kHangar, x, 2);  // 2 x 2 each: a group six squares wide
  }
  BuildingSiteGrid sites(world.planner, kPowerPlant, nullptr, 0);
  RunPasses(sites);
  EXPECT_EQ(Printed(sites),
            (std::vector<std::string>{"44444444444", "44000000444", "45aaaaaa541", "45aaaaaa541",
                                      "44000000444", "44444444444", "44111111444"}));
  EXPECT_EQ(sites.grid.Cell(1, 2), 5) << "a seventh column on the left";
  EXPECT_EQ(sites.grid.Cell(8, 3), 5) << "and on the right";
  EXPECT_EQ(sites.grid.Cell(4, 1), 0) << "above it the group stays six wide";
}

// A deposit of the kind on square (x, y) that team 0 surveyed.
void AddDeposit(int32_t kind, int x, int y, uint8_t amount) {
  if (world::deposits.empty()) {
    world::deposits.emplace_back();
  }
  world::worldMap.depositIndexGrid.Cell(x, y) = static_cast<uint8_t>(world::deposits.size());
  world::worldMap.surveyGrid.Cell(x, y) |= 1;
  world::MineralInfo deposit;
  deposit.kind = kind;
  deposit.x = static_cast<int16_t>(x);
  deposit.y = static_cast<int16_t>(y);
  deposit.amount = amount;
  world::deposits.push_back(deposit);
}

TEST(BuildingSitesTest, MinesGoOnTheirDepositsRawMaterialAlsoFarAwayGoldOnlyNearTheBase) {
  SiteWorld world(std::vector<std::string>(14, std::string(30, '.')));
  world.Build(world::kHangar, 2, 2);
  AddDeposit(world::kDepositMaterial, 6, 6, 5);   // within 10 squares of the hangar
  AddDeposit(world::kDepositMaterial, 22, 8, 9);  // far away, and richer
  AddDeposit(world::kDepositGold, 24, 11, 4);     // far away
  BuildingSiteGrid raw(world.planner, world::kMiningStation, nullptr, 0);
  raw.MarkMineSites();
  EXPECT_EQ(raw.grid.Cell(5, 5), 0) << "near the base: next to it";
  EXPECT_EQ(raw.grid.Cell(21, 7), 1) << "far away: a candidate of lower rank";
  EXPECT_EQ(raw.grid.Cell(4, 4), 6) << "the rest near the base is kept for other buildings";
  EXPECT_GT(raw.SiteScore(5, 5), raw.SiteScore(21, 7));
  Point chosen;
  ASSERT_TRUE(raw.ChooseSite(chosen));
  EXPECT_TRUE(chosen.x >= 5 && chosen.x <= 6 && chosen.y >= 5 && chosen.y <= 6)
      << chosen.x << "," << chosen.y;

  BuildingSiteGrid gold(world.planner, kGoldMine, nullptr, 0);
  gold.MarkMineSites();
  EXPECT_EQ(gold.grid.Cell(23, 10), 4) << "no gold mine away from the base";
  Point none;
  EXPECT_FALSE(gold.ChooseSite(none));
}

TEST(BuildingSitesTest, ABuildingBesideADepositLeavesRoomForItsMine) {
  SiteWorld world(std::vector<std::string>(10, std::string(10, '.')));
  AddDeposit(world::kDepositMaterial, 5, 5, 3);
  BuildingSiteGrid sites(world.planner, kPowerPlant, nullptr, 0);
  EXPECT_TRUE(sites.KeepsDepositRoom(4, 4, 6, 6));
  EXPECT_FALSE(sites.KeepsDepositRoom(0, 0, 3, 3)) << "no deposit there";
  // Once every 2 x 2 block over the deposit holds a building, there is no room to keep.
  for (int x = 4; x <= 6; ++x) {
    for (int y = 4; y <= 6; ++y) {
      if (x != 5 || y != 5) {
        sites.grid.Cell(x, y) = 9;
      }
    }
  }
  EXPECT_FALSE(sites.KeepsDepositRoom(4, 4, 6, 6));
}

}  // namespace
}  // namespace ai
