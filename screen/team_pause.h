// Pausing the game by team: each team has its pause flag, and the game is paused from the first
// team that pauses. Outside real-time play pausing stops the turn clock; in real-time play the
// turn clock then counts down the pausing player's pause time instead.
#pragma once

namespace screen {

// Whether the game is paused: set by the first team that pauses.
bool& GamePaused();

// The team pauses: nothing when it is paused already. Then, unless a real-time game that is not
// paused has no pause time left, the clock follows the play mode, the team's pause flag is set,
// and the game pauses with a message (or, in real-time play, stays paused, saying so once every
// human team has paused). The map view is redrawn.
void PauseTeam(int team);

}  // namespace screen
