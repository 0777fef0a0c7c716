// Saving the running game and loading it back: the game comes back unit by unit, the kinds the
// save type asks for are written while the running game keeps its own, the stamp, the options a
// mission keeps, and a failed save that leaves the old file whole.
#include "game/saved_game.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>

#include "game/paths/path_manager.h"
#include "game/paths/path_request.h"
#include "game/save_file_header.h"
#include "game/save_slots.h"
#include "game/victory/mission_goals.h"
#include "net/net_state.h"
#include "tests/game/saved_game_fixture.h"
#include "world/game_timer.h"
#include "world/scan_coverage.h"

namespace game {
namespace {

using game_test::SavedGameTest;

constexpr int kSavedVoice = 2034 * 10000 + 2034;

// Where two saves first differ, or -1; a save runs to some hundred kilobytes, too long to show.
long FirstDifference(const std::string& a, const std::string& b) {
  const auto [left, right] = std::mismatch(a.begin(), a.end(), b.begin(), b.end());
  return left == a.end() && right == b.end() ? -1 : left - a.begin();
}

SaveFileHeader HeaderOf(const std::string& bytes) {
  EXPECT_GE(bytes.size(), static_cast<size_t>(kSaveHeaderBytes));
  return UnpackSaveHeader(reinterpret_cast<const uint8_t*>(bytes.data()));
}

TEST_F(SavedGameTest, AGameComesBackUnitByUnitAndSavesAgainToTheSameBytes) {
  // A loaded game starts with these, which the options of the save keep.
  world.SetSetting(core::SettingKey::start_gold, 150);
  world.SetSetting(core::SettingKey::raw_resource, 1);
  world.SetSetting(core::SettingKey::gold_resource, 1);
  tools::SetUpSampleGame(tools::kSampleGameWorld, 0);
  // The coverage as every load rebuilds it from the units (here, with no scanners, none).
  world::SetMapRevealed(world::revealAll);
  const std::string before = Describe();
  ASSERT_TRUE(SaveGame("save3.dta", "River valley", true));
  EXPECT_EQ(voices.voices, std::vector<int>{kSavedVoice});
  EXPECT_EQ(testing_support::CallsNamed(world.calls, "StoreTeamScreenState"),
            testing_support::CallLog{"StoreTeamScreenState(0)"});
  const std::string saved = folder.Read("save3.dta");
  // A path request of the game before is not carried into the loaded one.
  AddPathRequest(new PathRequest(world::ListUnit(world::MobileUnits.Head()), 0, {1, 1}));

  Quit();
  world.calls.clear();
  ASSERT_TRUE(LoadGame(3, kSaveCustom, true, false));
  EXPECT_EQ(ThePathManager().Queue().count, 0);
  EXPECT_EQ(world::GameFlow().ResumeGameState, world::kGameStatePlayingTurn);
  world::GameFlow().GameState = world::GameFlow().ResumeGameState;
  EXPECT_EQ(Describe(), before);
  EXPECT_EQ(LastSaveSlot(), 3);
  EXPECT_EQ(testing_support::CallsNamed(world.calls, "ResetGameScreen"),
            testing_support::CallLog{"ResetGameScreen(0)"});
  EXPECT_EQ(testing_support::CallsNamed(world.calls, "ResetVictoryStatistics").size(), 1u);
  EXPECT_EQ(world.ai.unitCounts[0],
            10);  // the road and the aircraft count too: every unit with an id
  EXPECT_EQ(world.ai.unitCounts[1], 2);

  // What the rules do not look at comes back too: the same game saves to the same bytes, but for
  // the stamp, which follows the file name.
  ASSERT_TRUE(SaveGame("save3.dta", "River valley", false));
  EXPECT_EQ(FirstDifference(folder.Read("save3.dta"), saved), -1);
}

TEST_F(SavedGameTest, TheHeaderHoldsTheGameAndTheOptionsItIsPlayedWith) {
  world.SetSetting(core::SettingKey::timer, 300);
  world.SetSetting(core::SettingKey::opponent, 2);
  world.SetSetting(core::SettingKey::play_mode, world::kPlayModeSimultaneous);
  tools::SetUpSampleGame(tools::kSampleGameWorld, 0);
  core::CurrentVictoryType = 3;
  world::TheGameTimer().ResetElapsed(100);
  clock.clock().Advance(61500);
  ASSERT_TRUE(SaveGame("save1.dta", "A very long description indeed, longer than a slot", false));
  const SaveFileHeader header = HeaderOf(folder.Read("save1.dta"));
  EXPECT_EQ(header.version, 130);
  EXPECT_EQ(header.saveType, kSaveCustom);
  EXPECT_EQ(SaveTextView(header.description), "A very long description indee");
  EXPECT_EQ(header.world, tools::kSampleGameWorld);
  EXPECT_EQ(header.victoryType, 3);
  EXPECT_EQ(header.teamKinds, (std::array<uint8_t, 6>{1, 2, 0, 0, 0, 0}));
  EXPECT_EQ(header.teamClans, (std::array<uint8_t, 6>{2, 9, 0, 0, 0, 0}));
  EXPECT_EQ(header.teamNames[2], SaveText{});  // absent: zeros
  EXPECT_EQ(header.timer, 300);
  EXPECT_EQ(header.opponent, 2);
  EXPECT_EQ(header.playMode, world::kPlayModeSimultaneous);
  EXPECT_EQ(header.secondsPlayed, 161u);
  EXPECT_EQ(header.stamp, SaveStamp(game_test::kCalendar, "save1.dta"));
}

TEST_F(SavedGameTest, StampsOfOneSecondDifferByTheirFileNamesAndANetworkGameUsesItsStamp) {
  tools::SetUpSampleGame(tools::kSampleGameWorld, 0);
  ASSERT_TRUE(SaveGame("save1.dta", "", false));
  ASSERT_TRUE(SaveGame("save12.dta", "", false));
  EXPECT_EQ(HeaderOf(folder.Read("save12.dta")).stamp - HeaderOf(folder.Read("save1.dta")).stamp,
            uint32_t{'2'});
  net::NetworkGameActive = 1;
  net::NetworkGameStamp = 77;
  ASSERT_TRUE(SaveGame("save1.dta", "", false));
  net::NetworkGameActive = 0;
  EXPECT_EQ(HeaderOf(folder.Read("save1.dta")).stamp, SaveStamp(77, "save1.dta"));
}

TEST_F(SavedGameTest, ASaveTypeMayTurnHumanTeamsIntoComputerTeamsInTheFileOnly) {
  world.SetTeam(2, world::kTeamLocalHuman, 3);
  struct Case {
    int saveType;
    std::array<uint8_t, 3> kinds;  // teams 0 to 2 as saved
  };
  for (const Case& c : {Case{kSaveCustom, {1, 2, 1}}, Case{kSaveTraining, {1, 2, 2}},
                        Case{kSaveCampaign, {1, 2, 2}}, Case{kSaveDemo, {2, 2, 2}},
                        Case{kSaveScenario, {1, 2, 2}}, Case{kSaveHotSeat, {1, 2, 1}}}) {
    core::GlobalSettings().SetSettingInt(core::SettingKey::game_file_type, c.saveType);
    tools::SetUpSampleGame(tools::kSampleGameWorld, 0);
    ASSERT_TRUE(SaveGame("save2.dta", "", false)) << c.saveType;
    const std::string bytes = folder.Read("save2.dta");
    const SaveFileHeader header = HeaderOf(bytes);
    // The body's team blocks follow the header, the options and the disabled types.
    constexpr size_t kFirstTeamBlock = kSaveHeaderBytes + 64 + 141 * 4;
    for (int team = 0; team < 3; ++team) {
      EXPECT_EQ(header.teamKinds[team], c.kinds[team]) << c.saveType << " team " << team;
      EXPECT_EQ(static_cast<uint8_t>(bytes[kFirstTeamBlock + team * 3195]), c.kinds[team])
          << c.saveType;
    }
    // The running game keeps its players.
    EXPECT_EQ(world::teams[0].kind, world::kTeamLocalHuman);
    EXPECT_EQ(world::teams[2].kind, world::kTeamLocalHuman);
    Quit();
  }
}

TEST_F(SavedGameTest, OutsideANetworkGameALoadedRemoteTeamIsPlayedHere) {
  world.SetTeam(2, world::kTeamRemoteHuman, 3);
  tools::SetUpSampleGame(tools::kSampleGameWorld, 0);
  ASSERT_TRUE(SaveGame("save2.dta", "", false));
  Quit();
  ASSERT_TRUE(LoadGame(2, kSaveCustom, true, false));
  struct Case {
    int team;
    uint8_t kind;  // as loaded; saved as local human, computer and remote human
  };
  for (const Case& c : {Case{0, world::kTeamLocalHuman}, Case{1, world::kTeamComputer},
                        Case{2, world::kTeamLocalHuman}}) {
    EXPECT_EQ(world::teams[c.team].kind, c.kind) << "team " << c.team;
    EXPECT_EQ(core::GlobalSettings().GetSettingInt(static_cast<core::SettingKey>(
                  static_cast<int>(core::SettingKey::red_team_player) + c.team)),
              c.kind)
        << "team " << c.team;
  }
}

TEST_F(SavedGameTest, AMissionSaveKeepsThePlayersOptionsAndACustomSaveBringsItsOwn) {
  for (int saveType : {kSaveCampaign, kSaveCustom}) {
    core::GlobalSettings().SetSettingInt(core::SettingKey::game_file_type, saveType);
    core::GlobalSettings().SetSettingInt(core::SettingKey::timer, 300);
    core::GlobalSettings().SetSettingInt(core::SettingKey::line_of_sight, 1);
    core::GlobalSettings().SetSettingInt(core::SettingKey::opponent, 2);
    core::GlobalSettings().SetSettingInt(core::SettingKey::flag_count, 4);
    tools::SetUpSampleGame(tools::kSampleGameWorld, 0);
    ASSERT_TRUE(SaveGame("save5.dta", "", false));
    Quit();
    core::GlobalSettings().SetSettingInt(core::SettingKey::timer, 90);
    core::GlobalSettings().SetSettingInt(core::SettingKey::line_of_sight, 0);
    core::GlobalSettings().SetSettingInt(core::SettingKey::opponent, 1);
    core::GlobalSettings().SetSettingInt(core::SettingKey::flag_count, 9);
    core::GlobalSettings().SetSettingInt(core::SettingKey::start_gold, 900);
    ASSERT_TRUE(LoadGame(5, kSaveCustom, true, false)) << saveType;
    const bool mission = saveType == kSaveCampaign;
    EXPECT_EQ(core::GlobalSettings().GetSettingInt(core::SettingKey::timer), mission ? 90 : 300);
    EXPECT_EQ(core::GlobalSettings().GetSettingInt(core::SettingKey::line_of_sight),
              mission ? 0 : 1);
    EXPECT_EQ(core::GlobalSettings().GetSettingInt(core::SettingKey::opponent), mission ? 1 : 2);
    EXPECT_EQ(core::GlobalSettings().GetSettingInt(core::SettingKey::flag_count),
              4);  // not one the player keeps
    EXPECT_EQ(core::GlobalSettings().GetSettingInt(core::SettingKey::start_gold), 150);
    // A campaign save is no slot of the Save/Load menu.
    EXPECT_EQ(LastSaveSlot(), mission ? 0 : 5);
    Quit();
  }
}

TEST_F(SavedGameTest, ACampaignSaveKeepsItsVictoryTypeAndTakesItsMissionNumberFromItsSlot) {
  core::GlobalSettings().SetSettingInt(core::SettingKey::game_file_type, kSaveCampaign);
  tools::SetUpSampleGame(tools::kSampleGameWorld, 0);
  core::CurrentVictoryType = 2;
  ASSERT_TRUE(SaveGame("save23.dta", "", false));
  ASSERT_TRUE(SaveGame("save21.cam", "", false));
  MissionNumber() = 0;
  for (bool applyOptions : {false, true}) {
    Quit();
    core::CurrentVictoryType = 0;
    ASSERT_TRUE(LoadGame(23, kSaveCustom, applyOptions, false));
    EXPECT_EQ(core::CurrentVictoryType, 2);
    EXPECT_EQ(MissionNumber(), 0) << "a game saved during a mission is no mission file";
  }
  Quit();
  ASSERT_TRUE(LoadGame(21, kSaveCampaign, false, false));
  EXPECT_EQ(core::CurrentVictoryType, 2);
  EXPECT_EQ(MissionNumber(), 21);
  MissionNumber() = 0;
}

TEST_F(SavedGameTest, AFailedSaveLeavesTheOldFileWholeAndSaysNothing) {
  tools::SetUpSampleGame(tools::kSampleGameWorld, 0);
  folder.Write("save4.dta", std::string("an older save"));
  std::filesystem::permissions(folder.Path("save4.dta"), std::filesystem::perms::owner_read);
  EXPECT_FALSE(SaveGame("save4.dta", "", true));
  EXPECT_EQ(folder.Read("save4.dta"), "an older save");
  EXPECT_TRUE(voices.voices.empty());
  // The running game is as it was: its human team still plays.
  EXPECT_EQ(world::teams[0].kind, world::kTeamLocalHuman);
}

TEST_F(SavedGameTest, APlacementUnitIsNotSavedButMadeAgain) {
  tools::SetUpSampleGame(tools::kSampleGameWorld, 0);
  world::UNITINFO* marker = new world::UNITINFO(2, 0, 0xFFFF, 0);
  marker->grid_x = 4;
  marker->grid_y = 9;
  world::GameScreenState().PlacementUnit = marker;
  ASSERT_TRUE(SaveGame("save6.dta", "", false));
  EXPECT_EQ(testing_support::CallsNamed(world.calls, "DestroyUnitObject"),
            testing_support::CallLog{"DestroyUnitObject(65535)"});
  EXPECT_EQ(testing_support::CallsNamed(world.calls, "CreateUnit"),
            testing_support::CallLog{"CreateUnit(2, 0, 4, 9, 0, 1)"});
}

TEST_F(SavedGameTest, TheHeaderAloneGivesMissionSavesTheirMissionsNames) {
  tools::SetUpSampleGame(tools::kSampleGameWorld, 0);
  ASSERT_TRUE(SaveGame("save3.sce", "as saved", false));
  ASSERT_TRUE(SaveGame("save12.cam", "as saved", false));
  ASSERT_TRUE(SaveGame("save13.sce", "as saved", false));
  SaveFileHeader header;
  ASSERT_TRUE(ReadSaveHeader(3, kSaveScenario, header, false));
  EXPECT_EQ(SaveTextView(header.description), "Hold the Ridge");
  ASSERT_TRUE(ReadSaveHeader(12, kSaveCampaign, header, false));
  EXPECT_EQ(SaveTextView(header.description), "Growing Pains");  // mission code 11
  ASSERT_TRUE(ReadSaveHeader(13, kSaveScenario, header, false));
  EXPECT_EQ(SaveTextView(header.description), "as saved");  // twelve scenarios only
  EXPECT_FALSE(ReadSaveHeader(14, kSaveScenario, header, false));
}

}  // namespace
}  // namespace game
