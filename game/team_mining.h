// A team's mining, power fuel and gold, and its stock kept within its stores. Real-time play runs
// them every unpaused frame step with the step's share (game_speed ticks); the other play modes at
// the start of the team's turn with a whole turn (1280 ticks).
#pragma once

namespace game {

// The team's mines deliver `share` ticks' worth of their deposits' output: each mining unit that is
// not disabled learns its deposits' amounts; the team's production and stock follow, the computer
// player balances the team's power, the power plants burn their fuel (a unit of material a turn
// for every ten of power, started tens counting), and whole units of gold become the team's gold,
// which stops at its 16-bit limit.
void ProduceTeamResources(int team, int share);

// Holds the stock to the stores' capacity, moves the whole units it gained or lost since the last
// settlement into (or out of) the team's storage buildings, then advances the team's research by
// the share of the play mode.
void SettleTeamStorage(int team);

}  // namespace game
