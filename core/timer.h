// The game's millisecond clock, which every time budget, delay and time-out of the game reads.
#pragma once

#include <cstdint>

namespace core {

// The tick counter (os::TickMs): milliseconds since the program started, so the unsigned count
// wraps only after 49.7 days.
uint32_t TimerNow();

// The milliseconds from `start` to now; 0 when the clock reads less than `start`.
uint32_t TimerElapsed(uint32_t start);

}  // namespace core
