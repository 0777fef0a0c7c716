// The calendar clock: the system's time, or a fixed one for tests.
#include "os/calendar.h"

#include <gtest/gtest.h>

namespace os {
namespace {

TEST(CalendarTest, RunsOnTheSystemClockUnlessFixed) {
  constexpr uint32_t kYear2020 = 1577836800;
  EXPECT_GT(CalendarSeconds(), kYear2020);
  {
    ScopedFixedCalendar calendar(1000);
    EXPECT_EQ(CalendarSeconds(), 1000u);
    calendar.Set(1001);
    EXPECT_EQ(CalendarSeconds(), 1001u);
  }
  EXPECT_GT(CalendarSeconds(), kYear2020);
}

}  // namespace
}  // namespace os
