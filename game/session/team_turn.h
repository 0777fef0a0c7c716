// A team's turn start: a turn's worth of economy and unit work, and the walkers over the unit
// lists that refresh, recover and advance a team's units.
#pragma once

#include <cstdint>

#include "core/smart_list.h"

namespace game {

// Outside real-time play: the team's economy for a whole turn (1280 time units), the work of its
// units (counting the unit types finished in 141 counters), repair in storage, its stores
// settled and the wind stepped by ceil(1280 / n) for n teams in play (a whole turn when none
// plays); a local human or the current team is told what its turn begins with. Then its totals are recomputed
// and, outside real-time play, its builders' budget for the turn is allotted. GameState 8.
void StartTeamTurn(int team);

// For each unit of the team in the list: its start-of-turn refresh (shots, movement, timers).
void RefreshTeamUnits(int team, const core::SmartList& list);
// For each unit of the team in the list: its recovery for a turn.
void RecoverTeamUnits(int team, const core::SmartList& list);
// For each unit of the team in the list: its work for a turn (finished types counted in
// `counts`, 141 counters), then, for a unit off the map inside a depot, hangar, dock, hive, nest
// or sea pen, its repair in storage.
void AdvanceTeamUnitsTurn(int team, const core::SmartList& list, int16_t* counts);

// A team plays while its kind is neither none nor out.
bool TeamPlays(int team);

}  // namespace game
