// Handing a unit over to another team (a capture): it leaves everything of its old team and
// enters the new team's lists, coverage and totals as the same unit on the same square.
#include "world/ai_services.h"
#include "world/game_flow_services.h"
#include "world/screen_state.h"
#include "world/team_info.h"
#include "world/team_unit_values.h"
#include "world/unit.h"
#include "world/unit_lists.h"
#include "world/unit_orders.h"

namespace world {

void ChangeTeam(UNITINFO& unit, int newTeam, TeamChangeReport report) {
  const int oldTeam = unit.team;
  if (newTeam == oldTeam || !IsUnitTeam(newTeam)) {
    return;
  }
  // The lists may hold the unit's last references while it moves between them.
  const core::SmartPointer keep(&unit);
  GameFlowServices& flow = Services<GameFlowServices>();
  AiServices& ai = Services<AiServices>();
  const bool wasMoving = IsMoveOrder(unit.orders);

  // Out of everything of the old team.
  flow.CancelPathRequestsForUnit(unit);
  TeamUnitLists[oldTeam].Remove(&unit);
  unit.LeaveGroup();
  unit.parent_unit = nullptr;
  unit.first_link = nullptr;
  unit.second_link = nullptr;
  unit.path = nullptr;
  unit.waypoints.Clear();
  flow.RemoveUnitFromKindLists(unit);
  unit.ClearTasks();
  ai.NotifyAIUnitRemoved(unit);
  unit.RemovePowerTotals();
  for (int viewer = 0; viewer < kPlayerTeams; ++viewer) {
    if (teams[viewer].kind == kTeamLocalHuman || teams[viewer].kind == kTeamComputer) {
      ai.RemoveThreatRecord(unit, viewer);
    }
  }
  // The old team keeps seeing what it still covers, and a building it knows.
  const TeamInfo& old = teams[oldTeam];
  if (!old.scanMap.empty()) {
    flow.UpdateUnitScanMaps(unit, false);
    unit.visible_to[oldTeam] =
        (unit.flags & kStationary) != 0 || CoverageAt(old.scanMap, unit.grid_x, unit.grid_y) != 0 ? 1 : 0;
  }

  unit.flags = (unit.flags & ~uint32_t{teamUnitValues[oldTeam].teamFlag}) | teamUnitValues[newTeam].teamFlag;
  unit.team = static_cast<uint8_t>(newTeam);
  unit.surveying = 0;
  // A disabled unit works for its new team at once; its disable timer is kept.
  if ((unit.status & kStatusDisabled) != 0) {
    unit.status = static_cast<uint16_t>(unit.status & ~kStatusDisabled);
    unit.recoil_delay = 0;
  }

  // Into everything of the new team.
  flow.UpdateUnitScanMaps(unit, true);
  unit.visible_to[newTeam] = 1;
  unit.UpdateThreatMaps();
  AddUnitToLists(&unit, 0);
  ai.NotifyAIUnitAdded(unit);
  ai.NotifyAIUnitSpotted(unit, oldTeam);
  unit.AddPowerTotals();
  unit.Invalidate();
  GameScreenState().ScreenRefreshMark = 1;

  if (wasMoving) {
    unit.EndMove(false);
    unit.SetOrderState(kOrderMoving, kStateStanding);
  }
  if (report == TeamChangeReport::kReport) {
    flow.OnUnitEventForVictory(
        oldTeam, unit, &unit,
        newTeam == unit.original_team ? kEventUnitReturned : kEventUnitCaptured);
  }
}

}  // namespace world
