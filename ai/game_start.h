// A computer team's start in a new game, as it comes until the computer player plans its landing:
// the name "Computer", the default cargo and the first base site from the map's middle outward
// that lies apart from the teams placed before it.
#pragma once

namespace ai {

// Fills the team's start record; false when the map has no square for it.
bool StartComputerPlayer(int team);

}  // namespace ai
