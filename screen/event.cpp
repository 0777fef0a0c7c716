// The shared counter of event type ids.
#include "screen/event.h"

namespace screen {

int16_t NextEventTypeId() {
  static int16_t next = 0;  // a function-local counter is set up before the first class asks
  return next++;
}

}  // namespace screen
