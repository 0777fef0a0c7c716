// The turn clock of the others once a team has ended its turn in simultaneous play.
#pragma once

namespace game {

// Seconds a computer team is given at least to finish its turn.
constexpr int kComputerTurnSeconds = 15;

// In simultaneous play (play modes 1 and 3) the turn clock, while it counts down, is cut to the
// setting endturn, never lengthened. While a computer team has not ended its turn and endturn is
// below kComputerTurnSeconds, the clock is set to kComputerTurnSeconds instead, even when less
// was left. The clock is drawn again.
void StartEndTurnTimer();

}  // namespace game
