// The start and end of a game: loading the chosen save with every unit type allowed first, the
// view a mission opens on (a zoom-in bounded by the clock), the coverage a load rebuilds, a save
// type that is no save type, where the game goes when it ends, and the mission and victory type
// a game runs with.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/program_start.h"
#include "game/saved_game.h"
#include "game/session/game_start.h"
#include "game/session/play_game_session.h"
#include "game/session/player_turn.h"
#include "game/victory/mission_goals.h"
#include "os/trace.h"
#include "platform/program_entry.h"
#include "tests/game/session_fixture.h"
#include "world/build_rules.h"
#include "world/unit_lists.h"

namespace game {
namespace {

using game_test::SessionTest;

// The sample game saved as save1 of the save type, and nothing of it left running.
class StartGameTest : public SessionTest {
 protected:
  // Callers go straight on to StartGame(kStartLoaded), so the helper leaves the settings pointing
  // at the file it wrote: the save type given and file number 1. The call log is emptied last, so
  // a test sees nothing of the saving and quitting done here. ASSERT_TRUE needs a function that
  // returns void, and on failure it leaves just this helper, not the calling test.
  void SaveSampleGame(int saveType) {
    StartSampleGame(world::kPlayModeTurns);
    world.SetSetting(core::SettingKey::game_file_type, saveType);
    ASSERT_TRUE(SaveGame(SaveFileName(1, saveType).c_str(), "Sample", false));
    Quit();
    world.SetSetting(core::SettingKey::game_file_number, 1);
    world.calls.clear();
  }
};

TEST_F(StartGameTest, EveryStartAllowsEveryUnitTypeBeforeTheSaveForbidsItsOwn) {
  SaveSampleGame(kSaveCustom);      // the sample forbids type 40
  // Set after the save was written, so the file cannot hold it. Type 12 is a leftover of an
  // earlier game and must be allowed again, while type 40 comes back from the save.
  world::UnitTypeDisabled[12] = 1;  // forbidden in the game before
  StartGame(kStartLoaded);
  EXPECT_EQ(world::GameFlow().GameState, world::kGameStatePlayingTurn);
  EXPECT_EQ(world::UnitTypeDisabled[12], 0);
  EXPECT_EQ(world::UnitTypeDisabled[40], 1);
  EXPECT_EQ(world::GameFlow().TurnNumber, 12) << "the save's turn";
  EXPECT_EQ(world::teams[0].overlays[world::kOverlayFog], 1);
  // Comparing the whole filtered log also proves that the overlay was switched once and no second
  // time.
  EXPECT_EQ(testing_support::CallsNamed(world.calls, "SetOverlayToggle"),
            testing_support::CallLog{"SetOverlayToggle(1, 1)"});
  EXPECT_EQ(testing_support::CallsNamed(world.calls, "SetMapView").size(), 0u)
      << "a custom game does not zoom in";
}

TEST_F(StartGameTest, AMissingSaveOrOneOfNoSaveTypeGoesBackToTheMenus) {
  SaveSampleGame(kSaveCustom);
  // Slot 1 is the one that was written, so number 2 names a file that does not exist.
  world.SetSetting(core::SettingKey::game_file_number, 2);
  StartGame(kStartLoaded);
  EXPECT_EQ(world::GameFlow().GameState, world::kGameStateMenus);

  for (int type : {-1, 10, 12}) {
    // Back to the number that does exist, so the save type alone can be the reason for the
    // refusal.
    world.SetSetting(core::SettingKey::game_file_number, 1);
    world.SetSetting(core::SettingKey::game_file_type, type);
    world.calls.clear();
    StartGame(kStartLoaded);
    EXPECT_EQ(world::GameFlow().GameState, world::kGameStateMenus) << type;
    // The menus state alone could not tell a type turned down at once from a load that was tried
    // and failed; the empty log does.
    EXPECT_TRUE(testing_support::CallsNamed(world.calls, "ResetGameScreen").empty())
        << "no load tried for " << type;
  }
}

TEST_F(StartGameTest, TheSettingsFileCannotGiveAPlayModeOrGameSpeedOutOfRange) {
  struct Row {
    int playMode;
    int gameSpeed;
    uint8_t mode;
    int16_t speed;
  };
  // The two settings are corrected in different ways. A play mode outside 0 to 2 becomes 1, not
  // the nearest mode: 3, -1 and 7 all give 1. A speed outside 1 to 20 is moved to the nearer end:
  // 21 gives 20, 0 and -40 give 1.
  const Row rows[] = {{0, 1, 0, 1}, {2, 20, 2, 20}, {3, 21, 1, 20}, {-1, 0, 1, 1}, {7, -40, 1, 1}};
  for (const Row& row : rows) {
    world.SetSetting(core::SettingKey::play_mode, row.playMode);
    world.SetSetting(core::SettingKey::game_speed, row.gameSpeed);
    ResetGameState();
    EXPECT_EQ(world::GameFlow().PlayMode, row.mode) << "play_mode " << row.playMode;
    EXPECT_EQ(world::GameFlow().GameSpeed, row.speed) << "game_speed " << row.gameSpeed;
    EXPECT_EQ(world::GameFlow().TurnNumber, 1);
  }
}

TEST_F(StartGameTest, AScenarioZoomsInOntoTheStoredSelection) {
  for (bool lowMemory : {false, true}) {
    SaveSampleGame(kSaveScenario);
    LowMemoryFlag() = lowMemory ? 1 : 0;
    StartGame(kStartLoaded);
    // Cleared before the first assertion that could leave the test, so a failure does not carry
    // the flag into other tests.
    LowMemoryFlag() = 0;
    const testing_support::CallLog views = testing_support::CallsNamed(world.calls, "SetMapView");
    // front() and back() below are undefined on an empty log.
    ASSERT_FALSE(views.empty());
    const world::UNITINFO* selected =
        static_cast<const world::UNITINFO*>(world::teams[0].selectedUnit.Get());
    ASSERT_NE(selected, nullptr);
    const int endZoom = lowMemory ? 16 : 32;
    EXPECT_EQ(views.size(), 22u) << "tilt 0 to 21, a frame each";
    // rfind with position 0 tests for a prefix, so the zoom and tilt are compared and the map
    // position after them is left open.
    EXPECT_EQ(views.front().rfind("SetMapView(4, 0, ", 0), 0u) << views.front();
    EXPECT_EQ(views.back().rfind("SetMapView(" + std::to_string(endZoom) + ", 21, ", 0), 0u)
        << views.back();
    // The stored state holds 22, one more than the 21 of the last view drawn.
    EXPECT_EQ(world::teams[0].viewState, (std::array<int16_t, 4>{static_cast<int16_t>(endZoom), 22,
                                                                 selected->x, selected->y}));
    EXPECT_EQ(testing_support::CallsNamed(world.calls, "AddSpyCamView"),
              testing_support::CallLog{testing_support::FormatCall("AddSpyCamView", selected->id)});
    Quit();
  }
}

TEST_F(StartGameTest, AFrameThatNeverComesCannotHoldTheZoomIn) {
  SaveSampleGame(kSaveScenario);
  screen.frameUpdate = [](bool) { return false; };
  const uint32_t before = os::TickMs();
  StartGame(kStartLoaded);
  EXPECT_EQ(world::GameFlow().GameState, world::kGameStatePlayingTurn);
  // The bound is 23 waits of 1000 ms plus 100 ms of slack, 23100 ms. A step that waited without a
  // limit would hang the test here.
  EXPECT_LE(os::TickMs() - before, 23u * 1000u + 100u)
      << "each of the zoom's steps waits a second at most";
}

TEST_F(StartGameTest, ALoadRebuildsTheTeamsCoverageFromTheirUnits) {
  // Each unit counts on its own square alone, so a count shows exactly where a unit stood when the
  // coverage was built. Squares are stored row by row: (15, 5) is entry 5 * width + 15. A team's
  // map can be empty, as it is once a game is freed, and must not be indexed then.
  world.gameFlow.scanMaps = [](world::UNITINFO& unit, bool add) {
    std::vector<uint8_t>& map = world::teams[unit.team].scanMap;
    if (add && !map.empty()) {
      ++map[unit.grid_y * world::worldMap.mapWidth + unit.grid_x];
    }
  };
  StartSampleGame(world::kPlayModeTurns);
  // The counts are wiped before saving, so whatever is found after the load was built by the load
  // and not read from the file.
  for (world::TeamInfo& team : world::teams) {
    std::fill(team.scanMap.begin(), team.scanMap.end(), 0);
  }
  ASSERT_TRUE(SaveGame("save1.dta", "Blind", false));
  Quit();
  ASSERT_TRUE(LoadGame(1, kSaveCustom, true, false));
  const int width = world::worldMap.mapWidth;
  EXPECT_GT(world::teams[0].scanMap[5 * width + 15], 0) << "the mining station's square";
  EXPECT_GT(world::teams[1].scanMap[80 * width + 30], 0) << "the hive's square";
  EXPECT_EQ(world::teams[0].scanMap[60 * width + 39], 0) << "no unit there";
}

TEST_F(StartGameTest, AGameLeftForTheMenusEndsFreedAndPlaysTheMenuMusic) {
  SaveSampleGame(kSaveCustom);
  // Setting the state is the way out here: the step never calls EndTeamTurn, so the session has to
  // notice the change by itself.
  screen.onDispatch = [] { world::GameFlow().GameState = world::kGameStateMenus; };
  PlayGameSession(kStartLoaded);
  EXPECT_EQ(world::GameFlow().GameState, world::kGameStateMenus);
  EXPECT_EQ(world::MobileUnits.Head(), nullptr);
  EXPECT_EQ(world::StationaryUnits.Head(), nullptr);
  EXPECT_TRUE(world::teams[0].scanMap.empty());
  EXPECT_EQ(testing_support::CallsNamed(world.calls, "CloseGameScreen").size(), 1u);
}

TEST_F(StartGameTest, ADemoFollowsEveryTeamWithoutAutosavesAndEndsAfterFiveGameTurns) {
  SaveSampleGame(kSaveDemo);  // every team of a demo is saved as a computer team
  // Marked after the test's own save, so the count of "saved " lines starts behind it.
  MarkTrace();
  // An empty function still replaces the default step, which would end the turn. A team played as
  // a human would therefore never finish, and its steps would show in the log.
  screen.onDispatch = [] {};
  PlayGameSession(kStartLoaded);
  EXPECT_EQ(world::GameFlow().GameState, world::kGameStateMenus);
  EXPECT_EQ(world::GameFlow().DemoPlayback, 1);
  EXPECT_EQ(world::GameFlow().TurnNumber, 17)
      << "game turns 12 to 17, the last one ending the demo";
  // Six game turns, 12 to 17, with two computer teams each make 12 entries.
  EXPECT_EQ(turns.size(), 12u);
  EXPECT_EQ(turns.front(), "computer 0");
  EXPECT_EQ(turns.back(), "computer 1");
  EXPECT_EQ(CountTraceLines("saved "), 0);
}

TEST_F(StartGameTest, AMissionRunsUntilItsGameIsLeftAndANewGamePlaysTheChosenVictoryType) {
  SaveSampleGame(kSaveCampaign);
  core::CurrentVictoryType = 2;
  int missionInPlay = -1;
  screen.onDispatch = [&] {
    // Read during the step, because the number is 0 again once PlayGameSession returns. The -1
    // from before would show that no step came.
    missionInPlay = MissionNumber();
    world::GameFlow().GameState = world::kGameStateMenus;
  };
  PlayGameSession(kStartLoaded);
  EXPECT_EQ(missionInPlay, 1) << "the mission of the campaign file's number";
  EXPECT_EQ(MissionNumber(), 0) << "no mission once the game is left";

  // A leftover mission number, and a victory type setting that differs from the 2 set above: the
  // values checked below can then come from the new start alone.
  MissionNumber() = 21;
  world.SetSetting(core::SettingKey::victory_type, 3);
  StartGame(kStartNewGame);
  EXPECT_EQ(MissionNumber(), 0);
  EXPECT_EQ(core::CurrentVictoryType, 3);
  core::CurrentVictoryType = 0;
}

using StartGameDeathTest = StartGameTest;

TEST_F(StartGameDeathTest, AGameLeftForGoodEndsTheProgramAsANormalQuit) {
  // In this style the child process runs the test again from its beginning, so it writes its own
  // sample save before it reaches the statement below.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  SaveSampleGame(kSaveCustom);
  screen.onDispatch = [] { world::GameFlow().GameState = world::kGameStateQuit; };
  // The routine is added inside the statement, so it exists in the child alone. It writes to
  // stderr because that is the text EXPECT_EXIT matches, and its "none" proves that the units were
  // freed before the quit routines ran.
  EXPECT_EXIT(
      {
        platform::AddQuitRoutine([] {
          std::fputs("units left: ", stderr);
          std::fputs(world::MobileUnits.Head() == nullptr ? "none\n" : "some\n", stderr);
        });
        PlayGameSession(kStartLoaded);
      },
      ::testing::ExitedWithCode(0), "units left: none");
}

}  // namespace
}  // namespace game
