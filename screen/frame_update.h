// The game's heartbeat while a menu or dialog runs its own loop over the game.
#pragma once

namespace screen {

// One pass of a modal loop over the game: the turn clock counts on (or, when it did not, the pause
// income) and is drawn in the corner over the dialog, the network library serves the other
// players, and the mouse events the game screen would have taken are dropped.
void GameTickInDialog();

}  // namespace screen
