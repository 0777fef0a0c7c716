// A team's units in the global unit lists: its mining station, its first unit in a list, the
// next unit that still has something to do this turn, and the units a carrier holds.
#pragma once

#include "core/smart_list.h"

namespace world {

class UNITINFO;

// The team's first Mining Station or Material Harvester among the stationary units.
UNITINFO* FindTeamMiningStation(int team);
// The team's first unit in play in the list.
UNITINFO* FindTeamUnitInList(int team, const core::SmartList& list);
// Whether the unit has anything left to do this turn: movement points for the rest of its path,
// a shot at a target in range, or its type group's own work. Never for a unit off the map,
// exploding, in its final state, skipped, or building (but for a finished product).
bool CanUnitActThisTurn(UNITINFO* unit);
// The team's next unit after `current` that can act this turn, through the mobile, airborne,
// stationary, ground-cover and projectile units in turn and round again (backwards when forward
// is false). Back at `current` the answer is `current` when it can act, else null; a `current`
// in none of the lists starts the walk at the end (or start) and makes one round at most.
UNITINFO* FindNextTeamUnit(int team, UNITINFO* current, bool forward);
// Steps the cursor on until it stands on a unit off the map whose parent is the carrier; false
// (the cursor null) when the list ends first. The cursor's own node is tested first.
bool SeekUnitCarriedBy(const UNITINFO* carrier, core::SmartPointer& cursor);
// The units off the map whose parent is the carrier: among the airborne units for a hangar or
// nest, among the mobile units for any other carrier.
int CountUnitsCarriedBy(const UNITINFO* carrier);

}  // namespace world
