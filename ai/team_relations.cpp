// Team relations.
#include "ai/team_relations.h"

#include "world/team_info.h"

namespace ai {

// Gives 1 or 0; the neutral team counts as hostile without a look at its kind.
int GetTeamRelation(int team, int other) {
  if (other == team || other < 0 || other >= world::kTeamCount) {
    return 0;
  }
  return other == world::kNeutralTeam || world::teams[other].kind != world::kTeamNone ? 1 : 0;
}

}  // namespace ai
