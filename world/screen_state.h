// The game screen's globals that the world model reads: who looks at the map and what is
// selected. The game screen owns and sets them. One record, so a test resets it whole
// (GameScreenState() = {}).
#pragma once

#include <cstdint>

#include "core/smart_object.h"

namespace world {

// The viewing team of an observer, who sees every unit except mines.
constexpr uint8_t kObserverTeam = 6;

struct ScreenState {
  uint8_t ViewingTeam = 0;     // the team whose screen is shown
  core::SmartPointer SelectedUnit;  // the unit selected on the game screen, or null
  uint8_t SeeAll = 0;          // debug view: every unit counts as seen; cleared at each game start
};

ScreenState& GameScreenState();

}  // namespace world
