// PlayGameSession and the game turn in both its forms.
#include "game/session/play_game_session.h"

#include <algorithm>
#include <string>

#include "core/setting_keys.h"
#include "core/settings.h"
#include "game/computer_player_services.h"
#include "game/fatal_exit.h"
#include "game/save_slots.h"
#include "game/session/game_end.h"
#include "game/session/game_screen_loop.h"
#include "game/session/game_start.h"
#include "game/session/player_turn.h"
#include "game/session/team_turn.h"
#include "game/victory/victory_check.h"
#include "game/victory/victory_state.h"
#include "net/net_state.h"
#include "screen/team_pause.h"
#include "sound/sound_manager.h"
#include "world/game_flow_state.h"
#include "world/scan_coverage.h"
#include "world/screen_services.h"
#include "world/screen_state.h"
#include "world/team_info.h"
#include "world/team_unit_values.h"
#include "world/unit_groups.h"
#include "world/unit_lists.h"
#include "world/world_map.h"

namespace game {
namespace {

constexpr int kMenuMusic = 3117;

world::GameFlowState& Flow() { return world::GameFlow(); }
world::ScreenServices& Screen() { return world::Services<world::ScreenServices>(); }

bool TurnEnded() { return Flow().GameState == world::kGameStateTurnEnded; }

// The lists of units that take part in a team's turn start.
void RefreshAndRecover(int team) {
  world::TeamUnitValues::UpdateTotals(team);
  for (const core::SmartList* list :
       {&world::MobileUnits, &world::StationaryUnits, &world::AirborneUnits}) {
    RefreshTeamUnits(team, *list);
  }
  for (const core::SmartList* list :
       {&world::MobileUnits, &world::StationaryUnits, &world::AirborneUnits}) {
    RecoverTeamUnits(team, *list);
  }
}

// A game loaded during the turn (GameState 10): the next game turn resumes it at its active
// team. True when so.
bool ResumeLoadedGame(int& startKind) {
  if (Flow().GameState != world::kGameStateLoading) {
    return false;
  }
  startKind = kStartLoaded;
  Flow().GameState = world::kGameStatePlayingTurn;
  return true;
}

// After a team ended its turn: a full redraw the screen asked for, and the unit pop-up, the build
// menus and the message area closed.
void CleanUpAfterTurn() {
  world::ScreenState& screenState = world::GameScreenState();
  if (screenState.FullRedrawPending != 0) {
    Screen().InvalidateMapView();
  }
  screenState.FullRedrawPending = 0;
  Screen().CloseUnitPopup(false, true);
  Screen().CloseBuildMenus();
  Screen().ClearMessageArea();
}

// Game-screen steps while `more` holds and units still act; a paused game goes on meanwhile.
template <typename Condition>
void LetUnitsFinish(Condition more) {
  while (more() && world::AreUnitsBusy()) {
    if (screen::GamePaused()) {
      Screen().UnpauseTeam(Flow().CurrentTeam);
    }
    GameScreenStep();
  }
}

// A playing team of 0 to 5 that has not ended its turn, looked for from team 5 down.
bool SomeTeamStillPlays() {
  for (int team = world::kPlayerTeams - 1; team >= 0; --team) {
    if (TeamPlays(team) && world::teams[team].turnEnded == 0) {
      return true;
    }
  }
  return false;
}

// Simultaneous and real-time play: the other teams start their turn, the local team plays its
// turn, the loop waits for the others, and the end phase lets every unit finish its move.
void PlayTurnsAtOnce(int& startKind) {
  world::GameFlowState& flow = Flow();
  const bool resuming = startKind == kStartLoaded;
  if (!resuming) {
    for (int team = 0; team < world::kPlayerTeams; ++team) {
      const uint8_t kind = world::teams[team].kind;
      if (team != flow.CurrentTeam &&
          (kind == world::kTeamComputer || kind == world::kTeamRemoteHuman)) {
        flow.TurnTeam = static_cast<uint8_t>(team);
        StartTeamTurn(team);
      }
    }
  }
  for (int team = 0; team < world::kPlayerTeams; ++team) {
    if (team != flow.CurrentTeam && world::teams[team].kind == world::kTeamComputer) {
      world::Services<ComputerPlayerServices>().BeginComputerTurn(team);
    }
  }
  PlayerTurn(flow.CurrentTeam, startKind, true);
  Screen().EnableGameScreenControls(nullptr);
  // The end phase borrows the play mode; the game's own comes back after it.
  const uint8_t playMode = flow.PlayMode;
  if (TurnEnded()) {
    if (SomeTeamStillPlays()) {
      Screen().ShowMessage(net::NetworkGameActive != 0 ? "Waiting for remote End Turn."
                                                       : "Waiting for computer to finish turn.");
      while (TurnEnded() && SomeTeamStillPlays()) {
        GameScreenStep();
      }
    }
    if (TurnEnded()) {
      flow.PlayMode = world::kPlayModeEndPhase;
      CleanUpAfterTurn();
      LetUnitsFinish(TurnEnded);
    }
  }
  flow.PlayMode = playMode;
  Screen().StoreTeamScreenState(flow.CurrentTeam);
  if (!ResumeLoadedGame(startKind) && TurnEnded()) {
    for (int team = 0; team < world::kPlayerTeams; ++team) {
      if (world::teams[team].kind != world::kTeamNone) {
        RefreshAndRecover(team);
      }
    }
    startKind = kStartNextTurn;
  }
}

// One team after another (also hot seat): each playing team's turn in order, from the loaded
// game's active team when the game turn resumes a loaded game.
void PlayTurnsInOrder(int& startKind) {
  world::GameFlowState& flow = Flow();
  // A game turn that resumes a loaded game starts at the loaded game's active team, and gives no
  // team's units their turn start again.
  const bool resuming = startKind == kStartLoaded;
  const int first = resuming ? flow.TurnTeam : 0;
  bool autosave = true;
  bool anyPlayed = false;
  for (int team = first; team < world::kPlayerTeams; ++team) {
    if (!TeamPlays(team)) {
      continue;
    }
    anyPlayed = true;
    if (!resuming) {
      RefreshAndRecover(team);
    }
    if (flow.DemoPlayback != 0) {
      // The viewer of a demo follows every team.
      world::ShadeMinimapForTeam(team, world::revealAll, false);
      flow.CurrentTeam = static_cast<uint8_t>(team);
    }
    world::teams[team].turnEnded = 0;
    PlayerTurn(team, startKind, autosave);
    if (ResumeLoadedGame(startKind) || !TurnEnded()) {
      return;
    }
    CleanUpAfterTurn();
    // The wait for units to come to rest ends too when the game screen leaves the turn (a quit,
    // a load): a unit that never rests must not keep the player from leaving.
    LetUnitsFinish(TurnEnded);
    Screen().StoreTeamScreenState(flow.CurrentTeam);
    if (ResumeLoadedGame(startKind) || !TurnEnded()) {
      return;
    }
    startKind = kStartNextTurn;
    autosave = false;
  }
  if (!anyPlayed) {
    // No team in play: the game turn ends at once, and the victory check follows.
    flow.GameState = world::kGameStateTurnEnded;
  }
}

// The end of a game turn that every team ended.
void EndGameTurn(int firstTurn) {
  world::GameFlowState& flow = Flow();
  RefreshTeamUnits(world::kNeutralTeam, world::MobileUnits);
  world::ResumeTeamMoves(world::MobileUnits, world::kNeutralTeam);
  flow.GameState = world::kGameStatePlayingTurn;
  Victory().flag = 1;
  if (CheckVictory(flow.TurnNumber, firstTurn, flow.DemoPlayback != 0)) {
    return;  // the game is over: the check has sent it back to the menus
  }
  for (world::TeamInfo& team : world::teams) {
    team.turnEnded = 0;
  }
  for (int team = 0; team < world::kPlayerTeams; ++team) {
    auto& history = world::teams[team].standingHistory;
    std::rotate(history.begin(), history.begin() + 1, history.end());
    history.back() = world::teams[team].standing;
  }
  ++flow.TurnNumber;
}

}  // namespace

void PlayGameTurn(int& startKind, int firstTurn) {
  world::GameFlowState& flow = Flow();
  Screen().ShowTurnNumber(flow.TurnNumber);
  if (flow.PlayMode == world::kPlayModeSimultaneous || flow.PlayMode == world::kPlayModeRealTime) {
    PlayTurnsAtOnce(startKind);
  } else {
    PlayTurnsInOrder(startKind);
  }
  if (TurnEnded()) {
    EndGameTurn(firstTurn);
  }
}

void PlayGameSession(int startKind) {
  world::GameFlowState& flow = Flow();
  flow.DemoPlayback =
      startKind == kStartLoaded &&
              core::GlobalSettings().GetSettingInt(core::SettingKey::game_file_type) == kSaveDemo
          ? 1
          : 0;
  StartGame(startKind);
  const int firstTurn = flow.TurnNumber;
  // A network game would tell its session and the online server here; none is played yet.
  while (flow.GameState == world::kGameStatePlayingTurn) {
    PlayGameTurn(startKind, firstTurn);
  }
  EndGameSession();
  if (flow.GameState == world::kGameStateQuit) {
    FatalExit(1);
  }
  sound::GlobalSoundManager().PlayMusic(kMenuMusic, true);
}

}  // namespace game
