// The game screen's controls around menus and dialogs, and restoring its panels.
#pragma once

#include <cstdint>

namespace world {
class UNITINFO;
}  // namespace world

namespace screen {

// The control buttons enabled again; when they were not disabled, nothing more. Then the unit
// name button, the End Turn button for the turn, and (unless the end phase of a turn has begun)
// the unit selected again where the screen is the active local player's or no local player
// plays, and the SpyCam slot buttons. False when the controls were enabled already.
bool EnableGameScreenControls(world::UNITINFO* unit);
// The control buttons disabled, and the unit name button with them; false when they were
// disabled already.
bool DisableGameScreenControls();
// Whether the End Turn button shows pressed: outside a turn (game state 8) in every play mode
// but the one-after-another one, where it shows pressed while the active team is not a local
// player.
bool EndTurnButtonPressed();
void SetEndTurnButtonForTurn();

// Areas 7, 8, 80, 81 and 82 are the panes 8, 9, 5, 6 and 7, drawn back from their backgrounds
// (the unit portrait not while the SpyCam view shows in it); any other area is filled with the
// colour. With `flush` the area is put on the screen. An area the layout leaves out is left
// alone.
void RedrawScreenPanel(int area, uint16_t colour, bool flush);

}  // namespace screen
