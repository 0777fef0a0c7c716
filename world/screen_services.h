// What the world model asks of the game screen: its rules on upgrades, and its message logs.
#pragma once

#include <cstdint>

#include "world/services.h"

namespace world {

class ScreenServices {
 public:
  virtual ~ScreenServices() = default;

  // The cost in gold of the next upgrade step of one attribute (numbered as
  // UnitValues::GetValuePtr) of a unit type for a team; at least 1.
  virtual int16_t GetUpgradeCost(int /*team*/, int /*type*/, int /*attribute*/) { return 1; }
  // Empties the six teams' message logs.
  virtual void ClearMessageLogs() {}
};

}  // namespace world
