// The cursor over the map square under the mouse: the contract between hovering and clicking.
// Every pass of the game screen asks which cursor the square shows; a click then does what that
// cursor announced (map_click.h).
#pragma once

#include "core/smart_object.h"

namespace world {
class UNITINFO;
}  // namespace world

namespace screen {

// What the cursor pass keeps for the click: the unit under the mouse (its name shows in pane 2)
// and the unit a repair or load click would act on.
struct MapCursorState {
  core::SmartPointer underMouse;
  core::SmartPointer remembered;
};
MapCursorState& GameMapCursor();

// The cursor (a MouseCursorId) at square (x, y), which becomes the square under the mouse; the
// first of the rules that applies decides. It also moves a build placement to the square and
// turns a map press dragged far enough into a band.
int UpdateMapCursor(int x, int y);

// The attack bar of an enemy cursor: what one attack of the shooter would take from the target
// of its shields and hits; no target clears it.
void SetAttackCursorBar(world::UNITINFO* shooter, world::UNITINFO* target, int id);

}  // namespace screen
