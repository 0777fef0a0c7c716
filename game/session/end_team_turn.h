// A team declares its turn over: the End Turn of a local player, the computer player's end.
#pragma once

namespace game {

// The game packet of a team's end of turn.
constexpr int kEndTurnPacket = 6;

// The team's economy is settled and its build budget for the turn given out, its mobile units'
// waiting moves go on, its turn-ended flag is set and a frame runs; in a network game the other
// players are told. The others' clock is cut (StartEndTurnTimer). When the team is the current team, or
// the teams play one after another, the turn ends (GameState 9) with End Turn shown pressed.
void EndTeamTurn(int team);

}  // namespace game
