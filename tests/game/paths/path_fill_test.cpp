// The path finder's flood fill against a plain eight-way breadth-first fill.
#include "game/paths/path_fill.h"

#include <gtest/gtest.h>

#include <deque>
#include <random>
#include <string>

#include "game/grid/byte_map.h"
#include "game/paths/path_cost_map.h"

namespace game {
namespace {

// Columns of every length around the eight cells the fill passes at a time, costs of every
// value, and cells reached before the fill (which it neither enters nor passes through).
TEST(PathFillTest, ReachesWhatAPlainEightWayFillReaches) {
  std::mt19937 random(113);
  for (int trial = 0; trial < 300; ++trial) {
    const int width = 1 + static_cast<int>(random() % 30);
    const int height = 1 + static_cast<int>(random() % 40);
    ByteMap costs(width, height);
    const int open = 2 + static_cast<int>(random() % 8);  // in ten cells
    for (int x = 0; x < width; ++x) {
      for (int y = 0; y < height; ++y) {
        uint8_t cell = random() % 10 < static_cast<unsigned>(open) ? 1 + random() % 15 : 0;
        cell |= random() % 23 == 0 ? kPathReached : 0;
        cell |= random() % 5 == 0 ? kPathEndSquare | kPathCarrierCannotEnter : 0;
        costs.Cell(x, y) = cell;
      }
    }
    const int sx = static_cast<int>(random() % width);
    const int sy = static_cast<int>(random() % height);
    costs.Cell(sx, sy) = (costs.At(sx, sy) & ~(kPathCostBits | kPathReached)) | 4;
    ByteMap expected = costs;
    const auto fillable = [&expected](int x, int y) {
      const uint8_t cell = expected.At(x, y);
      return (cell & kPathCostBits) != 0 && (cell & kPathReached) == 0;
    };
    std::deque<std::pair<int, int>> queue = {{sx, sy}};
    expected.Cell(sx, sy) |= kPathReached;
    int count = 1;
    while (!queue.empty()) {
      const auto [x, y] = queue.front();
      queue.pop_front();
      for (int dx = -1; dx <= 1; ++dx) {
        for (int dy = -1; dy <= 1; ++dy) {
          const int nx = x + dx;
          const int ny = y + dy;
          if (expected.Contains(nx, ny) && fillable(nx, ny)) {
            expected.Cell(nx, ny) |= kPathReached;
            queue.push_back({nx, ny});
            ++count;
          }
        }
      }
    }
    const std::string what = "trial " + std::to_string(trial);
    EXPECT_EQ(PathFill(costs).Fill(sx, sy), count) << what;
    for (int x = 0; x < width; ++x) {
      for (int y = 0; y < height; ++y) {
        ASSERT_EQ(costs.At(x, y), expected.At(x, y)) << what << " at " << x << "," << y;
      }
    }
  }
}

}  // namespace
}  // namespace game
