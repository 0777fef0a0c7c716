// A team declares its turn over: the End Turn of a local player, the computer player's end.
#pragma once

namespace game {

// The team's turn-ended flag is set, and the turn ends (GameState 9) when the team is the current
// team or the teams play one after another. (The rest of a turn's end, the economy settled, moves
// resumed, the other players told and the shortened clock of the others, comes with the game
// screen.)
void EndTeamTurn(int team);

}  // namespace game
