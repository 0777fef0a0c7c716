// Small questions the unit rules ask before queuing screen work or sending packets: is the unit
// selected, is its team the one whose turn it is, is it played on another computer.
#pragma once

#include <cstdint>

#include "net/net_state.h"
#include "world/game_flow_state.h"
#include "world/screen_state.h"
#include "world/team_info.h"
#include "world/unit.h"

namespace world {

inline bool IsSelectedUnit(const UNITINFO& unit) { return GameScreenState().SelectedUnit.Get() == &unit; }

// The unit belongs to the player whose turn it is.
inline bool IsCurrentTeamUnit(const UNITINFO& unit) { return unit.team == GameFlow().CurrentTeam; }

// A remote player's unit: its owner's game decides what it does.
inline bool IsRemoteTeamUnit(const UNITINFO& unit) {
  return IsUnitTeam(unit.team) && teams[unit.team].kind == kTeamRemoteHuman;
}

inline bool IsNetworkGame() { return net::NetworkGameActive != 0; }

// Queues the unit's sound for an event when it is the selected unit.
inline void QueueSoundIfSelected(UNITINFO& unit, int32_t event, int32_t argument = 0) {
  if (IsSelectedUnit(unit)) {
    GameScreenState().deferredEvents.QueueUnitSound(&unit, event, argument);
  }
}

// Redraws the selected unit's status panel after the update when it is this unit.
inline void RefreshStatusIfSelected(const UNITINFO& unit) {
  if (IsSelectedUnit(unit)) {
    GameScreenState().deferredEvents.flags |= kDeferredStatusPanel;
  }
}

}  // namespace world
