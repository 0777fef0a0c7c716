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
  // Whether building `type` for the team at square (x, y) starts a mine: always for the mining
  // stations (types 28 and 64); for the platforms (19 and 81) when a deposit the team surveyed
  // lies within one square. Without a computer player only the mining stations are known.
  virtual bool CheckDepositSite(int type, int /*team*/, int /*x*/, int /*y*/) { return type == 28 || type == 64; }
};

}  // namespace world
