// The one record of game flow's globals.
#include "world/game_flow_state.h"

#include <algorithm>

namespace world {

GameFlowState& GameFlow() {
  static GameFlowState state;
  return state;
}

int FrameTicks() { return std::clamp<int>(GameFlow().GameSpeed, 0, kMaxGameSpeed); }

}  // namespace world
