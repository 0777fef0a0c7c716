// Messages the player must close before the game goes on: shown over everything, and the call
// returns once the player has closed the box.
#pragma once

namespace screen {

// Shows `text` in a modal message box with the error icon; nothing for a null or empty text. The
// system's own box stands in for the game's message window, with the system arrow shown over it
// while it is open.
void ShowModalMessage(const char* text);

}  // namespace screen
