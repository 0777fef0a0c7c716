// The selected unit: changing it with everything that depends on it (the pop-up and menus
// closed, its sound, the range shading, the unit panels and name button, the End Turn button, its
// place in its group, a builder's or carrier's menu), and walking the current team's units.
#pragma once

namespace world {
class UNITINFO;
}  // namespace world

namespace screen {

// Makes the unit the selected one; null deselects and draws the unit portrait and information
// panes back.
void SelectUnit(world::UNITINFO* unit);

// The current team's next unit (forward) or previous one after the selected unit that can still
// act, else its mining station, else its first unit among the mobile, airborne and stationary
// units: selected, the view centred on it when it is out of view. Without any, the selection
// ends. The whole view is redrawn.
void SelectNextUnit(bool forward);

// After a command handler let the unit act: with the auto_select setting on, once the unit wants
// no more orders (a unit without an order is marked skipped), the team's next unit is selected
// and the view centred on it.
void AutoSelectNextUnit(world::UNITINFO& unit);

// Ctrl+W and the Find button: the view centred on the selected unit, or, without one, the team's
// next unit selected (as SelectNextUnit) and shown.
void FindSelectedUnit();

}  // namespace screen
