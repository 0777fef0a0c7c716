// The one record of game flow's globals.
#include "world/game_flow_state.h"

namespace world {

GameFlowState& GameFlow() {
  static GameFlowState state;
  return state;
}

}  // namespace world
