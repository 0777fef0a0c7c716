// Small questions the unit rules ask before queuing screen work or sending packets: is the unit's
// team the one whose turn it is, is it played on another computer (IsSelected and
// RefreshPanelIfSelected live with the screen state).
#pragma once

#include <cstdint>

#include "net/net_state.h"
#include "world/game_flow_state.h"
#include "world/screen_state.h"
#include "world/team_info.h"
#include "world/unit.h"

namespace world {

// The unit belongs to the player whose turn it is.
inline bool IsCurrentTeamUnit(const UNITINFO& unit) { return unit.team == GameFlow().CurrentTeam; }

// A remote player's unit: its owner's game decides what it does.
inline bool IsRemoteTeamUnit(const UNITINFO& unit) { return IsRemoteTeam(unit.team); }

inline bool IsNetworkGame() { return net::NetworkGameActive != 0; }

// Queues the unit's sound for an event when it is the selected unit.
inline void QueueSoundIfSelected(UNITINFO& unit, int32_t event, int32_t argument = 0) {
  if (IsSelected(unit)) {
    GameScreenState().deferredEvents.QueueUnitSound(&unit, event, argument);
  }
}

}  // namespace world
