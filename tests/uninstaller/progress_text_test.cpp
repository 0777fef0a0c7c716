// The byte counts of the main window.
#include "uninstaller/engine/progress_text.h"

#include <gtest/gtest.h>

namespace uninstaller {
namespace {

// Checks how byte counts become text with a dot between groups of three digits, and how a done and
// total pair becomes a position from 0 to 100.
TEST(ProgressText, ThousandsAreSeparatedByDots) {
  EXPECT_EQ(ProgressText(1234, 5678901), "1.234 bytes processados de 5.678.901 bytes a processar");
  EXPECT_EQ(FormatThousands(0), "0");
  EXPECT_EQ(FormatThousands(999), "999");
  EXPECT_EQ(FormatThousands(100000), "100.000");
  EXPECT_EQ(FormatThousands(-1234), "-1.234");
  // The smallest 64-bit number has no positive counterpart, so simply negating it before splitting
  // off the digits would overflow.
  EXPECT_EQ(FormatThousands(INT64_MIN), "-9.223.372.036.854.775.808");
}

TEST(ProgressPosition, RoundsAndReachesAHundredOnlyWithTheWholeTotal) {
  struct Case {
    int64_t done;
    int64_t total;
    int position;
  };
  // Rounding goes to the nearest whole number: 2 of 3 is 66.7 and gives 67, 135 of 200 is 67.5 and
  // gives 68. A zero total gives 0 instead of a division by zero, and results outside 0 to 100 are
  // clamped. The last pair does not fit in 32 bits.
  const Case cases[] = {
      {0, 0, 0},     {5, 0, 0},        {1, 3, 33},      {2, 3, 67},   {135, 135, 100},
      {135, 200, 68}, {-5, 100, 0},    {300, 100, 100}, {int64_t{3000000000}, int64_t{4000000000}, 75},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ProgressPosition(c.done, c.total), c.position) << c.done << " of " << c.total;
  }
}

}  // namespace
}  // namespace uninstaller
