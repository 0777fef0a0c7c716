// The keyboard's way to the selected unit's commands and to the ten unit groups, and the pause
// that selecting a unit may begin.
#pragma once

namespace screen {

// A key code for the selected unit: a digit selects the group stored under it (with Ctrl it
// stores the selected mobile unit's group there), a letter runs the unit's command of that hot
// key when the unit may take orders now. True when the code was used.
bool HandleUnitHotkey(int code);

// With the pause_on_select setting on, outside a network game and while the game runs: the
// current team pauses, marked as a pause that a selection began.
void BeginSelectPause();
// Ends a pause that a selection began.
void EndSelectPause();

}  // namespace screen
