// One team's turn: its clock, the hot-seat hand-over between local players, the computer's or
// the remote player's turn, the autosave, and the game screen until the turn ends.
#pragma once

#include <cstdint>

#include "game/session/start_kind.h"

namespace game {

// Runs the team's turn (start kind kStartLoaded resumes a loaded game's turn) and answers the
// GameState it ended in: 9 when the team ended it, or what else the game screen set (3, 10, 16).
// `autosave` writes the autosave first.
int32_t PlayerTurn(int team, int startKind, bool autosave);

// The autosave "save10" under the running game's save type, described "Auto-Saved turn N":
// nothing in a demo or with the setting auto_save off. A save that cannot be written shows
// nothing; a debug line tells of it.
void AutoSaveTurn();

}  // namespace game
