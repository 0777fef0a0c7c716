// The game screen's globals that the world model reads: who looks at the map and what is
// selected. The game screen owns and sets them. One record, so a test resets it whole
// (GameScreenState() = {}).
#pragma once

#include <cstdint>

#include "core/smart_object.h"

namespace world {

struct ScreenState {
  // The team whose screen is shown; 6 for an observer, who sees every unit except mines.
  uint8_t ViewingTeam = 0;
  core::SmartPointer SelectedUnit;  // the unit selected on the game screen, or null
  uint8_t SeeAll = 0;  // debug view: every unit counts as seen; cleared at each game start
};

ScreenState& GameScreenState();

}  // namespace world
