// The library's bounded, rate-limited debug log.
#include "net/net_log.h"

#include <cstdarg>
#include <cstdio>

#include "os/ticks.h"
#include "platform/debug_output.h"

namespace net {

// Formats a line, counts it against a one-second window and passes it to the sink or, without one,
// the platform hook. Lines over the limit are only counted: 150 calls in one window write 100, and
// the next window opens with a note of 50.
void tNetLog::Log(const char* format, ...) {
  uint32_t now = os::TickMs();
  // The unsigned difference stays right when the tick counter wraps.
  if (now - windowStart_ >= 1000) {
    windowStart_ = now;
    linesInWindow_ = 0;
    if (suppressed_ > 0) {
      char note[64];
      std::snprintf(note, sizeof note, "NetLog: %d lines suppressed\n", suppressed_);
      suppressed_ = 0;
      ++linesInWindow_;
      Write(note);
    }
  }
  if (linesInWindow_ >= kLinesPerSecond) {
    ++suppressed_;
    return;
  }
  ++linesInWindow_;
  char line[kLineCapacity];
  va_list arguments;
  va_start(arguments, format);
  std::vsnprintf(line, sizeof line, format, arguments);
  va_end(arguments);
  Write(line);
}

void tNetLog::Write(const char* line) {
  if (sink_) {
    sink_(line);
  } else if (platform::DebugOutputHook != nullptr) {
    platform::DebugOutputHook(line);
  }
}

}  // namespace net
