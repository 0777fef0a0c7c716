// TimerNow and TimerElapsed.
#include "core/timer.h"

#include "os/ticks.h"

namespace core {

uint32_t TimerNow() { return os::TickMs(); }

uint32_t TimerElapsed(uint32_t start) {
  const uint32_t now = TimerNow();
  return now < start ? 0 : now - start;
}

}  // namespace core
