// The calendar clock from the system's real-time clock.
#include "os/calendar.h"

#include <atomic>
#include <chrono>

namespace os {
namespace {

// Gives the time from the system clock, or the seconds a ScopedFixedCalendar holds in two atomics
// shared by the whole process.
std::atomic<bool> fixed{false};
std::atomic<uint32_t> fixedSeconds{0};

}  // namespace

uint32_t CalendarSeconds() {
  if (fixed.load()) {
    return fixedSeconds.load();
  }
  const auto now = std::chrono::system_clock::now().time_since_epoch();
  return static_cast<uint32_t>(std::chrono::duration_cast<std::chrono::seconds>(now).count());
}

ScopedFixedCalendar::ScopedFixedCalendar(uint32_t seconds) {
  Set(seconds);
  // The flag goes up after the value, so a reader that sees it finds these seconds.
  fixed.store(true);
}

ScopedFixedCalendar::~ScopedFixedCalendar() { fixed.store(false); }

void ScopedFixedCalendar::Set(uint32_t seconds) { fixedSeconds.store(seconds); }

}  // namespace os
