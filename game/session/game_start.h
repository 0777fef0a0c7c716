// The start of a game: the per-game reset, the loading of the chosen save with the view it opens
// on, and the count of the players who share the screen.
#pragma once

namespace game {

// Prepares a game: the unit types allowed again, the victory counters and the per-game state
// reset, the computer players, the path requests and the mouse queue cleared. Start kind 6 sets
// up a new game on the setting world (back to the menus, GameState 3, when a player leaves the
// set-up) and zooms in on the current team's start square. Any other kind loads
// the save that the settings game_file_number and game_file_type name (GameState 3 when it cannot be loaded, a
// save type outside 0 to 9 included), opens the view on the current team's unit (zooming in for
// missions and scenarios) and leaves GameState 8 with the map revealed as the game has it, the
// Fog overlay on and the game's music playing.
void StartGame(int startKind);

// The per-game reset: the music volume, the resource cache, the order lists, the unit types and
// every team's values, the random generator seeded from the clock, the played time, the screen's
// flags, the game speed (the setting game_speed held to 1..20), the play mode (the setting
// play_mode; a value outside 0..2 reads 1), turn 1, no selection, no group keys, no waypoints and
// the map view.
void ResetGameState();

// Sets the hot-seat count: the number of local human teams when there are two or more (teams
// then play one after another), else 0.
void CountHotSeatPlayers();

// For a new game: the world of the setting world with the teams' maps, the view at zoom 4 on the
// map's middle, drawn.
void LoadStartMap();

}  // namespace game
