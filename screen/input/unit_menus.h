// Closing what the map input and a builder have open: the unit menus at the end of a game, the
// map input in progress, and a builder's construction.
#pragma once

namespace world {
class UNITINFO;
}  // namespace world

namespace screen {

// The temporary unit that shows where a build would go is destroyed.
void DestroyPlacementUnit();

// The stop command of a builder: the message area cleared and the placement unit gone; a unit
// building, clearing or waiting for materials stops where it stands (order 4 in state 10), and
// the selected one says so with its sound.
void HaltUnitConstruction(world::UNITINFO& unit);

// A band being dragged is dropped (both views redrawn), the pop-up and the build menus close
// with the placement unit, and the message area is cleared.
void CancelMapInput();

}  // namespace screen
