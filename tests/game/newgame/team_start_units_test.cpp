// A team's base at the start of a new game: the mining building on a site with enough raw
// material, the generators and the cargo round it, the statistics, the trees cleared and the gold.
#include "game/newgame/team_start_units.h"

#include <gtest/gtest.h>

#include <set>
#include <utility>

#include "game/newgame/deposit_placement.h"
#include "tests/game/newgame/population_fixture.h"
#include "world/game_flow_state.h"
#include "world/team_info.h"
#include "world/team_unit_values.h"
#include "world/unit_flags.h"
#include "world/unit_type_ids.h"
#include "world/unit_types.h"

namespace game {
namespace {

using game_test::PopulationTest;

// Runs PlaceTeamStartUnits on a 24 by 24 land map and looks at the base it leaves behind. Each
// test first lays deposits and fills the team's start record with cargo, square and gold, since
// the placement reads them from shared world state. The results are then read back from the unit
// lists and the team's own records.
class TeamStartUnitsTest : public PopulationTest {
 protected:
  TeamStartUnitsTest() { world_.UseLandMap(24, 24); }

  // The squares the team's units of the type stand on.
  static std::vector<std::pair<int, int>> SquaresOf(int type, int team) {
    std::vector<std::pair<int, int>> squares;
    for (const world::UNITINFO* unit : UnitsOfType(type)) {
      if (unit->team == team) {
        squares.emplace_back(unit->grid_x, unit->grid_y);
      }
    }
    return squares;
  }
};

TEST_F(TeamStartUnitsTest, AHumanClanGetsAMiningStationTwoPowerPlantsAndItsCargo) {
  // 16 is just enough material for the start square to be kept; the ring test below shows that 15
  // is not.
  AddDeposit(5, 5, world::kDepositMaterial, 16);
  world_.Create(world::kTree, world::kNeutralTeam, 6, 6);
  world_.Create(world::kTree, world::kNeutralTeam, 9, 9);
  world::startRecords[0] = {{world::kTank, world::kTank, world::kConstructor}, 5, 5, 37, 1};
  PlaceTeamStartUnits(0);

  EXPECT_EQ(SquaresOf(world::kMiningStation, 0), (std::vector<std::pair<int, int>>{{5, 5}}));
  world::UNITINFO* station = UnitOfTypeAt(world::kMiningStation, 5, 5);
  ASSERT_NE(station, nullptr);
  EXPECT_EQ(station->storage, 0);
  EXPECT_EQ(station->raw_mining, 16);
  EXPECT_EQ(SquaresOf(21, 0).size(), 2u);
  EXPECT_EQ(SquaresOf(world::kTank, 0).size(), 2u);
  EXPECT_EQ(SquaresOf(world::kConstructor, 0).size(), 1u);
  // Every unit on a square of its own, none on the station's site.
  std::set<std::pair<int, int>> taken{{5, 5}, {6, 5}, {5, 6}, {6, 6}};
  // The set already holds the station's four squares, so a clash with the station shows up in the
  // same way as a clash between two other units.
  for (const int type : {21, world::kTank, world::kConstructor}) {
    for (const auto& square : SquaresOf(type, 0)) {
      // Buildings claim two by two squares from their grid position and other units one, so a
      // building at (8, 5) also claims (9, 5), (8, 6) and (9, 6).
      const int size = (world::UnitTypes[type].flags & world::kBuilding) != 0 ? 2 : 1;
      for (int dy = 0; dy < size; ++dy) {
        for (int dx = 0; dx < size; ++dx) {
          // The insert reports false when the square is already in the set, which is how an
          // overlap is found.
          EXPECT_TRUE(taken.insert({square.first + dx, square.second + dy}).second)
              << square.first << "," << square.second << " " << type << " at " << square.first + dx
              << ", " << square.second + dy;
        }
      }
    }
  }
  const world::TeamInfo& team = world::teams[0];
  EXPECT_EQ(team.victoryStatistics[world::kStatMiningStationsBuilt], 1);
  EXPECT_EQ(team.victoryStatistics[world::kStatBuildingsBuilt], 1);
  // Two tanks and one constructor make the three.
  EXPECT_EQ(team.victoryStatistics[world::kStatMobileUnitsBuilt], 3);
  // The site covers (5, 5) to (6, 6), so this tree stood on its last square, while the one at (9,
  // 9) is outside it.
  EXPECT_EQ(UnitOfTypeAt(world::kTree, 6, 6), nullptr) << "the tree on the site is gone";
  EXPECT_NE(UnitOfTypeAt(world::kTree, 9, 9), nullptr);
  EXPECT_EQ(world::teamUnitValues[0].credit, 37) << "the credit left unspent";
  EXPECT_EQ(world::GameFlow().GameState, world::kGameStateStartSelection);
}

TEST_F(TeamStartUnitsTest, TheAlienClanGetsAMaterialHarvesterAndTwoPowerPods) {
  // The clan must be set before the placement, which chooses the kind of buildings by it.
  world::teams[1].clan = world::kAlienClan;
  AddDeposit(12, 12, world::kDepositMaterial, 16);
  world::startRecords[1] = {{}, 12, 12, 0, 0};
  PlaceTeamStartUnits(1);
  EXPECT_EQ(SquaresOf(world::kMaterialHarvester, 1), (std::vector<std::pair<int, int>>{{12, 12}}));
  EXPECT_EQ(SquaresOf(75, 1).size(), 2u);
  EXPECT_TRUE(SquaresOf(world::kMiningStation, 1).empty());
  EXPECT_TRUE(SquaresOf(21, 1).empty());
}

TEST_F(TeamStartUnitsTest, AStartWithoutEnoughMaterialMovesToTheFirstRingSiteThatHasIt) {
  AddDeposit(7, 5, world::kDepositMaterial, 16);
  // The start site holds only 15. The sites at (4, 4) and (5, 4) also cover (5, 5) but not (7, 5),
  // so they fall short too; (6, 4) covers columns 6 to 7 and rows 4 to 5 and finds the 16.
  AddDeposit(5, 5, world::kDepositMaterial, 15);
  world::startRecords[0] = {{}, 5, 5, 0, 0};
  PlaceTeamStartUnits(0);
  // Ring 1 from (4, 5) north: (4, 4), (5, 4), then (6, 4), whose site holds (7, 5).
  EXPECT_EQ(SquaresOf(world::kMiningStation, 0), (std::vector<std::pair<int, int>>{{6, 4}}));

  // The nearest site that covers the rich deposit at (7, 5) has its corner in row 5, eleven rings
  // from row 16 and so beyond the nine that are searched.
  world::startRecords[1] = {{}, 16, 16, 0, 0};
  PlaceTeamStartUnits(1);
  EXPECT_EQ(SquaresOf(world::kMiningStation, 1), (std::vector<std::pair<int, int>>{{16, 16}}))
      << "no better site in nine rings: the start square";
}

}  // namespace
}  // namespace game
