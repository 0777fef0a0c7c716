// A team's mining delivery and stock keeping: what its mines bring in, what its power plants
// burn, the gold that becomes credit, and the stock spread over its stores. Turn-based play runs
// them at the team's turn end with 1280 ticks; real-time play every unpaused frame with the
// frame's ticks.
#pragma once

namespace game {

// The team's mines deliver `scale` ticks' worth of their deposits' output: each mining unit that
// is not disabled learns its deposits' amounts; the team's production, stock, power plants'
// consumption and gold (whole units of which become credit) follow.
void DeliverTeamMining(int team, int scale);

// Holds the stock to the stores' capacity, spreads the whole units it gained or lost over the
// team's stores, then advances the team's research by `scale` ticks.
void UpdateTeamStock(int team, int scale);

}  // namespace game
