// The commands every unit offers (Info, Stop, Enter, Autofire, Automove and the others), the
// targeting and move modes, and how a command given to a group's leader reaches its members.
#pragma once

#include "world/command_set.h"

namespace world {
class UNITINFO;
}  // namespace world

namespace game {

// The commands common to all units; each type's builder adds its own first, then calls it.
void FillGenericCommands(world::UNITINFO& unit, world::CommandSet& set);
// The targeting modes (L All, T Threats, B Disable, Q Steal, N None) and the move modes (V
// Advance, H Hold, O Retreat, J Repair), as hot keys and/or as entries.
void AddTargetingModeCommands(world::UNITINFO& unit, world::CommandSet& set, bool asHotkey,
                              bool asEntry);
void AddMoveModeCommands(world::UNITINFO& unit, world::CommandSet& set, bool asHotkey,
                         bool asEntry);

// A command given to a unit reaches its group: false for a member that does not lead (the
// command stays with that unit); the leader passes it to every other member whose own commands
// include it. True for the leader and for a unit without a group.
bool ApplyCommandToGroup(world::UNITINFO& unit, world::CommandHandler handler);

// C Continue: the unit is done for this turn (a held move resumes), and with auto_select on the
// next unit is selected.
void ContinueUnit(int, world::UNITINFO& unit);

// S Stop: a moving unit finishes the square it is entering, then stops; any other at once.
void StopUnit(int, world::UNITINFO& unit);

// Whether a unit's values lag behind its team's current values for its type.
bool CanBeUpgraded(const world::UNITINFO& unit);

}  // namespace game
