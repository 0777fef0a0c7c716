// The game screen's stand-in: Enter ends the current team's turn, Escape leaves, and a frame comes
// once per 41 ms of the clock; and the end of a team's turn as the stand-ins declare it.
#include "game/session/game_screen_loop.h"

#include <gtest/gtest.h>

#include "game/session/end_team_turn.h"
#include "os/ticks.h"
#include "platform/input.h"
#include "platform/keyboard.h"
#include "tests/support/window_system_fixture.h"
#include "world/game_flow_state.h"
#include "world/team_info.h"

namespace game {
namespace {

class GameScreenLoopTest : public testing_support::WindowSystemTest {
 protected:
  void SetUp() override {
    WindowSystemTest::SetUp();
    StartLibrary();
    world::GameFlow() = {};
    world::GameFlow().GameState = world::kGameStatePlayingTurn;
    world::GameFlow().CurrentTeam = 2;
    world::GameFlow().PlayMode = world::kPlayModeSimultaneous;
    world::teams = {};
  }
  void TearDown() override {
    world::GameFlow() = {};
    world::teams = {};
    WindowSystemTest::TearDown();
  }
  GameScreenLoop standIn;
  os::ScopedVirtualClock clock{1000};
};

TEST_F(GameScreenLoopTest, EnterEndsTheCurrentTeamsTurnAndEscapeLeaves) {
  platform::InputAddKey('x');
  standIn.Dispatch();
  EXPECT_EQ(world::GameFlow().GameState, world::kGameStatePlayingTurn) << "other keys do nothing";
  platform::InputAddKey(platform::kKeyEnter);
  standIn.Dispatch();
  EXPECT_EQ(world::GameFlow().GameState, world::kGameStateTurnEnded);
  EXPECT_EQ(world::teams[2].turnEnded, 1);
  platform::InputAddKey(platform::kKeyEscape);
  standIn.Dispatch();
  EXPECT_EQ(world::GameFlow().GameState, world::kGameStateQuit);
}

TEST_F(GameScreenLoopTest, AFrameComesOncePer41Milliseconds) {
  world::GameFlow().FrameStartTick = 1000;
  clock.clock().Advance(40);
  EXPECT_FALSE(standIn.FrameUpdate(false));
  clock.clock().Advance(1);
  EXPECT_TRUE(standIn.FrameUpdate(false));
  EXPECT_EQ(world::GameFlow().FrameStartTick, 1041u)
      << "the unit loop starts the next frame's clock";
  EXPECT_FALSE(standIn.FrameUpdate(false));
}

TEST_F(GameScreenLoopTest, ATeamsEndEndsTheTurnForTheCurrentTeamOrInTurnPlay) {
  struct Row {
    uint8_t playMode;
    int team;
    int32_t state;
  };
  const Row rows[] = {
      {world::kPlayModeSimultaneous, 2, world::kGameStateTurnEnded},
      {world::kPlayModeSimultaneous, 4, world::kGameStatePlayingTurn},
      {world::kPlayModeTurns, 4, world::kGameStateTurnEnded},
  };
  for (const Row& row : rows) {
    world::GameFlow().GameState = world::kGameStatePlayingTurn;
    world::GameFlow().PlayMode = row.playMode;
    world::teams[row.team].turnEnded = 0;
    EndTeamTurn(row.team);
    EXPECT_EQ(world::teams[row.team].turnEnded, 1);
    EXPECT_EQ(world::GameFlow().GameState, row.state)
        << "team " << row.team << ", mode " << int{row.playMode};
  }
}

}  // namespace
}  // namespace game
