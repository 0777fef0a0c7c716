// The turn loop: a team's turn with its clock and hot-seat hand-over, the game turn one team after
// another (autosave, score histories, turn number) and resumed from a loaded game, a turn's start
// (the wind's share), and the autosave that fails quietly.
#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "game/save_file_header.h"
#include "game/saved_game.h"
#include "game/session/game_start.h"
#include "game/session/play_game_session.h"
#include "game/session/player_turn.h"
#include "game/session/team_turn.h"
#include "os/headless_backend.h"
#include "platform/debug_output.h"
#include "tests/game/session_fixture.h"
#include "world/game_timer.h"
#include "world/map_hash_table.h"
#include "world/team_unit_values.h"

namespace game {
namespace {

using game_test::SessionTest;
using Log = std::vector<std::string>;

constexpr int kTank = 38;
// A victory flag that no game turn sets: the check after a game turn sets the flag and its
// evaluation clears it.
constexpr int32_t kNotChecked = 7;

// A tank of the team in play on square (x, y), with its id from the team's counter.
world::UNITINFO* PlaceTank(int team, int x, int y) {
  world::TeamInfo& record = world::teams[team];
  // The counter goes up before it is used, so the id is a new one. Each team has a block of 8192
  // ids: team 1 with serial 100 gives 8192 + 100 = 8292.
  record.unitSerial = static_cast<int16_t>(record.unitSerial + 1);
  auto* unit =
      new world::UNITINFO(kTank, team, static_cast<uint16_t>(team * 8192 + record.unitSerial), 0);
  // Holds the unit while it is being entered in the lists and tables. The caller gets a plain
  // pointer, which does not keep the unit alive by itself.
  core::SmartPointer held(unit);
  // The centre of the square, with 64 map units to a square: x = 4 gives 4 * 64 + 32 = 288. The
  // position is set before the unit is entered in the lists and the map table.
  unit->x = static_cast<int16_t>(x * 64 + 32);
  unit->y = static_cast<int16_t>(y * 64 + 32);
  unit->MoveBy(0, 0);
  world::AddUnitToLists(unit, 0);
  world::mapHashTable.AddUnit(unit, false);
  world::unitIdHashTable.AddUnit(unit);
  return unit;
}

TEST_F(SessionTest, TheTurnClockFollowsTheSettingsAndWhoPlays) {
  StartSampleGame(world::kPlayModeTurns);
  struct Row {
    int timer;
    int endturn;
    int team;         // 0 is the human team, 1 the computer team
    int currentTeam;  // whose view the screen shows
    int16_t seconds;
  };
  // For the human team the timer setting counts: 0 means no limit, values below 15 are raised to
  // 15, and 200 stands. With the computer's view on the screen, 0 and 20000 both give 45. For the
  // computer team the timer is ignored, as 180 shows, and endturn counts instead: below 45 it
  // gives 45, 60 stands, and 10000 falls back to 45 and not to some upper limit.
  const Row rows[] = {
      {0, 45, 0, 0, world::GameTimer::kUnlimitedSeconds},
      {10, 45, 0, 0, 15},
      {14, 45, 0, 0, 15},
      {15, 45, 0, 0, 15},
      {-5, 45, 0, 0, 15},
      {200, 45, 0, 0, 200},
      {0, 45, 0, 1, 45},  // no limit while the computer plays the current team
      {20000, 45, 0, 1, 45},
      {200, 45, 0, 1, 200},
      {0, 30, 1, 0, 45},
      {0, 44, 1, 0, 45},
      {0, 60, 1, 0, 60},
      {0, 10000, 1, 0, 45},
      {180, 45, 1, 0, 45},
  };
  for (const Row& row : rows) {
    world.SetSetting(core::SettingKey::timer, row.timer);
    world.SetSetting(core::SettingKey::endturn, row.endturn);
    world::GameFlow().CurrentTeam = static_cast<uint8_t>(row.currentTeam);
    // The fixture's screen and computer player both end the turn at once, so the call returns
    // without waiting for the clock, which still holds the limit it was given.
    EXPECT_EQ(PlayerTurn(row.team, kStartNextTurn, false), world::kGameStateTurnEnded);
    EXPECT_EQ(world::TheGameTimer().seconds(), row.seconds)
        << "timer " << row.timer << ", endturn " << row.endturn << ", team " << row.team
        << ", current " << row.currentTeam;
  }
}

TEST_F(SessionTest, OneTeamAfterAnotherPlaysEachPlayingTeamAndOnlyTheFirstAutosaves) {
  world.SetTeam(3, world::kTeamOut, 3);
  world.SetTeam(4, world::kTeamComputer, 4);
  StartSampleGame(world::kPlayModeTurns);  // kinds 1, 2, 0, 4, 2, 0
  // Teams that do not play are prepared too, since the end of the game turn is checked for all of
  // them. Entry i of a history starts as i, which makes a shift by one place visible.
  for (int team = 0; team < world::kPlayerTeams; ++team) {
    world::TeamInfo& record = world::teams[team];
    record.turnEnded = 1;
    record.standing = static_cast<int16_t>(100 + team);
    for (size_t i = 0; i < record.standingHistory.size(); ++i) {
      record.standingHistory[i] = static_cast<int16_t>(i);
    }
  }
  MarkTrace();
  game::Victory().flag = kNotChecked;
  // PlayGameTurn changes this variable, so it has to be a variable and not the constant: a loaded
  // start comes back as kStartNextTurn.
  int startKind = kStartNextTurn;
  PlayGameTurn(startKind, 12);
  // Team 3 is out and teams 2 and 5 do not play, so team 4 follows directly on team 1.
  EXPECT_EQ(turns, (Log{"step 0", "computer 1", "computer 4"}));
  // The first count shows that one save was written in the whole game turn, the second that it was
  // the autosave. An autosave for each of the three teams would give 3.
  EXPECT_EQ(CountTraceLines("saved "), 1);
  EXPECT_EQ(CountTraceLines("saved save10.dta \"Auto-Saved turn 12\""), 1);
  SaveFileHeader header;
  ASSERT_TRUE(ReadSaveHeader(kAutosaveSlot, kSaveCustom, header, false));
  EXPECT_EQ(SaveTextView(header.description), "Auto-Saved turn 12");
  EXPECT_EQ(game::Victory().flag, 0) << "the victory check evaluated the game";
  EXPECT_EQ(world::GameFlow().TurnNumber, 13);
  EXPECT_EQ(world::GameFlow().GameState, world::kGameStatePlayingTurn);
  EXPECT_EQ(startKind, kStartNextTurn);
  for (int team = 0; team < world::kPlayerTeams; ++team) {
    const world::TeamInfo& record = world::teams[team];
    EXPECT_EQ(record.turnEnded, 0) << team;
    // The history moves down by one: entry 0 now holds the 1 that was in entry 1, entry 48 holds
    // the 49 that was in entry 49, and the team's standing, 104 for team 4, fills the freed last
    // place.
    EXPECT_EQ(record.standingHistory[0], 1) << "the oldest entry is dropped";
    EXPECT_EQ(record.standingHistory[48], 49);
    EXPECT_EQ(record.standingHistory[49], 100 + team) << "the newest is the score";
  }
}

TEST_F(SessionTest, ADemoOrAutosavesSwitchedOffWriteNoAutosave) {
  struct Row {
    int saveType;
    int autoSave;
    int saves;
  };
  // The first row is the one that saves. Each of the others changes one thing in it, so that thing
  // alone explains the missing autosave.
  for (const Row row :
       {Row{kSaveCustom, 1, 1}, Row{kSaveDemo, 1, 0}, Row{kSaveCustom, 0, 0}, Row{12, 1, 0}}) {
    StartSampleGame(world::kPlayModeTurns);
    world.SetSetting(core::SettingKey::game_file_type, row.saveType);
    world.SetSetting(core::SettingKey::auto_save, row.autoSave);
    // A new mark for each row keeps the lines of the rows before out of the count.
    MarkTrace();
    int startKind = kStartNextTurn;
    PlayGameTurn(startKind, 12);
    EXPECT_EQ(CountTraceLines("saved "), row.saves)
        << "save type " << row.saveType << ", auto_save " << row.autoSave;
    Quit();
  }
}

TEST_F(SessionTest, AFailedAutosaveShowsNothingAndTellsTheDebugOutput) {
  StartSampleGame(world::kPlayModeTurns);
  // A folder that does not exist makes the write fail.
  world.gameFlow.programFolder = folder.path().string() + "/no/such/folder/";
  // The hook below captures nothing, so the text has to be static for the lambda to reach it. It
  // is cleared because a static keeps its text when the test is repeated in one process.
  static std::string debugText;
  debugText.clear();
  platform::DebugOutputHook = [](const char* text) {
    debugText += text;
    return 0;
  };
  auto backend = std::make_unique<os::HeadlessBackend>();
  // The reference is taken before the pointer is moved away, and is used only until the backend is
  // replaced at the end of the test.
  os::HeadlessBackend& headless = *backend;
  os::SetBackend(std::move(backend));
  AutoSaveTurn();
  platform::DebugOutputHook = nullptr;
  EXPECT_EQ(debugText, "The autosave save10.dta could not be written.\n");
  EXPECT_TRUE(headless.messages().empty());
  // The tick is recorded although nothing was written.
  EXPECT_EQ(world::GameFlow().LastAutosaveTick, os::TickMs());
  os::SetBackend(nullptr);
}

TEST_F(SessionTest, AResumedGameTurnStartsAtTheActiveTeamAndGivesNoTeamItsUnitsTurnStartAgain) {
  // With teams 3 to 5 playing, a resumed game turn has several teams left, so the rule is tested
  // for the active team and for those that follow it.
  for (int team = 3; team < world::kPlayerTeams; ++team) {
    world.SetTeam(team, world::kTeamComputer, team);
  }
  StartSampleGame(world::kPlayModeTurns);
  std::vector<world::UNITINFO*> tanks;
  for (int team = 3; team < world::kPlayerTeams; ++team) {
    tanks.push_back(PlaceTank(team, 2 * team, 30));
    // Speed 0 is the marker: the start of a team's turn gives its units their speed back, as the
    // second game turn below shows. A tank still at 0 has had no such start.
    tanks.back()->speed = 0;
  }
  // The state of a game saved in the middle of a game turn: team 3 is to move, and teams 0 and 1
  // have had their turns.
  world::GameFlow().TurnTeam = 3;
  world::GameFlow().ResumeGameState = world::kGameStatePlayingTurn;
  int startKind = kStartLoaded;
  PlayGameTurn(startKind, 12);
  EXPECT_EQ(turns, (Log{"computer 3", "computer 4", "computer 5"}));
  for (const world::UNITINFO* tank : tanks) {
    EXPECT_EQ(tank->speed, 0) << "team " << int{tank->team} << " had its units' turn start again";
  }
  // The resumed start holds for one game turn. Were the kind left at kStartLoaded, the next call
  // would resume again instead of starting with team 0.
  EXPECT_EQ(startKind, kStartNextTurn);
  EXPECT_EQ(world::GameFlow().TurnNumber, 13);

  // The second game turn is the counterpart: it begins at team 0 and gives the same tanks their
  // speed, which proves that the marker works.
  turns.clear();
  PlayGameTurn(startKind, 12);
  EXPECT_EQ(turns, (Log{"step 0", "computer 1", "computer 3", "computer 4", "computer 5"}));
  for (const world::UNITINFO* tank : tanks) {
    EXPECT_GT(tank->speed, 0) << "team " << int{tank->team};
  }
}

TEST_F(SessionTest, WhenEveryTeamIsOutTheGameTurnEndsAtOnceWithOneVictoryCheck) {
  StartSampleGame(world::kPlayModeTurns);
  for (int team = 0; team < world::kPlayerTeams; ++team) {
    // Set directly in the running game, after the sample has filled in its own teams.
    world::teams[team].kind = world::kTeamOut;
  }
  game::Victory().flag = kNotChecked;
  int startKind = kStartNextTurn;
  PlayGameTurn(startKind, 12);
  EXPECT_TRUE(turns.empty());
  // The game turn is still closed although nobody played: the flag goes from 7 to 0 and the turn
  // number from 12 to 13.
  EXPECT_EQ(game::Victory().flag, 0) << "the victory check evaluated the game";
  EXPECT_EQ(world::GameFlow().TurnNumber, 13);
  EXPECT_EQ(world::GameFlow().GameState, world::kGameStatePlayingTurn);
}

TEST_F(SessionTest, SimultaneousPlayWaitsForTheComputerThenLetsUnitsFinishInTheEndPhase) {
  StartSampleGame(world::kPlayModeSimultaneous);
  // A unit still moving when the last team has ended its turn is what keeps the end phase open;
  // without it there would be no fourth step.
  world::UNITINFO* mover = PlaceTank(0, 4, 40);
  mover->orders = world::kOrderMoving;
  mover->state = world::kStateMoving;
  // The local team ends its turn at its first step, the computer team at the third; the moving
  // tank arrives at the fourth.
  computer.endsTurn = false;
  int steps = 0;
  std::vector<int> modes;
  screen.onDispatch = [&] {
    modes.push_back(world::GameFlow().PlayMode);
    if (++steps == 1) {
      EndTeamTurn(0);
    } else if (steps == 3) {
      EndTeamTurn(1);
    } else if (steps == 4) {
      mover->state = world::kStateStanding;
    }
  };
  int startKind = kStartNextTurn;
  PlayGameTurn(startKind, 12);
  // Here the computer begins before the first step, and the steps are logged for team 0
  // throughout, because the teams share one turn.
  EXPECT_EQ(turns, (Log{"computer 1", "step 0", "step 0", "step 0", "step 0"}));
  // The mode is noted at the start of each step. The third step ends the last open turn, so the
  // end phase first shows in the fourth.
  EXPECT_EQ(modes, (std::vector<int>{1, 1, 1, world::kPlayModeEndPhase}));
  // The wait covers steps 2 and 3, but the message is shown once.
  EXPECT_EQ(testing_support::CallsNamed(world.calls, "ShowMessage"),
            testing_support::CallLog{"ShowMessage(Waiting for computer to finish turn.)"});
  EXPECT_EQ(world::GameFlow().PlayMode, world::kPlayModeSimultaneous)
      << "the end phase gives the mode back";
  EXPECT_EQ(world::GameFlow().TurnNumber, 13);
}

TEST_F(SessionTest, RealTimePlayIsRealTimeAgainAfterTheEndPhase) {
  StartSampleGame(world::kPlayModeRealTime);
  world::UNITINFO* mover = PlaceTank(0, 4, 40);
  mover->orders = world::kOrderMoving;
  mover->state = world::kStateMoving;
  std::vector<int> modes;
  screen.onDispatch = [&] {
    modes.push_back(world::GameFlow().PlayMode);
    // The first step ends team 0's turn and the computer player has ended its own by default, so
    // the second step already belongs to the end phase and brings the tank to rest.
    if (modes.size() == 1) {
      EndTeamTurn(0);
    } else {
      mover->state = world::kStateStanding;
    }
  };
  world.SetSetting(core::SettingKey::pause_max_time, 120);
  int startKind = kStartNextTurn;
  PlayGameTurn(startKind, 12);
  EXPECT_EQ(modes, (std::vector<int>{world::kPlayModeRealTime, world::kPlayModeEndPhase}));
  EXPECT_EQ(world::GameFlow().PlayMode, world::kPlayModeRealTime);
  // 120 is the pause_max_time set above, loaded into the clock without starting it.
  EXPECT_EQ(world::TheGameTimer().seconds(), 120)
      << "in real-time play the clock holds the pause time";
  EXPECT_FALSE(world::TheGameTimer().running());
}

TEST_F(SessionTest, LeavingWhileUnitsStillActEndsTheGameTurnAtOnce) {
  StartSampleGame(world::kPlayModeTurns);
  world::UNITINFO* mover = PlaceTank(0, 4, 40);
  mover->orders = world::kOrderMoving;
  mover->state = world::kStateMoving;  // it never comes to rest: no unit loop moves it here
  int steps = 0;
  screen.onDispatch = [&] {
    // Step 1 ends the team's turn, step 2 passes while the tank still moves, and step 3 leaves the
    // game. Without that the wait would go on for ever.
    if (++steps == 1) {
      EndTeamTurn(0);
    } else if (steps == 3) {
      world::GameFlow().GameState = world::kGameStateQuit;
    }
  };
  game::Victory().flag = kNotChecked;
  int startKind = kStartNextTurn;
  PlayGameTurn(startKind, 12);
  EXPECT_EQ(turns, (Log{"step 0", "step 0", "step 0"})) << "the computer team's turn does not come";
  EXPECT_EQ(world::GameFlow().GameState, world::kGameStateQuit);
  // Leaving skips the whole close of the game turn: the number stays 12 and the victory flag keeps
  // its 7.
  EXPECT_EQ(world::GameFlow().TurnNumber, 12);
  EXPECT_EQ(game::Victory().flag, kNotChecked);
}

TEST_F(SessionTest, HotSeatPlaysInOrderAndAsksEachPlayerToTheScreenBeforeTheirTurn) {
  world.SetTeam(1, world::kTeamLocalHuman, 3);
  world.SetSetting(core::SettingKey::play_mode, world::kPlayModeSimultaneous);
  StartSampleGame(world::kPlayModeSimultaneous);
  // With two human teams at one screen, counting them changes simultaneous play to turns.
  CountHotSeatPlayers();
  EXPECT_EQ(world::GameFlow().HotSeat, 2);
  EXPECT_EQ(world::GameFlow().PlayMode, world::kPlayModeTurns);

  auto backend = std::make_unique<os::HeadlessBackend>();
  os::HeadlessBackend& headless = *backend;
  os::SetBackend(std::move(backend));
  world::UNITINFO* redUnit = PlaceTank(0, 3, 40);
  world::UNITINFO* greenUnit = PlaceTank(1, 5, 40);
  // Has an id of team 1 but is entered in no list or table, unlike the tanks from PlaceTank. The
  // pointer below holds it, as nothing else does.
  world::UNITINFO* notInGame = new world::UNITINFO(kTank, 1, 8192 + 100, 0);
  core::SmartPointer heldNotInGame(notInGame);
  notInGame->hits = 10;
  struct Row {
    world::UNITINFO* stored;
    uint8_t hits;
    int selected;
  };
  // The stored selection returns if the unit has hits left and is in the game. With 0 hits, or
  // with 10 hits but not in the game, the selection is -1, which means none.
  const Row rows[] = {{greenUnit, 5, greenUnit->id}, {greenUnit, 0, -1}, {notInGame, 10, -1}};
  for (const Row& row : rows) {
    world::GameFlow().CurrentTeam = 0;
    world::GameScreenState().SelectedUnit = redUnit;
    world::teams[0].overlays = {};
    world::teams[1].selectedUnit = row.stored;
    row.stored->hits = row.hits;
    // An uneven pattern, with team 0's own copy cleared above, so finding it there later proves
    // that it was carried over from the screen.
    world.screen.overlayToggles = {1, 0, 1, 0, 0, 1, 0, 1, 0, 0, 1};
    world.calls.clear();
    std::vector<size_t> boxesAtFirstStep;
    screen.onDispatch = [&] {
      // Noting the number of boxes inside the step fixes the order: a box shown after the turn
      // began would not be counted yet. One entry in the list also means that one step was played.
      boxesAtFirstStep.push_back(headless.messages().size());
      EndTeamTurn(1);
    };
    const size_t boxesBefore = headless.messages().size();
    EXPECT_EQ(PlayerTurn(1, kStartNextTurn, false), world::kGameStateTurnEnded);
    ASSERT_EQ(headless.messages().size(), boxesBefore + 1);
    EXPECT_EQ(headless.messages().back().text, "Green Team:\nBegin turn.");
    EXPECT_EQ(boxesAtFirstStep, std::vector<size_t>{boxesBefore + 1})
        << "the box comes before green's turn";
    EXPECT_EQ(world::teams[0].overlays, (std::array<uint8_t, 11>{1, 0, 1, 0, 0, 1, 0, 1, 0, 0, 1}));
    EXPECT_EQ(world.screen.overlayToggles, (std::array<uint8_t, 11>{}))
        << "nothing of red's view stays";
    EXPECT_EQ(world::teams[0].selectedUnit.Get(), redUnit);
    EXPECT_EQ(world::GameFlow().CurrentTeam, 1);
    EXPECT_EQ(testing_support::CallsNamed(world.calls, "SelectUnit").front(),
              testing_support::FormatCall("SelectUnit", row.selected));
    EXPECT_EQ(testing_support::CallsNamed(world.calls, "ApplyTeamScreenLayout"),
              testing_support::CallLog{"ApplyTeamScreenLayout(1)"});
  }
  os::SetBackend(nullptr);
}

TEST_F(SessionTest, TheWindStepsATurnsShareForEachTeamInPlay) {
  struct Row {
    std::array<uint8_t, 6> kinds;
    int step;
  };
  // The full step of 1280 is divided by the number of teams in play and rounded: 1280 / 2 = 640,
  // and 1280 / 3 = 426.67 gives 427.
  const Row rows[] = {
      {{1, 0, 0, 0, 0, 0}, 1280},
      {{1, 2, 0, 0, 0, 0}, 640},
      {{1, 2, 4, 2, 0, 0}, 427},   // an out team is not in play
      {{4, 4, 4, 4, 4, 4}, 1280},  // no team in play: one team's share, not a division by 0
  };
  StartSampleGame(world::kPlayModeTurns);
  for (const Row& row : rows) {
    for (int team = 0; team < world::kPlayerTeams; ++team) {
      world::teams[team].kind = row.kinds[team];
    }
    // Set again for each row, because each turn start takes its share off: with three teams 5000
    // becomes 4573.
    world::GameFlow().WindCountdown = 5000;
    StartTeamTurn(0);
    EXPECT_EQ(world::GameFlow().WindCountdown, 5000 - row.step);
    EXPECT_EQ(world::GameFlow().GameState, world::kGameStatePlayingTurn);
  }
}

}  // namespace
}  // namespace game
