// What game flow asks of the computer player above it, which it may not include: each computer
// team's turn and its start in a new game. The computer player installs its implementation
// (world::InstallServices) before start-up; the base class does nothing, so game flow runs without
// it in tests and tools.
#pragma once

#include "world/services.h"

namespace game {

class ComputerPlayerServices {
 public:
  virtual ~ComputerPlayerServices() = default;

  // Starts the team's turn on its computer player when the team is played by the computer.
  virtual void BeginComputerTurn(int /*team*/) {}
  // A new game's start for a computer team: its name, cargo and start square in its start
  // record; true when it ran.
  virtual bool StartComputerPlayer(int /*team*/) { return false; }
};

}  // namespace game
