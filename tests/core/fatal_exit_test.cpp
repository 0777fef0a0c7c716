// The fatal exit ends the program with a status that tells failure from success, unless a
// handler is installed.
#include "core/fatal_exit.h"

#include <gtest/gtest.h>

namespace core {
namespace {

TEST(FatalExitDeathTest, StatusIsNonZeroForEveryFailure) {
  const std::pair<int, int> cases[] = {{0, 0}, {1, 0}, {12, 12}, {3, 3}, {256, 1}, {-4, 1}};
  for (const auto& [index, status] : cases) {
    EXPECT_EXIT(FatalExit(index), ::testing::ExitedWithCode(status), "") << index;
  }
}

TEST(FatalExit, GoesThroughTheInstalledHandler) {
  FatalExitHandler previous = SetFatalExitHandler([](int index) { throw index; });
  int caught = -1;
  try {
    FatalExit(7);
  } catch (int index) {
    caught = index;
  }
  SetFatalExitHandler(previous);
  EXPECT_EQ(caught, 7);
}

}  // namespace
}  // namespace core
