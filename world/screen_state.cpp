// The one record of the game screen's globals.
#include "world/screen_state.h"

namespace world {

ScreenState& GameScreenState() {
  static ScreenState state;
  return state;
}

}  // namespace world
