// One game from its start or load to its end: its game turns in every play mode, the victory
// check after each, and the clean-up when it ends.
#pragma once

#include "game/session/start_kind.h"

namespace game {

// Starts (start kind 6) or loads (kStartLoaded, the save the settings game_file_number and
// game_file_type name) a game, plays game turns while GameState is 8, then frees the game. A game
// left with GameState 16 ends the program (FatalExit 1, a normal quit); otherwise the menu music
// starts and the call returns to the menus.
void PlayGameSession(int startKind);

// One game turn: every team's turn in the play mode, then (when it ended with GameState 9) the
// neutral team's turn start, the victory check, the teams' score histories and the turn number.
// `startKind` is kStartLoaded for a game turn that resumes a loaded game, and becomes
// kStartNextTurn once a turn ended (kStartLoaded again when a game was loaded during it).
void PlayGameTurn(int& startKind, int firstTurn);

}  // namespace game
