// Millisecond times of the 32-bit tick counter, compared so that they stay right when the
// counter wraps (every 49.7 days): only differences are looked at, never the raw values.
#pragma once

#include <cstdint>

namespace net {

// True when `a` comes before `b`.
inline bool TimeBefore(uint32_t a, uint32_t b) { return static_cast<int32_t>(a - b) < 0; }

// True when `now` is at or after `when`.
inline bool TimeReached(uint32_t now, uint32_t when) { return !TimeBefore(now, when); }

// Milliseconds from `since` to `now`.
inline uint32_t Elapsed(uint32_t now, uint32_t since) { return now - since; }

}  // namespace net
