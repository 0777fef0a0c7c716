// EndTeamTurn.
#include "game/session/end_team_turn.h"

#include "game/end_turn_timer.h"
#include "game/session/game_screen_loop.h"
#include "net/net_state.h"
#include "world/game_flow_state.h"
#include "world/net_services.h"
#include "world/screen_services.h"
#include "world/team_economy.h"
#include "world/team_info.h"
#include "world/unit_groups.h"
#include "world/unit_lists.h"

namespace game {

void EndTeamTurn(int team) {
  if (team < 0 || team >= world::kTeamCount) {
    return;
  }
  world::ScreenServices& screen = world::Services<world::ScreenServices>();
  world::RecomputeTeamTotals(team);
  screen.AllocateTurnBuildBudget(team);
  // The waiting moves of the mobile list go on. The airborne list's wait until an aircraft moves
  // by its air path alone: today the move step also moves it as a ground unit, and a group
  // restarted in flight then leaves its coverage behind.
  world::ResumeTeamMoves(world::MobileUnits, team);
  world::teams[team].turnEnded = 1;
  GameFrameUpdate(false);
  if (net::NetworkGameActive != 0) {
    world::Services<world::NetServices>().SendBytePacket(kEndTurnPacket, team, 0);
  }
  StartEndTurnTimer();
  world::GameFlowState& flow = world::GameFlow();
  if (team == flow.CurrentTeam || flow.PlayMode == world::kPlayModeTurns) {
    flow.GameState = world::kGameStateTurnEnded;
    screen.SetEndTurnButton(true);
  }
}

}  // namespace game
