// What the world model asks of game flow: threat maps, unit creation, paths, victory bookkeeping.
#pragma once

#include <string>

#include "world/services.h"

namespace world {

class UNITINFO;

class GameFlowServices {
 public:
  virtual ~GameFlowServices() = default;

  // Sets up a team's threat map for the current map size (ThreatMap::Init).
  virtual void InitThreatMap(int /*team*/) {}
  // Loads the unit's type graphics once and gives the unit its type group's handler table and
  // its type's sound table.
  virtual void SetUnitTypeTables(UNITINFO& /*unit*/) {}
  // The folder of the game's data files, world files among them: empty (the current folder) or
  // ending in a separator.
  virtual std::string ProgramFolder() { return {}; }
};

}  // namespace world
