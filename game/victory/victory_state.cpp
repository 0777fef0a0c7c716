// The one victory record.
#include "game/victory/victory_state.h"

namespace game {

VictoryState& Victory() {
  static VictoryState state;
  return state;
}

}  // namespace game
