// The rules of the victory types, which decide the game for CurrentTeam from the counters.
#pragma once

#include <cstdint>

namespace game {

// Campaign missions and scenarios with goals of their own go by their rules. Otherwise, while the
// victory flag is set (it is cleared), the rule of the game's victory type compares CurrentTeam's
// counters with the other teams' (0 to 5): 0 mining stations, 1 armed units or a working base,
// 2 (the flag) is never decided here, 3 the animals, 4 the goal roles. Answers the status: 2 or 3
// once decided, else 1.
int32_t EvaluateVictory(int32_t turn);

// For custom victory conditions in hot seat, from the point of view of CurrentTeam: the other
// teams' goal-role totals, the win mask of the roles they have, and the lose mask of its own
// must-be-killed units.
void UpdateCustomGoalTotals();

}  // namespace game
