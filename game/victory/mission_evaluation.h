// The rule that decides a campaign mission for CurrentTeam.
#pragma once

#include <cstdint>

namespace game {

// Evaluates the running mission's goal after game turn `turn` (its rules count turns from 1, as
// turn + 1): when the victory flag is set, and always in the missions whose goals depend on time
// or places. Clears the flag. A present team without units fails the mission when it is
// CurrentTeam, and otherwise is the team wiped out. Answers the status, which success (2) and
// failure (3) change; a mission whose tracked unit is missing from its goal list decides nothing.
int32_t EvaluateMissionGoals(int32_t turn);

}  // namespace game
