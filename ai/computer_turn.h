// The computer player's side of a computer team's turn, as game flow reaches it
// (game/computer_player_services.h). Until the computer player plays, its turn ends at once.
#pragma once

#include "game/computer_player_services.h"

namespace ai {

class ComputerTurnServices : public game::ComputerPlayerServices {
 public:
  // A computer team (kind 2) ends its turn at once.
  void BeginComputerTurn(int team) override;
  bool StartComputerPlayer(int team) override;
};

// Installs the computer player's implementation for game flow; the program does it before
// start-up.
void InstallComputerPlayerServices();

}  // namespace ai
