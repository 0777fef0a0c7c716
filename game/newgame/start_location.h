// The local players' part of a new game's set-up: each buys its cargo and clicks its start
// square, its proximity and exclusion zones shown round the square as two growing circles, and
// chooses again where its zones overlap another team's.
#pragma once

namespace game {

// The team's cargo and start square: true once both are chosen, false when the player left.
bool RunStartSetup(int team);

// In hot seat the "Begin cargo selection." box; then the purchase menu for the team. False when
// the player cancelled it.
bool RunCargoSelection(int team);

// The modal "Select starting location." with the team's name.
void PromptStartLocation(int team);

// Clicks of the team on the map until its start square stands, driven by the state of its start
// record; true when chosen, false when the player left (Esc, the menus or the program).
bool SelectStartLocation(int team);

// The local teams told to choose again choose, until a whole pass asks nobody; false when a player
// left.
bool ReselectStartLocations();

}  // namespace game
