// SetUpNewGame and PopulateNewMap.
#include "game/newgame/new_game_setup.h"

#include "core/setting_keys.h"
#include "core/settings.h"
#include "game/computer_player_services.h"
#include "game/newgame/alien_life.h"
#include "game/newgame/capture_flags.h"
#include "game/newgame/deposit_placement.h"
#include "game/newgame/derelict_bases.h"
#include "game/newgame/forests.h"
#include "game/newgame/start_location.h"
#include "game/newgame/start_zones.h"
#include "game/newgame/team_start_units.h"
#include "game/session/game_start.h"
#include "game/victory/victory_counting.h"
#include "net/net_state.h"
#include "screen/mouse_queue.h"
#include "world/game_flow_state.h"
#include "world/screen_services.h"
#include "world/start_records.h"
#include "world/team_info.h"
#include "world/world_map.h"

namespace game {
namespace {

using core::SettingKey;

// Takes a new game from cleared teams to a populated map with the view set. SetUpNewGame lets the
// local players choose their starts, then starts the computer teams, and only then calls
// PopulateNewMap, which needs the start records. Whoever first needs the map loads it through
// LoadNewMapFor, and the NewMapLoaded flag turns later calls into no-ops.
int Setting(SettingKey key) { return core::GlobalSettings().GetSettingInt(key); }
world::ScreenServices& Screen() { return world::Services<world::ScreenServices>(); }

}  // namespace

bool& NewMapLoaded() {
  static bool loaded = false;
  return loaded;
}

void LoadNewMapFor(int team) {
  if (NewMapLoaded()) {
    return;
  }
  const int layout = world::teams[team].clan == world::kAlienClan ? 3 : 0;
  world::teams[team].screenLayout = static_cast<int16_t>(layout);
  Screen().ResetGameScreen(layout);
  LoadStartMap();
  NewMapLoaded() = true;
}

void PopulateNewMap() {
  // Runs before anything is placed, since PlaceDerelictBases keeps its distance from the start
  // records of all playing teams.
  for (int team = 0; team < world::kPlayerTeams; ++team) {
    if (world::teams[team].kind != world::kTeamNone) {
      CheckStartRecord(team);
    }
  }
  PlaceDeposits();
  PlaceCaptureFlags();
  if (net::NetworkGameActive == 0) {
    PlaceForests();
  }
  PlaceDerelictBases(Setting(SettingKey::alien_seperation), Setting(SettingKey::alien_unit_value));
  const int alienLife = Setting(SettingKey::alien_life);
  if (alienLife != 0) {
    PlaceAlienLife(alienLife);
  }
  for (int team = world::kPlayerTeams - 1; team >= 0; --team) {
    if (world::teams[team].kind != world::kTeamNone) {
      LoadNewMapFor(team);
      PlaceTeamStartUnits(team);
    }
  }
}

bool SetUpNewGame() {
  world::GameFlowState& flow = world::GameFlow();
  flow.GameState = world::kGameStateStartSelection;
  // The teams take their kinds and clans from the settings; the map starts empty.
  world::ResetTeams();
  world::startRecords = {};
  // The flag is static and outlives a game: left true, it would make LoadNewMapFor skip loading
  // this game's map.
  NewMapLoaded() = false;
  CountHotSeatPlayers();
  flow.CurrentTeam = world::kNeutralTeam;

  for (int team = world::kPlayerTeams - 1; team >= 0; --team) {
    if (world::teams[team].kind == world::kTeamLocalHuman && !RunStartSetup(team)) {
      return false;
    }
  }
  // Waits until every local player has chosen, because a later choice can overlap the zones of an
  // earlier one.
  if (flow.HotSeat != 0 && !ReselectStartLocations()) {
    return false;
  }
  for (int team = 0; team < world::kPlayerTeams; ++team) {
    if (world::teams[team].kind != world::kTeamComputer) {
      continue;
    }
    // RunStartSetup makes each local player's team current, so the neutral team is still here only
    // when there was none. The lowest computer team then takes its place.
    if (flow.CurrentTeam == world::kNeutralTeam) {
      flow.CurrentTeam = static_cast<uint8_t>(team);
    }
    LoadNewMapFor(flow.CurrentTeam);
    world::Services<ComputerPlayerServices>().StartComputerPlayer(team);
  }
  PopulateNewMap();

  // CurrentTeam may still be neutral, which has no start record of its own to use here, so record
  // 0 stands in.
  const world::StartRecord& start =
      world::startRecords[flow.CurrentTeam < world::kPlayerTeams ? flow.CurrentTeam : 0];
  world::TeamInfo& current = world::teams[flow.CurrentTeam];
  // A square is 64 units wide and 32 reaches its middle: x = 10 gives 672. Squares up to 511 fit
  // the 16-bit field.
  current.viewState[2] = static_cast<int16_t>(start.x * 64 + 32);
  current.viewState[3] = static_cast<int16_t>(start.y * 64 + 32);
  ResetVictoryStatistics();
  screen::ClearMouseQueue();
  flow.GameState = world::kGameStateStarting;
  Screen().RebuildGameScreen();
  return true;
}

}  // namespace game
