// What game flow asks of the computer player above it, which it may not include: each computer
// team's turn. The computer player installs its implementation (world::InstallServices) before
// start-up; the base class does nothing, so game flow runs without it in tests and tools.
#pragma once

#include "world/services.h"

namespace game {

class ComputerPlayerServices {
 public:
  virtual ~ComputerPlayerServices() = default;

  // Starts the team's turn on its computer player when the team is played by the computer.
  virtual void BeginComputerTurn(int /*team*/) {}
};

}  // namespace game
