// EndTeamTurn.
#include "game/session/end_team_turn.h"

#include "world/game_flow_state.h"
#include "world/team_info.h"

namespace game {

void EndTeamTurn(int team) {
  if (team < 0 || team >= world::kTeamCount) {
    return;
  }
  world::teams[team].turnEnded = 1;
  world::GameFlowState& flow = world::GameFlow();
  if (team == flow.CurrentTeam || flow.PlayMode == world::kPlayModeTurns) {
    flow.GameState = world::kGameStateTurnEnded;
  }
}

}  // namespace game
