// The computer players' records in a saved game: written for the computer teams only, read back
// under the team's own number with only the explored map's two saved bits, and refused when cut.
#include "game/computer_players.h"

#include <gtest/gtest.h>

#include "core/smart_file_reader.h"
#include "tests/world/file_forms.h"
#include "tests/world/unit_fixture.h"
#include "world/world_map.h"

namespace game {
namespace {

using world_test::Bytes;
using world_test::UnitWorld;

class ComputerPlayersTest : public ::testing::Test {
 protected:
  ComputerPlayersTest() {
    ResetComputerPlayers();
    world::worldMap.mapWidth = 3;
    world::worldMap.mapHeight = 2;
    world::teams[2].kind = world::kTeamComputer;
    world::teams[4].kind = world::kTeamComputer;
  }
  ~ComputerPlayersTest() override { ResetComputerPlayers(); }

  static bool Load(const Bytes& bytes) {
    core::SmartFileReader reader;
    reader.OpenMemory(bytes.data(), bytes.size());
    return LoadComputerPlayers(reader);
  }

  UnitWorld world;
};

TEST_F(ComputerPlayersTest, TheComputerTeamsRecordsComeBack) {
  world::UNITINFO* enemy = UnitWorld::Place(38, 0, 1, 1, 7);
  ComputerPlayer& player = ComputerPlayers()[2];
  player.strategy = 5;
  player.strategyDraw = 7;
  player.minePercent = 30;
  player.chosenEnemy = 0;
  player.knownEnemies.PushBack(enemy);
  player.exploredMap = {0x0B, 1, 2, 3, 0xFF, 0};
  player.targetPoint = {9, 8};
  ComputerPlayers()[3].strategy = 9;  // a human team's record is not saved
  const Bytes saved =
      world_test::SavedBytes([](core::SmartFileWriter& writer) { SaveComputerPlayers(writer); });
  // Team 2, strategy, reserved, draw, mine percent, chosen enemy.
  EXPECT_EQ(Bytes(saved.begin(), saved.begin() + 14),
            (Bytes{2, 0, 5, 0, 0, 0, 0, 0, 7, 0, 30, 0, 0, 0}));

  ResetComputerPlayers();
  ASSERT_TRUE(Load(saved));
  const ComputerPlayer& back = ComputerPlayers()[2];
  EXPECT_EQ(back.team, 2);
  EXPECT_EQ(back.strategy, 5);
  EXPECT_EQ(back.strategyDraw, 7);
  EXPECT_EQ(back.minePercent, 30);
  EXPECT_EQ(back.chosenEnemy, 0);
  EXPECT_EQ(world_test::Ids(back.knownEnemies), std::vector<int>{7});
  EXPECT_EQ(back.exploredMap, (std::vector<uint8_t>{3, 1, 2, 3, 3, 0}));  // bits 0 and 1 only
  EXPECT_TRUE(back.mineCheckMap.empty());
  EXPECT_EQ(back.targetPoint, (world::Point{9, 8}));
  // Team 4 had played no turn yet: a fresh record.
  EXPECT_EQ(ComputerPlayers()[4].strategyDraw, -1);
  EXPECT_EQ(ComputerPlayers()[4].chosenEnemy, -1);
  EXPECT_EQ(ComputerPlayers()[3].strategy, 0);

  // The team number in the file does not decide whose record it is; a cut file resets them all.
  Bytes renumbered = saved;
  renumbered[0] = 5;
  ASSERT_TRUE(Load(renumbered));
  EXPECT_EQ(ComputerPlayers()[2].team, 2);
  EXPECT_EQ(ComputerPlayers()[2].strategy, 5);
  EXPECT_FALSE(Load(Bytes(saved.begin(), saved.end() - 1)));
  EXPECT_EQ(ComputerPlayers()[2].strategy, 0);
  EXPECT_EQ(ComputerPlayers()[2].knownEnemies.count, 0);
}

}  // namespace
}  // namespace game
