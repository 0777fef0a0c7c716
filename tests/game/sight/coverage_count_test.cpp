// Coverage counts keep their 8 bits: a count that would pass 255 or go below 0 means an add and a
// remove that do not match, which debug builds stop at.
#include "game/sight/coverage_count.h"

#include <gtest/gtest.h>

namespace game {
namespace {

TEST(CoverageCountDeathTest, AnUnmatchedRemoveOrA256thScannerStopsADebugBuild) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  uint8_t cell = 1;
  EXPECT_EQ(CountDown(cell), 0);
  EXPECT_EQ(CountUp(cell), 1);
  uint8_t empty = 0;
  EXPECT_DEBUG_DEATH(CountDown(empty), "never added");
  uint8_t full = 0xFF;
  EXPECT_DEBUG_DEATH(CountUp(full), "more than 255");
}

}  // namespace
}  // namespace game
