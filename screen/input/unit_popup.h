// The unit order pop-up: a column of buttons beside the selected unit, one per entry of the
// command set, opened inside the map view (or the SpyCam view) and closed by nearly every order,
// selection change, menu and view change.
#pragma once

#include "screen/rect.h"

namespace world {
class UNITINFO;
}  // namespace world

namespace screen {

// The layout rectangle that holds the open pop-up (all -1 while it is closed).
constexpr int kPopupElement = 1;
// The button pictures: up, and down (an active entry shows them swapped).
constexpr int kPopupButtonUp = 726;
constexpr int kPopupButtonDown = 727;

// Opens the pop-up of the command set's entries beside the unit.
void OpenUnitPopup(world::UNITINFO& unit);
// Closes an open pop-up: its buttons go, its area is redrawn from the map at the next frame, and
// layout rect 1 is emptied. `clearMouse` empties the mouse queue; `forget` empties the command set
// first.
void CloseUnitPopup(bool clearMouse, bool forget);
bool IsUnitPopupOpen();
// The pop-up is opened inside the SpyCam view (the caller sets it before OpenUnitPopup).
void SetUnitPopupInSpyCam(bool inSpyCam);
// The open pop-up's screen rectangle, right and bottom inside; empty while closed.
Rect UnitPopupRect();
// The step between the tops of two buttons, and their number.
int UnitPopupButtonStep();
int UnitPopupButtonCount();

}  // namespace screen
