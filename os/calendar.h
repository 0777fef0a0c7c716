// The calendar clock: seconds since 1970, as stamps in saved games use it. Tests fix it so that a
// stamp does not depend on when they run.
#pragma once

#include <cstdint>

namespace os {

// Seconds since 1970-01-01 00:00 UTC, cut to 32 bits; or the fixed value while one is set.
uint32_t CalendarSeconds();

// Fixes the calendar at `seconds` for the lifetime of the object, and lets it run again after.
class ScopedFixedCalendar {
 public:
  explicit ScopedFixedCalendar(uint32_t seconds);
  ~ScopedFixedCalendar();
  ScopedFixedCalendar(const ScopedFixedCalendar&) = delete;
  ScopedFixedCalendar& operator=(const ScopedFixedCalendar&) = delete;
  void Set(uint32_t seconds);
};

}  // namespace os
