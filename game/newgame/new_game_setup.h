// The set-up of a new game on a world map: the local players' cargo and start squares, the
// computer teams' starts, and the map populated with deposits, flags, forests, derelict bases,
// creatures and every team's base.
#pragma once

namespace game {

// Steps 1 to 9 of a new game's start, after StartGame's common first steps: false when a player
// left during the set-up (GameState then says where to), true when the game can start, GameState 11
// with the view on the current team's start square.
bool SetUpNewGame();

// Whether this new game's map is loaded yet: the first player to need it loads it.
bool& NewMapLoaded();
// Loads the setting world as the new game's map unless it is loaded: the team's screen layout
// (3 for the alien clan, else 0) is set and the game screen reset to it first.
void LoadNewMapFor(int team);

// The map's population once every start record stands: deposits, flags, forests, derelict bases,
// creatures, then each team's base from team 5 down (the start records of other players checked
// first).
void PopulateNewMap();

}  // namespace game
