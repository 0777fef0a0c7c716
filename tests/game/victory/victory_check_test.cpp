// The check after each game turn: the 3000 ms between a decision and the report on the virtual
// clock, the demo that ends without a report, and hot seat, where the game ends once one player
// is left.
#include "game/victory/victory_check.h"

#include <gtest/gtest.h>

#include <vector>

#include "game/victory/victory_counting.h"
#include "game/victory/victory_state.h"
#include "os/ticks.h"
#include "sound/sound_manager.h"
#include "tests/game/victory/victory_fixture.h"
#include "world/game_flow_state.h"
#include "world/team_info.h"
#include "world/unit_type_ids.h"

namespace game {
namespace {

using game_test::VictoryWorld;
using testing_support::CallLog;
using testing_support::CallsNamed;

// Shared set-up for the tests below: a game in the playing-turn state, a virtual clock, a unit
// world with a log of calls, and a list of the sounds requested. A test places units, calls
// CheckVictory and reads the outcome from the game state, the log and the list.
class VictoryCheckTest : public ::testing::Test {
 protected:
  VictoryCheckTest() {
    world::GameFlow().GameState = world::kGameStatePlayingTurn;
    sound::GlobalSoundManager().SetRequestObserver(
        [this](const sound::SoundRequest& r) { sounds.push_back(r.soundId); });
  }
  ~VictoryCheckTest() override {
    // The observer captures this, so it is removed here, while sounds still exists; members are
    // destroyed only after this body has run.
    sound::GlobalSoundManager().SetRequestObserver(nullptr);
    sound::GlobalSoundManager().StopAll();
  }

  // A report is recognised by its trace in the world's log, where one panel redraw is enough.
  bool Reported() const { return !CallsNamed(world_.calls, "RedrawPanel").empty(); }

  // Declared first, so time stands at 10000 ms before the world is built and stays virtual until
  // the world is gone.
  os::ScopedVirtualClock clock_{10000};
  VictoryWorld world_;
  std::vector<int32_t> sounds;
};

// Team 0 is at the screen and owns only a tank while team 1 mines, so the first check already
// decides on a failure. The later checks only wait for the report.
TEST_F(VictoryCheckTest, TheReportComesMoreThanThreeSecondsAfterTheDecision) {
  world_.UseVictoryType(kVictoryKillMiningStations);
  world_.Add(world::kTank, 0);
  world_.Add(world::kMiningStation, 1);
  ResetVictoryStatistics();
  Victory().flag = 1;

  EXPECT_FALSE(CheckVictory(3, 1, false));
  EXPECT_EQ(Victory().status, kVictoryFailed);
  EXPECT_EQ(Victory().decisionTick, 10000u);
  // The wait must be exceeded, not just reached: 13000 - 10000 = 3000 still answers false, and
  // 13001 brings the report.
  clock_.clock().Advance(3000);
  EXPECT_FALSE(CheckVictory(4, 1, false));
  EXPECT_EQ(world::GameFlow().GameState, world::kGameStatePlayingTurn);
  EXPECT_FALSE(Reported());

  clock_.clock().Advance(1);
  EXPECT_TRUE(CheckVictory(5, 1, false));
  EXPECT_EQ(world::GameFlow().GameState, world::kGameStateMenus);
  EXPECT_EQ(CallsNamed(world_.calls, "RedrawPanel"), (CallLog{"RedrawPanel(0)"}));
  EXPECT_EQ(sounds, (std::vector<int32_t>{3135})) << "the defeat music alone";
  EXPECT_TRUE(CallsNamed(world_.calls, "PlayVoice").empty());
  // Had the second check stamped 13000, the third at 13001 would have been only 1 ms into a new
  // wait.
  EXPECT_EQ(Victory().decisionTick, 10000u) << "stamped once";
}

TEST_F(VictoryCheckTest, AWinPlaysTheVictoryVoiceAndMusic) {
  world_.UseVictoryType(kVictoryKillMiningStations);
  world_.Add(world::kMiningStation, 0);
  world_.Add(world::kTank, 1);
  ResetVictoryStatistics();
  Victory().flag = 1;
  EXPECT_FALSE(CheckVictory(1, 1, false));
  clock_.clock().Advance(3001);
  EXPECT_TRUE(CheckVictory(2, 1, false));
  EXPECT_EQ(CallsNamed(world_.calls, "PlayVoice"), (CallLog{"PlayVoice(2033, 2033, 0)"}));
  EXPECT_EQ(sounds, (std::vector<int32_t>{3134}))
      << "the music; the voice goes through the world's sound";
  const CallLog closed = {"CloseUnitPopup(0, 1)", "CloseBuildMenus()", "CloseUnitMenus()"};
  CallLog seen;
  for (const std::string& call : world_.calls) {
    // Searching back from position 0 is a test for the prefix. The filtered list keeps the log's
    // order, so the comparison also fixes the order of the three closings.
    if (call.rfind("Close", 0) == 0) {
      seen.push_back(call);
    }
  }
  EXPECT_EQ(seen, closed);
}

// Both teams still mine, so no rule decides the game and only the turns can end it: 7 - 3 = 4 is
// too few, 8 - 3 = 5 is enough.
TEST_F(VictoryCheckTest, ADemoEndsAfterFiveTurnsWithoutAReport) {
  world_.UseVictoryType(kVictoryKillMiningStations);
  world_.Add(world::kMiningStation, 0);
  world_.Add(world::kMiningStation, 1);
  ResetVictoryStatistics();
  EXPECT_FALSE(CheckVictory(7, 3, true)) << "four turns";
  EXPECT_EQ(world::GameFlow().GameState, world::kGameStatePlayingTurn);
  EXPECT_TRUE(CheckVictory(8, 3, true));
  EXPECT_EQ(world::GameFlow().GameState, world::kGameStateMenus);
  EXPECT_FALSE(Reported());
  EXPECT_TRUE(sounds.empty());
}

TEST_F(VictoryCheckTest, HotSeatEndsOnceOneLocalPlayerIsLeft) {
  world_.UseVictoryType(kVictoryKillMiningStations);
  world::GameFlow().HotSeat = 2;
  // The screen is with team 1, the team about to lose. The success of team 0 can therefore only be
  // found by evaluating another team, after which CurrentTeam must be 1 again.
  world::GameFlow().CurrentTeam = 1;
  world::teams[2].kind = world::kTeamComputer;  // not a player at the screen
  for (int team = 3; team < world::kPlayerTeams; ++team) {
    world::teams[team].kind = world::kTeamNone;
  }
  world_.Add(world::kMiningStation, 0);
  world::UNITINFO* second = world_.Add(world::kMiningStation, 1);
  world_.Add(world::kTank, 2);
  ResetVictoryStatistics();

  EXPECT_FALSE(CheckVictory(1, 1, false)) << "both still mine";
  EXPECT_EQ(Victory().status, kVictoryUndecided);
  EXPECT_FALSE(Reported());

  // Team 1 loses its only station through the event, with no killer given, which leaves team 0 as
  // the one local player in the game.
  OnUnitEventForVictory(1, *second, nullptr, world::kEventUnitLost);
  EXPECT_TRUE(CheckVictory(2, 1, false)) << "no 3000 ms wait in hot seat";
  EXPECT_EQ(Victory().status, kVictorySuccess) << "team 0 is reported as a success";
  EXPECT_EQ(world::GameFlow().CurrentTeam, 1) << "restored";
  EXPECT_EQ(world::GameFlow().GameState, world::kGameStateMenus);
  EXPECT_TRUE(Reported());
  EXPECT_EQ(CallsNamed(world_.calls, "PlayVoice"), (CallLog{"PlayVoice(2033, 2033, 0)"}));
}

// Both players have a tank but no station, so both are out at the first check. The game ends in
// that same call, with the clock standing still.
TEST_F(VictoryCheckTest, HotSeatWithNoPlayerLeftIsAFailure) {
  world_.UseVictoryType(kVictoryKillMiningStations);
  world::GameFlow().HotSeat = 2;
  for (int team = 2; team < world::kPlayerTeams; ++team) {
    world::teams[team].kind = world::kTeamNone;
  }
  world_.Add(world::kTank, 0);
  world_.Add(world::kTank, 1);
  ResetVictoryStatistics();
  EXPECT_TRUE(CheckVictory(1, 1, false));
  EXPECT_EQ(Victory().status, kVictoryFailed);
  EXPECT_EQ(sounds, (std::vector<int32_t>{3135}));
}

}  // namespace
}  // namespace game
