// Game flow's side of what the world model asks of it.
#pragma once

#include "world/game_flow_services.h"

namespace game {

class WorldGameFlowServices : public world::GameFlowServices {
 public:
  // Loads the type's pictures on first use and gives the unit its type's sound table; the order
  // handler tables come with the order dispatcher.
  void SetUnitTypeTables(world::UNITINFO& unit) override;
  std::string ProgramFolder() override;
};

}  // namespace game
