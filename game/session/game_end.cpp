// EndGameSession.
#include "game/session/game_end.h"

#include "core/resources.h"
#include "game/unit_death.h"
#include "game/victory/mission_goals.h"
#include "sound/sound_manager.h"
#include "world/game_timer.h"
#include "world/player_map_grids.h"
#include "world/screen_services.h"
#include "world/screen_state.h"
#include "world/team_info.h"
#include "world/unit.h"
#include "world/unit_list_files.h"
#include "world/world_map.h"

namespace game {

// Takes a finished game apart in order: the clock and sounds stop, the screen lets go of its
// units, and only then do the units, the teams' maps and the world map go. PlayGameSession calls
// it once its turn loop ends, before testing GameState for a quit.
void EndGameSession() {
  world::ScreenServices& screen = world::Services<world::ScreenServices>();
  world::TheGameTimer().Start(false);
  MissionNumber() = 0;
  sound::GlobalSoundManager().StopAll();
  screen.CloseUnitPopup(false, true);
  screen.CloseBuildMenus();
  world::ScreenState& screenState = world::GameScreenState();
  // Get gives null when no unit is being placed, so there is nothing to destroy then.
  if (auto* placed = static_cast<world::UNITINFO*>(screenState.PlacementUnit.Get())) {
    DestroyUnitObject(*placed);
  }
  screenState.PlacementUnit = nullptr;
  // A network game would announce the local team's leaving here; none is played yet.
  screen.SelectUnit(nullptr);
  // Dropped before DestroyGameUnits, so the selection does not refer to a unit being destroyed.
  screenState.SelectedUnit = nullptr;
  world::DestroyGameUnits();
  for (world::TeamInfo& team : world::teams) {
    team.scanMap.clear();
    team.radarMap.clear();
    team.sonarMap.clear();
    team.agentMap.clear();
  }
  for (world::PlayerMapGrids& grids : world::playerMapGrids) {
    grids.Free();
  }
  screen.FreeTileShading();
  world::worldMap = {};
  screen.CloseGameScreen();
  core::FlushResourceCache();
}

}  // namespace game
