// The clock of the others after a team ended its turn, by play mode, endturn and what was left.
#include "game/end_turn_timer.h"

#include <gtest/gtest.h>

#include <string>

#include "core/setting_keys.h"
#include "tests/support/test_world.h"
#include "world/game_flow_state.h"
#include "world/game_timer.h"
#include "world/team_info.h"

namespace game {
namespace {

// Runs StartEndTurnTimer on a small world for each row and reads the shared game timer afterwards.
// In simultaneous play and the end phase, the time left is lowered to endturn but not raised to
// it. A computer team still playing sets the clock to 15 instead, even upwards from 5. Turn play,
// real time and a clock at 0 leave the time as it was.
TEST(StartEndTurnTimerTest, TheClockIsCutToEndturnOrHeldForAComputer) {
  struct Row {
    std::string name;
    uint8_t mode;
    int endturn;
    bool computerPlaying;
    int left;
    int expected;
  };
  // The rows with 5 seconds left and endturn 10 differ only in the computer: without one the 5
  // stays, with one it becomes 15.
  const Row rows[] = {
      {"20 left stays", world::kPlayModeSimultaneous, 45, false, 20, 20},
      {"120 left is cut", world::kPlayModeSimultaneous, 45, false, 120, 45},
      {"45 left stays", world::kPlayModeSimultaneous, 45, false, 45, 45},
      {"unlimited is cut", world::kPlayModeSimultaneous, 45, false, 10000, 45},
      {"a computer gets 15 even from 5", world::kPlayModeSimultaneous, 10, true, 5, 15},
      {"a computer gets 15 from 100", world::kPlayModeSimultaneous, 10, true, 100, 15},
      {"endturn 15 with a computer", world::kPlayModeSimultaneous, 15, true, 100, 15},
      {"endturn 14 with a computer", world::kPlayModeSimultaneous, 14, true, 100, 15},
      {"no computer playing", world::kPlayModeSimultaneous, 10, false, 5, 5},
      {"the end phase too", world::kPlayModeEndPhase, 45, false, 120, 45},
      {"one team after another", world::kPlayModeTurns, 45, false, 120, 120},
      {"real time", world::kPlayModeRealTime, 45, false, 120, 120},
      {"a clock at 0 does not count", world::kPlayModeSimultaneous, 10, true, 0, 0},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    testing_support::TestWorld world;
    world.SetSetting(core::SettingKey::endturn, row.endturn);
    world::GameFlow().PlayMode = row.mode;
    world::teams[0].kind = world::kTeamLocalHuman;
    world::teams[0].turnEnded = 1;
    world::teams[3].kind = world::kTeamComputer;
    // The computer team is there in every row, so the rows without a computer playing also show
    // that one whose turn has ended does not count.
    world::teams[3].turnEnded = row.computerPlaying ? 0 : 1;
    // The reset has to come before SetSeconds, or it would wipe the time just set.
    world::TheGameTimer() = {};
    world::TheGameTimer().SetSeconds(row.left);
    StartEndTurnTimer();
    EXPECT_EQ(world::TheGameTimer().seconds(), row.expected);
    // The timer and the teams are globals, so they are cleared before the next row or test sees
    // them.
    world::TheGameTimer() = {};
    world::teams = {};
  }
}

}  // namespace
}  // namespace game
