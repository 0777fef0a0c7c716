// The game screen's stand-in: Enter ends the current team's turn, Escape leaves, and a frame comes
// once per 41 ms of the clock; and the end of a team's turn: its moves, budget, the peers, the
// others' clock and the turn's state.
#include "game/session/game_screen_loop.h"

#include <gtest/gtest.h>

#include "core/setting_keys.h"
#include "core/settings.h"
#include "game/session/end_team_turn.h"
#include "net/net_state.h"
#include "os/ticks.h"
#include "platform/input.h"
#include "platform/keyboard.h"
#include "tests/support/window_system_fixture.h"
#include "tests/world/unit_fixture.h"
#include "world/game_flow_state.h"
#include "world/game_timer.h"
#include "world/team_info.h"
#include "world/unit_orders.h"
#include "world/unit_type_ids.h"

namespace game {
namespace {

// Plays the game screen's loop with typed keys and a virtual clock, then ends teams' turns
// directly through EndTeamTurn. Both paths meet in the shared game flow state and the teams'
// turnEnded flags, which the fixture resets around its tests. The last test replaces the screen by
// one that counts frames, and reads the recorded calls to see what the end of a turn sets off.
class GameScreenLoopTest : public testing_support::WindowSystemTest {
 protected:
  // The base set-up and the library come first. The virtual clock is a member, so it is already in
  // place when they run.
  void SetUp() override {
    WindowSystemTest::SetUp();
    StartLibrary();
    world::GameFlow() = {};
    world::GameFlow().GameState = world::kGameStatePlayingTurn;
    world::GameFlow().CurrentTeam = 2;
    world::GameFlow().PlayMode = world::kPlayModeSimultaneous;
    world::teams = {};
  }
  // The globals are cleared before the base takes the window system down.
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
  // Escape is tried after the turn has ended, so leaving does not depend on a turn being played.
  platform::InputAddKey(platform::kKeyEscape);
  standIn.Dispatch();
  EXPECT_EQ(world::GameFlow().GameState, world::kGameStateQuit);
}

TEST_F(GameScreenLoopTest, AFrameComesOncePer41Milliseconds) {
  world::GameFlow().FrameStartTick = 1000;
  // The frame started at 1000, so 1040 is one millisecond too early and 1041 is due. That frame
  // moves the start to 1041, which is why asking again at the same moment gives false.
  clock.clock().Advance(40);
  EXPECT_FALSE(standIn.FrameUpdate(false));
  clock.clock().Advance(1);
  EXPECT_TRUE(standIn.FrameUpdate(false));
  EXPECT_EQ(world::GameFlow().FrameStartTick, 1041u)
      << "the unit loop starts the next frame's clock";
  EXPECT_FALSE(standIn.FrameUpdate(false));
}

TEST_F(GameScreenLoopTest, EveryPassCountsTheTurnClockOrElseThePauseIncome) {
  world::GameTimer& turnClock = world::TheGameTimer();
  world::PauseIncomeTimer& income = world::ThePauseIncomeTimer();
  // The setter returns the value it replaces. It is kept to be put back at the end, because the
  // settings outlive the test.
  const int32_t pauseMaxTime =
      core::GlobalSettings().SetSettingInt(core::SettingKey::pause_max_time, 60);
  turnClock.SetSeconds(30);
  turnClock.Start(true);
  // One second is enough to show whether the income counts: had it run along with the turn clock,
  // the two seconds below would have used it up.
  income.SetSeconds(1);
  income.Start(true);
  // Passes between frames: the clocks count all the same.
  auto pass = [&](uint32_t ms) {
    // Setting the frame's start to the present moment means no frame is due, so each pass returns
    // false and only the clocks can move.
    clock.clock().Advance(ms);
    world::GameFlow().FrameStartTick = clock.clock().NowMs();
    return standIn.FrameUpdate(false);
  };
  EXPECT_FALSE(pass(999));
  EXPECT_EQ(turnClock.seconds(), 30);
  // Parts of a second carry over: 999 ms take nothing off, and the 1001 ms after them make 2000 in
  // all, so 30 drops to 28.
  EXPECT_FALSE(pass(1001));
  EXPECT_EQ(turnClock.seconds(), 28);
  EXPECT_TRUE(income.running()) << "the pause income waits while the turn clock counts";
  turnClock.Start(false);
  pass(1000);
  EXPECT_EQ(turnClock.seconds(), 29) << "a second of pause time given back";
  // The fixture does not touch these two global clocks, so the test clears them itself.
  turnClock = {};
  income = {};
  core::GlobalSettings().SetSettingInt(core::SettingKey::pause_max_time, pauseMaxTime);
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
    // The first row leaves the state at turn ended, and the last two share team 4, so state and
    // flag are both set back for each row.
    world::GameFlow().GameState = world::kGameStatePlayingTurn;
    world::GameFlow().PlayMode = row.playMode;
    world::teams[row.team].turnEnded = 0;
    EndTeamTurn(row.team);
    EXPECT_EQ(world::teams[row.team].turnEnded, 1);
    EXPECT_EQ(world::GameFlow().GameState, row.state)
        << "team " << row.team << ", mode " << int{row.playMode};
  }
}

// A game screen that only counts its frames.
struct CountingScreen : GameScreenLoop {
  // Ignores the keyboard, so no key can change the game state while a turn ends.
  void Dispatch() override {}
  // Returns true without asking the clock, so code waiting for a frame gets it at the first call
  // and the count stays exact.
  bool FrameUpdate(bool /*redrawAll*/) override {
    ++frames;
    return true;
  }
  int frames = 0;
};

// Goes through the whole end of a turn twice, once as a local game and once as a network game. The
// rounds are set up alike, so the packet to the peers is the one expected difference.
TEST(EndTeamTurnTest, TheTeamsMovesGoOnItsBudgetIsGivenThePeersAreToldAndTheClockIsCut) {
  using testing_support::CallLog;
  using testing_support::CallsNamed;
  for (const bool network : {false, true}) {
    SCOPED_TRACE(network ? "network game" : "local game");
    world_test::UnitWorld world;
    world.UseLandMap(16, 16);
    world.SetSetting(core::SettingKey::endturn, 45);
    CountingScreen screen;
    world::InstallServices<GameScreenLoop>(&screen);
    net::NetworkGameActive = network ? 1 : 0;
    world::GameFlow().PlayMode = world::kPlayModeSimultaneous;
    world::GameFlow().CurrentTeam = 1;
    world::GameFlow().GameState = world::kGameStatePlayingTurn;
    world::UNITINFO* mover = world_test::UnitWorld::Place(world::kTank, 1, 2, 2, 1);
    mover->speed = 10;
    mover->SetOrder(world::kOrderMoving, world::kStateStanding);
    // Same type, speed and order as the first tank, so its team is what keeps it standing.
    world::UNITINFO* other = world_test::UnitWorld::Place(world::kTank, 2, 4, 4, 2);
    other->speed = 10;
    other->SetOrder(world::kOrderMoving, world::kStateStanding);
    world::TheGameTimer().SetSeconds(120);

    EndTeamTurn(1);
    EXPECT_EQ(mover->state, world::kStateMoveBegins) << "the team's waiting moves go on";
    EXPECT_EQ(other->state, world::kStateStanding) << "another team's do not";
    EXPECT_EQ(world::teams[1].turnEnded, 1);
    EXPECT_EQ(screen.frames, 1);
    EXPECT_EQ(CallsNamed(world.calls, "AllocateTurnBuildBudget"),
              CallLog{"AllocateTurnBuildBudget(1)"});
    EXPECT_EQ(CallsNamed(world.calls, "SendBytePacket"),
              network ? CallLog{"SendBytePacket(6, 1, 0)"} : CallLog{});
    EXPECT_EQ(world::TheGameTimer().seconds(), 45) << "the others' clock is cut to endturn";
    EXPECT_EQ(world::GameFlow().GameState, world::kGameStateTurnEnded);
    EXPECT_EQ(CallsNamed(world.calls, "SetEndTurnButton"), CallLog{"SetEndTurnButton(1)"});

    // Drops the calls of the first end, whose button call would otherwise be found again below.
    world.calls.clear();
    // The current team is still 1, so this is the end of another team's turn.
    EndTeamTurn(2);
    EXPECT_EQ(world::teams[2].turnEnded, 1);
    EXPECT_TRUE(CallsNamed(world.calls, "SetEndTurnButton").empty())
        << "another team's end leaves the End Turn button as it is in simultaneous play";

    net::NetworkGameActive = 0;
    world::TheGameTimer() = {};
    // The service points at a local variable and has to be withdrawn before the round ends and the
    // screen is gone.
    world::InstallServices<GameScreenLoop>(nullptr);
  }
}

}  // namespace
}  // namespace game
