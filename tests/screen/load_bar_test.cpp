// The loading bar's minimap columns for a percentage.
#include "core/loading_bar.h"

#include <gtest/gtest.h>

namespace core {
namespace {

TEST(LoadingBar, ColumnsGrowToTheWholeMinimapAtThreeQuarters) {
  const std::pair<int, int> cases[] = {
      {0, 0}, {1, 1}, {2, 2}, {74, 110}, {75, 112}, {100, 112}, {-5, 0}, {250, 112},
  };
  for (const auto& [percent, columns] : cases) {
    EXPECT_EQ(LoadBarColumns(percent), columns) << percent;
  }
}

}  // namespace
}  // namespace core
