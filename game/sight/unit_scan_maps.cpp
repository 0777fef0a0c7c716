// A unit's coverage by its type.
#include "game/sight/unit_scan_maps.h"

#include "game/sight/alien_scanners.h"
#include "game/sight/radar_scanners.h"
#include "world/deposits.h"
#include "world/player_map_grids.h"
#include "world/scan_coverage.h"
#include "world/screen_services.h"
#include "world/screen_state.h"
#include "world/team_info.h"
#include "world/unit.h"
#include "world/unit_flags.h"
#include "world/unit_type_ids.h"
#include "world/unit_values.h"
#include "world/world_map.h"

namespace game {
namespace {

// The mine detectors: minelayers, the Infiltrator, the Corvettes and the Psi-Spawn.
bool DetectsMines(int type) {
  return type == world::kMinelayer || type == world::kInfiltrator || type == world::kCorvette ||
         type == world::kSeaMinelayer || type == world::kPsiSpawn || type == world::kAlienCorvette;
}

bool IsPlacementUnit(const world::UNITINFO& unit) {
  return world::GameScreenState().PlacementUnit.Get() == &unit;
}

}  // namespace

void UpdateUnitScanMaps(world::UNITINFO& unit, bool add) {
  if ((unit.status & (world::kStatusDisabled | world::kStatusFrozen)) != 0 ||
      IsPlacementUnit(unit)) {
    return;
  }
  // Stands before the returns below, so detectors search with the map revealed and even while off
  // the map.
  if (add && DetectsMines(unit.unit_type)) {
    world::ScanAroundUnitForMines(&unit, 1);
  }
  if (world::revealAll) {
    // A remove takes this path as well, so with the map revealed it hides the unit from no team.
    for (int team = 0; team < world::kPlayerTeams; ++team) {
      if (world::teams[team].kind != world::kTeamNone) {
        unit.RevealToTeam(team);
      }
    }
    return;
  }
  if ((unit.status & world::kStatusOffMap) != 0) {
    return;
  }
  const bool playingTeam = unit.team < world::kPlayerTeams;
  if (add) {
    if ((unit.type_flags2 & kTakesCommandBonus) != 0) {
      unit.status |= world::kStatusRefresh;
    }
    if (unit.unit_type == world::kSpawn) {
      unit.status |= world::kStatusRefresh;
      // The playingTeam test comes first because the team is used as an index; a spawn of another
      // team gets false.
      const bool underPsiSpawn = playingTeam && world::playerMapGrids[unit.team].psiSpawn.At(
                                                    unit.grid_x, unit.grid_y) != 0;
      unit.SetStealthy(underPsiSpawn);
    }
    // Comes after SetStealthy, so visibility is worked out with the spawn's new stealth.
    world::UpdateUnitSeenByTeams(unit);
  } else {
    for (int team = world::kPlayerTeams - 1; team >= 0; --team) {
      unit.HideFromTeam(team);
    }
  }
  const world::UnitValues* values = unit.BaseValues();
  // The tests run left to right: playingTeam before the team indexes teams, and values against
  // null before its scan is read. Units that stop here have had their visibility settled above but
  // count no coverage.
  if ((unit.flags & world::kSelectable) == 0 || !playingTeam ||
      world::teams[unit.team].kind == world::kTeamNone || values == nullptr || values->scan == 0) {
    return;
  }
  // The agent scanners derive from the sonar ones, and those from the radar ones, so a single run
  // counts radar, scan, sonar and agents. Command, psi-spawn and spawn coverage take a second run.
  // A remove picks its scanners by the same type, so unit_type must not change between add and
  // remove.
  switch (unit.unit_type) {
    case world::kInfiltrator:
    case world::kInfantry:
      RunScanner<IncreaseAgentMap, DecreaseAgentMap>(unit, add);
      break;
    case world::kCorvette:
    case world::kAlienCorvette:
      RunScanner<IncreaseSonarClass, DecreaseSonarClass>(unit, add);
      break;
    case world::kCommandUnit:
      RunScanner<IncreaseCommandClass, DecreaseCommandClass>(unit, add);
      RunScanner<IncreaseRadarClass, DecreaseRadarClass>(unit, add);
      break;
    case world::kPsiSpawn:
      RunScanner<IncreaseAgentMap, DecreaseAgentMap>(unit, add);
      RunScanner<IncreasePsiSpawnClass, DecreasePsiSpawnClass>(unit, add);
      break;
    case world::kSpawn:
      RunScanner<IncreaseAgentMap, DecreaseAgentMap>(unit, add);
      RunScanner<IncreaseSpawnClass, DecreaseSpawnClass>(unit, add);
      break;
    default:
      RunScanner<IncreaseRadarClass, DecreaseRadarClass>(unit, add);
      break;
  }
  // Reached only when coverage was counted, so a unit that returned earlier asks for no redraw
  // here.
  const world::ScreenState& screen = world::GameScreenState();
  if (screen.DrawLineOfSight != 0 && unit.team == screen.ViewingTeam) {
    world::Services<world::ScreenServices>().RedrawMapView();
  }
}

}  // namespace game
