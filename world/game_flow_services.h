// What the world model asks of game flow: threat maps, unit creation, paths, victory bookkeeping.
#pragma once

#include "world/services.h"

namespace world {

class GameFlowServices {
 public:
  virtual ~GameFlowServices() = default;

  // Sets up a team's threat map for the current map size (ThreatMap::Init).
  virtual void InitThreatMap(int /*team*/) {}
};

}  // namespace world
