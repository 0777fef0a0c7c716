// The one record of game flow's globals.
#include "world/game_flow_state.h"

#include <algorithm>
#include <string>

#include "os/trace.h"

namespace world {

GameStateValue& GameStateValue::operator=(int32_t state) {
  os::Trace("state " + std::to_string(state));
  value_ = state;
  return *this;
}

GameFlowState& GameFlow() {
  static GameFlowState state;
  return state;
}

int FrameTicks() { return std::clamp<int>(GameFlow().GameSpeed, 0, kMaxGameSpeed); }

}  // namespace world
