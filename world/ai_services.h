// What the world model asks of the computer player: its per-team tables and upgrade planning.
#pragma once

#include "world/services.h"

namespace world {

class AiServices {
 public:
  virtual ~AiServices() = default;

  // Empties the team's purchase list (ComputerPurchaseList).
  virtual void ClearPurchaseList(int /*team*/) {}
  // Clears the team's unit-type counts and buildable flags (TeamUnitCounts::Clear).
  virtual void ClearUnitCounts(int /*team*/) {}
  // Refills the team's researchTargets from its upgrade plan; asked before a computer team
  // chooses a research topic.
  virtual void PlanComputerUpgrades(int /*team*/) {}
};

}  // namespace world
