// Units leave play: every reference the game holds to a unit is dropped, what it carries goes with
// it, and a destroyed unit may leave rubble.
#pragma once

#include "core/smart_list.h"

namespace world {
class UNITINFO;
}  // namespace world

namespace game {

// Takes the unit out of the game: path requests, SpyCam, selection and menus, range shading, lock
// list, reaction list, group, the unit it controls (which goes back to its team), links, path,
// tasks, build and activation tapes, square hash, deposits, lists, coverage and threat records,
// id hash, power and stored material, order and counts. Safe while a list or square list is being
// walked through a held node cursor; the unit lives on while such a cursor holds it.
void DestroyUnitObject(world::UNITINFO& unit);

// Destroys the unit and what it holds; with `leaveRubble`, on a land site, it leaves rubble with
// material: a creature (types 136, 140) a unit of it, a unit that neither hovers nor walks half
// its build cost plus the raw material it stored, large rubble for a 2 x 2 unit; a mine none. A
// building's site loses its tapes, rubble and trees, trees next to it burn.
void DestroyUnitWithRubble(world::UNITINFO& unit, bool leaveRubble);

// Destroys every unit of `list` that the carrier holds (off the map, the carrier its parent), a
// held transport's own cargo first; each counts as lost to its team.
void DestroyHeldUnits(world::UNITINFO& carrier, core::SmartList& list);

}  // namespace game
