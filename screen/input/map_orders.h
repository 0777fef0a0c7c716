// The orders a click on the map gives: a move-like order at a square, the order change with its
// stacking of what the unit was doing, the orders held while shift is down, and the square test
// of a unit's neighbourhood.
#pragma once

#include <cstdint>

namespace world {
class UNITINFO;
}  // namespace world

namespace screen {

// A move-like order at square (x, y): the unit's own waypoints go unless the state is 24 (a
// waypoint move); an attack takes the target at the square (or its group's) and is given only
// with a target or shots left; order 22 leaves the group; the unit's group moves with it.
void IssueMapOrder(int32_t order, int32_t state, world::UNITINFO& unit, int x, int y);

// The unit's new order, with what it interrupts kept: a move, firing, building or unloading in
// progress is taken off and stacked again so that an interrupted fire and move finish first,
// then the new order runs, and building or unloading resumes after it. The pop-up closes; the
// selected unit's panel is redrawn and its voice plays.
void GiveUnitOrder(world::UNITINFO& unit, int32_t order, int32_t state);

// Shift released: the group's held orders resume and every other member takes the unit's order
// (and its attack target) in state 4; the unit itself starts, unless its own path request is
// still queued.
void StartHeldOrders(world::UNITINFO& unit);

// Whether the square touches the unit's square (both squares of a 2x2 building counted).
bool IsSquareNextToUnit(const world::UNITINFO& unit, int x, int y);

}  // namespace screen
