// The wind that drifts Gas Clouds: a speed 0 to 2 and one of the eight map directions, redrawn
// now and then as the game's time passes.
#pragma once

namespace game {

// Runs the wind timer down by `step` ticks; at its end it restarts at a turn (1280 ticks) and,
// unless a team in play is played on another computer (whose game drives it), the wind may change:
// always while it is calm, else one period in ten; a change lowers or raises the speed by one or
// turns the direction a step either way.
void StepWind(int step);

// The step by which each team's turn start runs the wind, so that one round of the teams in play
// makes one wind period: 1280 over the teams in play, rounded up (a whole period with none).
int WindStepPerTeamTurn();

// Stores the wind; with a speed above 0 every Gas Cloud of a team played here sets out drifting.
void SetWind(int speed, int direction);

}  // namespace game
