// StartTeamTurn and the walkers over a team's units.
#include "game/session/team_turn.h"

#include <array>

#include "game/team_mining.h"
#include "game/wind.h"
#include "world/game_flow_state.h"
#include "world/screen_services.h"
#include "world/team_economy.h"
#include "world/team_info.h"
#include "world/unit.h"
#include "world/unit_flags.h"
#include "world/unit_lists.h"

namespace game {
namespace {

// The buildings that store and repair units: depot, hangar, dock, and the alien hive, nest and
// sea pen.
constexpr int kStorageTypes[] = {2, 3, 4, 70, 71, 72};

// Both conditions are needed: the off-map status bit and a parent whose type is in kStorageTypes.
// A unit held by a parent of another type stays unrepaired here.
bool RepairsInStorage(const world::UNITINFO& unit) {
  if ((unit.status & world::kStatusOffMap) == 0) {
    return false;
  }
  const auto* parent = static_cast<const world::UNITINFO*>(unit.parent_unit.Get());
  if (parent == nullptr) {
    return false;
  }
  for (int type : kStorageTypes) {
    if (parent->unit_type == type) {
      return true;
    }
  }
  return false;
}

// Calls `step` for each unit of the team in the list; the cursor holds its node, so a unit's step
// may change what the lists hold.
template <typename Step>
void ForTeamUnits(int team, const core::SmartList& list, Step step) {
  for (core::SmartPointer cursor = list.head; cursor != 0; core::SmartList::AdvanceCursor(cursor)) {
    world::UNITINFO& unit = *world::ListUnit(static_cast<core::ListNode*>(cursor.Get()));
    if (unit.team == team) {
      // This second reference holds the unit itself, as the cursor holds only its node, so the
      // step may take the unit out of its lists and still finish working on it.
      const core::SmartPointer keep(&unit);
      step(unit);
    }
  }
}

}  // namespace

bool TeamPlays(int team) {
  const uint8_t kind = world::teams[team].kind;
  return kind != world::kTeamNone && kind != world::kTeamOut;
}

void RefreshTeamUnits(int team, const core::SmartList& list) {
  ForTeamUnits(team, list, [](world::UNITINFO& unit) { unit.StartTurn(); });
}

void RecoverTeamUnits(int team, const core::SmartList& list) {
  ForTeamUnits(team, list, [](world::UNITINFO& unit) { unit.RegenerateTurn(); });
}

void AdvanceTeamUnitsTurn(int team, const core::SmartList& list, int16_t* counts) {
  ForTeamUnits(team, list, [counts](world::UNITINFO& unit) {
    // Work comes before the storage test, so the test sees the status and parent the unit has
    // after its work, not those it began the turn with.
    unit.AdvanceWorkTurn(counts, world::kTicksPerTurn);
    if (RepairsInStorage(unit)) {
      unit.RepairInStorage(world::kTicksPerTurn);
    }
  });
}

void StartTeamTurn(int team) {
  // PlayerTurn calls this for each kind of playing team, but not when it resumes a loaded game, so
  // a saved turn's production and work are not granted twice.
  world::GameFlowState& flow = world::GameFlow();
  world::ScreenServices& screen = world::Services<world::ScreenServices>();
  const bool realTime = flow.PlayMode == world::kPlayModeRealTime;
  if (!realTime) {
    ProduceTeamResources(team, world::kTicksPerTurn);
    // One zeroed set of counters is shared by all four list walks, so the report below covers the
    // whole team and not just the last list.
    std::array<int16_t, world::kUnitTypeCount> finished{};
    for (const core::SmartList* list : {&world::GroundCoverUnits, &world::MobileUnits,
                                        &world::StationaryUnits, &world::AirborneUnits}) {
      AdvanceTeamUnitsTurn(team, *list, finished.data());
    }
    SettleTeamStorage(team);
    // The wind moves by a share of the turn at each team's start: with 4 teams in play the step is
    // 1280 / 4 = 320, and with 3 it is rounded up to 427.
    StepWind(WindStepPerTeamTurn());
    if (world::teams[team].kind == world::kTeamLocalHuman || team == flow.CurrentTeam) {
      screen.ReportTurnStart(finished.data());
    }
  }
  // The totals are taken in every play mode, and only after production and unit work, which may
  // have changed what they add up. The build budget follows them.
  world::RecomputeTeamTotals(team);
  if (!realTime) {
    screen.AllocateTurnBuildBudget(team);
  }
  // PlayerTurn sets the starting state before this call and loops only while the state is this
  // one; without the line the turn would end before its first screen step.
  flow.GameState = world::kGameStatePlayingTurn;
}

}  // namespace game
