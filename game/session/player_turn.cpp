// PlayerTurn, the hot-seat hand-over and the autosave.
#include "game/session/player_turn.h"

#include <algorithm>
#include <array>
#include <string>

#include "core/setting_keys.h"
#include "core/settings.h"
#include "core/timer.h"
#include "game/computer_player_services.h"
#include "game/save_slots.h"
#include "game/saved_game.h"
#include "game/session/game_screen_loop.h"
#include "game/session/team_turn.h"
#include "os/trace.h"
#include "platform/debug_output.h"
#include "screen/messages/show_message.h"
#include "screen/turn_clock.h"
#include "world/elevation.h"
#include "world/game_flow_state.h"
#include "world/game_timer.h"
#include "world/scan_coverage.h"
#include "world/screen_services.h"
#include "world/screen_state.h"
#include "world/sound_services.h"
#include "world/team_info.h"
#include "world/team_names.h"
#include "world/team_unit_finders.h"
#include "world/unit.h"
#include "world/unit_flags.h"
#include "world/unit_id_hash_table.h"
#include "world/unit_orders.h"
#include "world/world_map.h"

namespace game {
namespace {

using core::SettingKey;

constexpr int16_t kShortestTurnSeconds = 15;
// A turn that would have no limit lasts this long while the computer plays the current team, and
// a computer team's turn at least this long.
constexpr int16_t kComputerTurnFloorSeconds = 45;
constexpr int kBeginTurnVoice = 2026;
constexpr int kHandOverZoom = 4;
// Panels that show the previous player's unit and square.
constexpr int kUnitPanels[] = {7, 8};
constexpr int kSquarePanels[] = {80, 81, 82};

int Setting(SettingKey key) { return core::GlobalSettings().GetSettingInt(key); }

world::UNITINFO* SelectedUnit() {
  return static_cast<world::UNITINFO*>(world::GameScreenState().SelectedUnit.Get());
}

// The setting timer: 0 is no limit, and a turn lasts at least 15 seconds.
int TurnSeconds() {
  const int timer = Setting(SettingKey::timer);
  if (timer == 0) {
    return world::GameTimer::kUnlimitedSeconds;
  }
  return std::max<int>(timer, kShortestTurnSeconds);
}

// A computer team's turn: the setting endturn, 45 when it is below that or has no limit.
int ComputerTurnSeconds() {
  const int endturn = Setting(SettingKey::endturn);
  return endturn >= world::GameTimer::kUnlimitedSeconds || endturn < kComputerTurnFloorSeconds
             ? kComputerTurnFloorSeconds
             : endturn;
}

// A stored selection comes back only for a unit still in the game: with hits, and in the id hash.
world::UNITINFO* StillInGame(const core::SmartPointer& stored) {
  auto* unit = static_cast<world::UNITINFO*>(stored.Get());
  if (unit == nullptr || unit->hits == 0 || unit->id == world::kNoUnitId ||
      world::unitIdHashTable.FindUnit(static_cast<int16_t>(unit->id)) != unit) {
    return nullptr;
  }
  return unit;
}

// Before a local player's turn on a shared screen: nothing of the previous player's view stays,
// the new player is asked to the screen, and the screen takes the new team's state.
void HandOverHotSeat(int team) {
  world::GameFlowState& flow = world::GameFlow();
  world::ScreenServices& screen = world::Services<world::ScreenServices>();
  world::TeamInfo& previous = world::teams[flow.CurrentTeam];
  world::TheGameTimer().Start(false);
  const std::array<uint8_t, world::kOverlayCount> toggles = screen.OverlayToggles();
  for (int overlay = 0; overlay < world::kOverlayCount; ++overlay) {
    screen.SetOverlayToggle(overlay, false);
  }
  screen.CloseSpyCamView();
  for (int panel : kUnitPanels) {
    screen.RedrawPanel(panel);
  }
  if (world::UNITINFO* selected = SelectedUnit()) {
    world::Services<world::SoundServices>().PlayUnitSound(*selected, 0, 0);
  }
  const int centreX = world::worldMap.mapWidth * 32;
  const int centreY = world::worldMap.mapHeight * 32;
  screen.SetMapView(kHandOverZoom, 0, centreX, centreY, world::GetElevation(centreX, centreY));
  GameFrameUpdate(true);
  world::ShadeMinimapForTeam(team, false, true);
  screen.DrawMinimap();
  screen.ShowSquareCoordinates(0, 0);
  for (int panel : kSquarePanels) {
    screen.RedrawPanel(panel);
  }
  screen::ShowMessage((std::string(world::StandardTeamName(team)) + ":\nBegin turn.").c_str(), true,
                      true, false);
  previous.overlays = toggles;
  previous.selectedUnit = world::GameScreenState().SelectedUnit;
  flow.CurrentTeam = static_cast<uint8_t>(team);
  screen.SelectUnit(StillInGame(world::teams[team].selectedUnit));
  screen.ApplyTeamScreenLayout(team);
}

// A local player's turn begins: the hand-over on a shared screen, the turn's start, and in the
// first turn a unit to look at.
void BeginHumanTurn(int team, bool resuming) {
  world::GameFlowState& flow = world::GameFlow();
  world::ScreenServices& screen = world::Services<world::ScreenServices>();
  screen.SetEndTurnButton(false);
  if (team != flow.CurrentTeam) {
    if (flow.HotSeat != 0) {
      HandOverHotSeat(team);
    }
    flow.CurrentTeam = static_cast<uint8_t>(team);
    world::ShadeMinimapForTeam(team, world::revealAll, false);
  }
  if (resuming) {
    return;
  }
  StartTeamTurn(team);
  if (world::UNITINFO* selected = SelectedUnit()) {
    screen.DrawUnitStatusPanel(*selected);
  } else if (flow.TurnNumber == 1) {
    screen.InvalidateMapView();
    world::UNITINFO* unit = world::FindNextTeamUnit(flow.CurrentTeam, nullptr, true);
    if (unit == nullptr) {
      unit = screen.FindUnitToSelect(flow.CurrentTeam);
    }
    if (unit != nullptr && !screen.IsUnitInView(*unit)) {
      screen.CentreViewOnUnit(*unit);
    }
    screen.SelectUnit(unit);
  }
}

// A training game resumed with a unit selected: what the unit is doing, as its messages say.
void ShowResumedUnit(world::UNITINFO& unit) {
  world::ScreenServices& screen = world::Services<world::ScreenServices>();
  if ((unit.status & world::kStatusDisabled) != 0 && unit.team != world::kNeutralTeam) {
    screen.ShowRepairTurnsMessage(unit);
  }
  screen.ShowUnitTypeDescription(unit.unit_type);
  if (unit.orders == world::kOrderBuilding || unit.orders == world::kOrderClearing ||
      unit.orders == world::kOrderMaterialsNeeded) {
    screen.ShowBuildStatusMessage(unit);
  }
}

}  // namespace

void AutoSaveTurn() {
  const int type = GetSaveGameType();
  if (!IsSaveType(type) || type == kSaveDemo || Setting(SettingKey::auto_save) == 0) {
    return;
  }
  const std::string name = SaveFileName(kAutosaveSlot, type);
  const std::string description = "Auto-Saved turn " + std::to_string(world::GameFlow().TurnNumber);
  if (!SaveGame(name.c_str(), description.c_str(), false)) {
    platform::DebugPrintf("The autosave %s could not be written.\n", name.c_str());
  }
  world::GameFlow().LastAutosaveTick = core::TimerNow();
}

int32_t PlayerTurn(int team, int startKind, bool autosave) {
  world::GameFlowState& flow = world::GameFlow();
  world::ScreenServices& screen = world::Services<world::ScreenServices>();
  os::Trace("turn " + std::to_string(flow.TurnNumber) + " team " + std::to_string(team));
  flow.TurnTeam = static_cast<uint8_t>(team);
  screen.EnableGameScreenControls(nullptr);
  int seconds = TurnSeconds();
  const bool resuming = startKind == kStartLoaded;
  if (resuming) {
    const int32_t stored = flow.ResumeGameState;
    flow.GameState = stored == world::kGameStatePlayingTurn || stored == world::kGameStateTurnEnded
                         ? stored
                         : world::kGameStatePlayingTurn;
    screen.RestoreTeamScreenState(flow.CurrentTeam);
  } else {
    flow.GameState = world::kGameStateStarting;
  }
  if (seconds >= world::GameTimer::kUnlimitedSeconds &&
      world::teams[flow.CurrentTeam].kind == world::kTeamComputer) {
    seconds = kComputerTurnFloorSeconds;
  }
  switch (world::teams[team].kind) {
    case world::kTeamLocalHuman:
      BeginHumanTurn(team, resuming);
      break;
    case world::kTeamComputer:
      if (!resuming) {
        StartTeamTurn(team);
        seconds = ComputerTurnSeconds();
      }
      world::Services<ComputerPlayerServices>().BeginComputerTurn(team);
      screen.SetEndTurnButton(true);
      break;
    case world::kTeamRemoteHuman:
      if (!resuming) {
        StartTeamTurn(team);
      }
      break;
    default:
      flow.GameState = world::kGameStateTurnEnded;
      return flow.GameState;
  }
  world::GameTimer& clock = world::TheGameTimer();
  if (flow.PlayMode == world::kPlayModeRealTime) {
    clock.SetSeconds(Setting(SettingKey::pause_max_time));
    clock.Start(false);
    world::ThePauseIncomeTimer().Reload();
  } else {
    clock.SetSeconds(seconds);
    clock.Start(true);
  }
  screen::DrawGameTimer(clock, false);
  if (resuming && Setting(SettingKey::game_file_type) == kSaveTraining) {
    if (world::UNITINFO* selected = SelectedUnit()) {
      ShowResumedUnit(*selected);
    }
  }
  if (autosave) {
    AutoSaveTurn();
  }
  if (flow.TurnTeam == flow.CurrentTeam) {
    world::Services<world::SoundServices>().PlayVoice(kBeginTurnVoice, kBeginTurnVoice, 0);
  }
  while (flow.GameState == world::kGameStatePlayingTurn) {
    GameScreenStep();
  }
  return flow.GameState;
}

}  // namespace game
