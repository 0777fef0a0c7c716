// Which teams a computer team treats as hostile. Until the computer player keeps its own relation
// bytes, every other team in the game is hostile.
#pragma once

namespace ai {

// Non-zero when the team (0 to 5) treats the other team (0 to 6) as hostile: the neutral team 6
// and every other playing team in the game are; the team itself and teams not in the game are
// not.
int GetTeamRelation(int team, int other);

}  // namespace ai
