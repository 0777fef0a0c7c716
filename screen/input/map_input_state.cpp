// The input pass's state.
#include "screen/input/map_input_state.h"

namespace screen {

MapInputState& GameMapInput() {
  static MapInputState state;
  return state;
}

}  // namespace screen
