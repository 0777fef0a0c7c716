// The computer team's turn.
#include "ai/computer_turn.h"

#include "ai/game_start.h"
#include "game/session/end_team_turn.h"
#include "world/team_info.h"

namespace ai {

// Hands a computer team's turn straight to EndTeamTurn; any other team number is ignored.
void ComputerTurnServices::BeginComputerTurn(int team) {
  if (team >= 0 && team < world::kPlayerTeams && world::teams[team].kind == world::kTeamComputer) {
    game::EndTeamTurn(team);
  }
}

// The ai:: prefix is needed: without it the member would call itself without end.
bool ComputerTurnServices::StartComputerPlayer(int team) { return ai::StartComputerPlayer(team); }

void InstallComputerPlayerServices() {
  // Static, because the installed pointer must stay valid after this function returns.
  static ComputerTurnServices services;
  world::InstallServices<game::ComputerPlayerServices>(&services);
}

}  // namespace ai
