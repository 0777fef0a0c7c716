// Pausing by team: the pause flags, the turn clock in each play mode and the message the players
// get.
#include "screen/team_pause.h"

#include <gtest/gtest.h>

#include <string>

#include "net/net_state.h"
#include "tests/support/test_world.h"
#include "world/game_flow_state.h"
#include "world/game_timer.h"
#include "world/team_info.h"

namespace screen {
namespace {

using testing_support::CallLog;
using testing_support::CallsNamed;

// The pause flag and the game timer are globals that outlive a test, so they are reset both before
// and after each one. Every test starts unpaused with 60 seconds on a running clock and two human
// teams beside a computer team.
class TeamPauseTest : public ::testing::Test {
 protected:
  TeamPauseTest() {
    world.SetTeam(0, world::kTeamLocalHuman, 1);
    world.SetTeam(1, world::kTeamRemoteHuman, 2);
    world.SetTeam(2, world::kTeamComputer, 3);
    world.StartGame();
    GamePaused() = false;
    clock() = {};
    clock().SetSeconds(60);
    clock().Start(true);
  }
  ~TeamPauseTest() override {
    GamePaused() = false;
    clock() = {};
  }
  static world::GameTimer& clock() { return world::TheGameTimer(); }
  // Filters the log of recorded calls, so other calls made while pausing do not disturb the
  // comparison.
  CallLog Messages() const { return CallsNamed(world.calls, "ShowMessage"); }

  testing_support::TestWorld world;
};

TEST_F(TeamPauseTest, OutsideRealTimeTheFirstPauseStopsTheClockAndSaysSo) {
  PauseTeam(0);
  EXPECT_EQ(world::teams[0].paused, 1);
  EXPECT_TRUE(GamePaused());
  EXPECT_FALSE(clock().running());
  EXPECT_EQ(Messages(), CallLog{"ShowMessage(Game Paused.)"});
  EXPECT_EQ(CallsNamed(world.calls, "InvalidateMapView").size(), 1u);

  // Neither of the next two calls may add a message; the count below stays at the one from the
  // first pause.
  PauseTeam(0);  // paused already
  PauseTeam(1);  // the game is paused already: only the team's flag
  EXPECT_EQ(world::teams[1].paused, 1);
  EXPECT_EQ(Messages().size(), 1u);
  // Nothing is checked afterwards: the call just has to return without touching a team that was
  // not set up.
  PauseTeam(7);  // no such team
}

TEST_F(TeamPauseTest, InARealTimeNetworkGameThePauseTimeRunsAndThePlayersAreTold) {
  world::GameFlow().PlayMode = world::kPlayModeRealTime;
  net::NetworkGameActive = 1;
  // The clock is stopped first, so finding it running after a pause proves that PauseTeam started
  // it.
  clock().Start(false);
  struct Case {
    int team;
    std::string message;
    bool clockRuns;
  };
  const Case cases[] = {
      {0,
       "ShowMessage(Game paused.  Unless all players pause, pause will end when you run out of "
       "pause time.)",
       true},
      {1,
       "ShowMessage(Green Team has paused the game.  Unless all players pause, pause will end when "
       "he runs out of "
       "pause time.)",
       false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.team);
    world.calls.clear();
    // Both flags must be cleared for each case; with team 0 still paused from the first, team 1
    // would complete the set of human teams and get the other message.
    world::teams[0].paused = world::teams[1].paused = 0;
    GamePaused() = false;
    clock().Start(false);
    PauseTeam(c.team);
    EXPECT_EQ(Messages(), CallLog{c.message});
    EXPECT_EQ(clock().running(), c.clockRuns) << "the current team's pause time runs";
  }
  // The second human team pausing too: every human team has paused, and the clock stops.
  world.calls.clear();
  // Team 1 is still paused from the last case. The computer team's flag is not set by this test,
  // so it does not count towards "all teams".
  PauseTeam(0);
  EXPECT_EQ(Messages(), CallLog{"ShowMessage(All teams have paused the game.)"});
  EXPECT_FALSE(clock().running());
}

TEST_F(TeamPauseTest, InRealTimeWithoutPauseTimeLeftNoTeamCanPause) {
  world::GameFlow().PlayMode = world::kPlayModeRealTime;
  // In real time the clock holds the pause time left, so zero seconds refuses the pause before any
  // flag is set or message shown.
  clock().SetSeconds(0);
  PauseTeam(0);
  EXPECT_EQ(world::teams[0].paused, 0);
  EXPECT_FALSE(GamePaused());
  EXPECT_TRUE(Messages().empty());
}

TEST_F(TeamPauseTest, InRealTimeWithoutANetworkOrWithUnlimitedPauseTheMessageIsPlain) {
  world::GameFlow().PlayMode = world::kPlayModeRealTime;
  // The 60 seconds from the constructor are still there, so the pause is accepted; without a
  // network game the wording is the same as outside real time.
  PauseTeam(0);
  EXPECT_EQ(Messages(), CallLog{"ShowMessage(Game Paused.)"});
}

}  // namespace
}  // namespace screen
