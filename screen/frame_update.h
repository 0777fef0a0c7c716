// The game's heartbeat while a menu or dialog runs its own loop over the game.
#pragma once

namespace screen {

// One pass of a modal loop over a network game: the network library serves the other players,
// then the mouse events the game screen would have taken are dropped.
void GameTickInDialog();

}  // namespace screen
