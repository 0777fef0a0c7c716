// The reaction state and the frame step's reaction pass.
#include "game/reaction_fire.h"

#include "world/unit_lists.h"

namespace game {

ReactionState& Reactions() {
  static ReactionState state;
  return state;
}

void RunReactionPass() {
  ReactionState& state = Reactions();
  for (int team = 0; team < world::kTeamCount; ++team) {
    if (world::TeamUnitLists[team].count > 0 || state.PendingAttackers[team] != 0) {
      return;
    }
  }
  state.ReactionsPending = 0;
}

}  // namespace game
