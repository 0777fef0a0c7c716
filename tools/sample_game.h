// A small game scripted into the running world model, as a player's game would stand a few turns
// in: a human team and an alien computer team with buildings, vehicles, a group of tanks and one
// of aircraft on number keys, a moving tank, a constructor with a build list, a herd of creatures,
// message logs and the computer player's record. Tests save and load it, the benchmark grows it,
// and the fuzz target's seed is its save.
#pragma once

#include <cstdint>

namespace world {
class UNITINFO;
}  // namespace world

namespace tools {

// The world's sample number the small game is played on: the river valley, 40 x 96 squares.
constexpr int kSampleGameWorld = 2;

// Starts a game on world `worldNumber` (0 to 2 of the sample set) for the teams the settings name
// (team 0 is expected to be a local player, team 1 a computer player) and puts the scripted units
// and state in place; then adds `fillerTanks` more tanks across the map, in turn for teams 0 and 1.
// Needs the unit types, the team flags, the sample resources and a program folder that holds the
// sample worlds.
void SetUpSampleGame(int worldNumber, int fillerTanks);

// The start of such a game without its units: the teams the settings name with their unit values
// (and the neutral team's), world `worldNumber` and the teams' maps of its size.
void StartSampleTeams(int worldNumber);
// A unit put in play on square (x, y) as unit creation does: its id from the team's counter, its
// serial number from the team's marks, then the lists and both hash tables. A 2 x 2 unit stands
// 31 pixels further right and down.
world::UNITINFO* PlaceSampleUnit(int type, int team, int x, int y, uint32_t extraFlags = 0);

}  // namespace tools
