// Lock: while it is on, enemy units the player selects are kept in the lock list, and the Range
// and Scan overlays go on showing their circles after the selection has moved on.
#pragma once

#include "core/smart_list.h"

namespace world {
class UNITINFO;
}  // namespace world

namespace screen {

// The Lock toggle (control button 20); a screen global only, not kept per team.
bool& LockModeOn();
// The locked units, each held by the list; a unit that died stays in it until the list is
// emptied, and the overlays pass over it.
core::SmartList& LockedUnits();
// Appends the unit unless it is in the list already.
void LockUnit(world::UNITINFO& unit);

}  // namespace screen
