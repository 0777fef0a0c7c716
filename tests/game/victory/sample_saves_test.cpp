// The sample set's games load as the games they stand for: the campaign mission and the
// custom-victory game are won at their first check, the scenario is undecided with its heavy
// weapons standing by, the demo has only computer teams, and the tank battle is set for its fight.
#include "tools/sample_save.h"

#include <gtest/gtest.h>

#include "game/saved_game.h"
#include "game/victory/mission_goals.h"
#include "game/victory/victory_counting.h"
#include "game/victory/victory_rules.h"
#include "game/victory/victory_state.h"
#include "tests/game/saved_game_fixture.h"
#include "tools/palette_writer.h"
#include "tools/sample_resources.h"
#include "world/game_flow_state.h"
#include "world/team_info.h"
#include "world/unit.h"
#include "world/unit_lists.h"
#include "world/unit_orders.h"
#include "world/unit_type_ids.h"
#include "world/world_map.h"

namespace game {
namespace {

// The test world's services, but a load's reset of the victory statistics reaches the game's.
struct VictoryResettingServices : testing_support::RecordingGameFlowServices {
  using RecordingGameFlowServices::RecordingGameFlowServices;
  void ResetVictoryStatistics() override { game::ResetVictoryStatistics(); }
};

class SampleSavesTest : public game_test::SavedGameTest {
 protected:
  SampleSavesTest() {
    std::string error;
    EXPECT_TRUE(tools::WriteDataFile(folder.path().string() + "/qor2.res",
                                     tools::BuildSampleResourceFile(), &error))
        << error;
    EXPECT_TRUE(tools::WriteSampleSaves(folder.path().string(), &error)) << error;
    // Writing them opened the folder's resources as the game does and let them go.
    world.UseSampleResources();
    services.programFolder = world.gameFlow.programFolder;
    world::InstallServices<world::GameFlowServices>(&services);
    Victory() = {};
    MissionNumber() = 0;
  }
  ~SampleSavesTest() override {
    world::InstallServices<world::GameFlowServices>(&world.gameFlow);
    Quit();
    Victory() = {};
    MissionNumber() = 0;
  }

  // The rule's answer at the end of the loaded game's turn, for the player at the screen.
  static int32_t FirstCheck() {
    Victory().flag = 1;
    return EvaluateVictory(world::GameFlow().TurnNumber);
  }

  testing_support::CallLog calls;
  VictoryResettingServices services{calls};
};

TEST_F(SampleSavesTest, TheCampaignMissionAndTheCustomGameAreWonAtTheirFirstCheck) {
  struct Row {
    int slot;
    int saveType;
    int mission;
    int victoryType;
  };
  for (const Row& row : {Row{21, kSaveCampaign, 21, kVictoryKillMiningStations},
                         Row{2, kSaveCustom, 0, kVictoryCustom}}) {
    SCOPED_TRACE(row.slot);
    ASSERT_TRUE(LoadGame(row.slot, row.saveType, false, false));
    EXPECT_EQ(MissionNumber(), row.mission);
    EXPECT_EQ(core::CurrentVictoryType, row.victoryType);
    EXPECT_EQ(world::GameFlow().CurrentTeam, 0);
    EXPECT_EQ(FirstCheck(), kVictorySuccess);
    Quit();
    Victory() = {};
    MissionNumber() = 0;
  }
}

TEST_F(SampleSavesTest, TheScenarioWaitsForItsHeavyWeaponsToBeCarriedOff) {
  ASSERT_TRUE(LoadGame(8, kSaveScenario, false, false));
  EXPECT_EQ(MissionNumber(), 8);
  EXPECT_EQ(CountTeamUnitsOfType(world::MobileUnits, 0, world::kSeaTransport), 1);
  for (const int weapon :
       {world::kLightningCannon, world::kStasisProjector, world::kConcordAssaultGun}) {
    EXPECT_EQ(CountTeamUnitsOfType(world::MobileUnits, 0, weapon), 2) << weapon;
  }
  EXPECT_EQ(Missions().listB.count, 0) << "nothing is aboard yet";
}

TEST_F(SampleSavesTest, TheDemoIsPlayedByComputerTeamsAndIsNoDecidedGame) {
  ASSERT_TRUE(LoadGame(1, kSaveDemo, false, false));
  EXPECT_EQ(world::teams[0].kind, world::kTeamComputer);
  EXPECT_EQ(world::teams[1].kind, world::kTeamComputer);
  EXPECT_EQ(FirstCheck(), kVictoryUndecided);
}

TEST_F(SampleSavesTest,
       TheTankBattleIsPlayedInTurnsWithThePlayersTanksAttackingTheComputersOnTheField) {
  ASSERT_TRUE(LoadGame(3, kSaveCustom, false, false));
  EXPECT_EQ(world::GameFlow().PlayMode, world::kPlayModeTurns);
  EXPECT_EQ(world::worldMap.mapWidth, 32);
  EXPECT_EQ(world::worldMap.mapHeight, 32);
  EXPECT_EQ(world::teams[1].kind, world::kTeamComputer);
  EXPECT_EQ(CountTeamUnitsOfType(world::MobileUnits, 1, world::kTank), 3);
  int attackers = 0;
  for (core::ListNode* node = world::MobileUnits.Head(); node != nullptr; node = node->Next()) {
    const world::UNITINFO& tank = *world::ListUnit(node);
    if (tank.team != 0) {
      continue;
    }
    ++attackers;
    EXPECT_EQ(tank.orders, world::kOrderAttacking);
    const auto* target = static_cast<const world::UNITINFO*>(tank.first_link.Get());
    ASSERT_NE(target, nullptr);
    EXPECT_EQ(target->team, 1);
    EXPECT_EQ(target->grid_x - tank.grid_x, 15);
  }
  EXPECT_EQ(attackers, 3);
}

}  // namespace
}  // namespace game
