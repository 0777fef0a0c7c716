// A search across the test maze, drawn four pixels a square for a person to look at, as
// "path_search.ppm" in QOR2_LOOK_DIR when it is set, else in the test's own folder: the cost map
// (dark: no way; green 4, brown 8, blue 12), the squares the forward search reached tinted red,
// those the backward search reached tinted blue (both: purple), the path yellow, the start white
// and the goal cyan.
#include <gtest/gtest.h>

#include <climits>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <vector>

#include "game/paths/path_cost_map.h"
#include "game/paths/path_manager.h"
#include "game/paths/path_search.h"
#include "tests/game/paths/path_fixture.h"
#include "tests/support/counted_budget_gate.h"
#include "tests/support/plain_dijkstra.h"
#include "tests/support/temp_dir.h"
#include "tools/path_test_maps.h"
#include "world/unit_type_ids.h"

namespace game {
namespace {

using game_test::AsGround;
using game_test::PathWorld;
using game_test::RecordedRequest;
using world::Point;

// In squares; at four pixels a square the picture is 448 pixels wide and high.
constexpr int kSide = 112;
constexpr int kScale = 4;

// WritePicture copies three bytes straight from this struct into the file, so the fields must stay
// single bytes in the order red, green, blue.
struct Rgb {
  uint8_t r, g, b;
};

Rgb CostColour(uint8_t cell) {
  // Masks off the flag bits, so a square with a carrier or end flag gets the colour of its price.
  // Price 2 is light grey, and any price not listed falls to blue.
  switch (cell & kPathCostBits) {
    case 0:
      return {30, 30, 30};
    case 2:
      return {200, 200, 200};
    case 4:
      return {90, 170, 80};
    case 8:
      return {150, 110, 60};
    default:
      return {50, 90, 200};
  }
}

void WritePicture(const std::filesystem::path& file, const world::ByteGrid& costs,
                  const TwoWaySearch& search, Point start, const GroundPath& path) {
  std::vector<Rgb> squares(static_cast<size_t>(kSide) * kSide);
  for (int y = 0; y < kSide; ++y) {
    for (int x = 0; x < kSide; ++x) {
      Rgb colour = CostColour(costs.At(x, y));
      // A square counts as reached when its cost lies below kUnreached, whether or not the search
      // went on to expand it.
      const bool forward =
          search.Forward().CostAt({static_cast<int16_t>(x), static_cast<int16_t>(y)}) <
          PathSearch::kUnreached;
      const bool backward =
          search.Backward().CostAt({static_cast<int16_t>(x), static_cast<int16_t>(y)}) <
          PathSearch::kUnreached;
      // Moves red halfway to 255 and halves the rest: the green of price 4, (90, 170, 80), becomes
      // (172, 85, 40). The backward tint works on that result and gives (86, 42, 147), which is
      // why squares reached by both look purple.
      if (forward) {
        colour = {static_cast<uint8_t>((colour.r + 255) / 2), static_cast<uint8_t>(colour.g / 2),
                  static_cast<uint8_t>(colour.b / 2)};
      }
      if (backward) {
        colour = {static_cast<uint8_t>(colour.r / 2), static_cast<uint8_t>(colour.g / 2),
                  static_cast<uint8_t>((colour.b + 255) / 2)};
      }
      squares[static_cast<size_t>(y) * kSide + x] = colour;
    }
  }
  // The steps are offsets from square to square, so the position is summed up from the start.
  Point at = start;
  squares[static_cast<size_t>(at.y) * kSide + at.x] = {255, 255, 255};
  for (const Point step : path.Steps()) {
    at += step;
    squares[static_cast<size_t>(at.y) * kSide + at.x] = {255, 230, 0};
  }
  // Painted after the loop because the last step has just coloured this square yellow.
  squares[static_cast<size_t>(at.y) * kSide + at.x] = {0, 255, 255};
  // Binary mode keeps the pixel bytes as they are; in text mode some platforms would expand a byte
  // that equals a newline.
  std::ofstream out(file, std::ios::binary);
  // The header of a binary PPM: its type, the width and height, and the largest value of a colour
  // channel.
  out << "P6\n" << kSide * kScale << " " << kSide * kScale << "\n255\n";
  for (int y = 0; y < kSide * kScale; ++y) {
    for (int x = 0; x < kSide * kScale; ++x) {
      // Integer division maps each block of kScale by kScale pixels to one square, so pixels 0 to
      // 3 all show square 0.
      const Rgb& pixel = squares[static_cast<size_t>(y / kScale) * kSide + x / kScale];
      out.write(reinterpret_cast<const char*>(&pixel), 3);
    }
  }
}

TEST(PathSearchLook, APathAcrossTheMazeAndTheSquaresEachSearchReached) {
  PathWorld world;
  world.UseMap(tools::DrawPathTestMap(tools::PathTestMap::kMaze, kSide, 38));
  world::UNITINFO& tank = *world.Mover(world::kTank, 0, 1, 1);
  const Point start{1, 1};
  const Point goal{kSide - 2, kSide - 2};
  auto* request = new RecordedRequest(&tank, 0, goal);
  const core::SmartPointer held(request);
  ThePathManager().Add(request);
  testing_support::CountedBudgetGate gate(INT_MAX);
  ThePathManager().Process(gate);
  ASSERT_EQ(request->answers.size(), 1u);
  ASSERT_NE(request->answers[0].Get(), nullptr);
  const GroundPath& path = AsGround(request->answers[0]);
  // The manager still holds the cost map and the search after answering. They belong to the
  // request just served, so they are read before another one is added.
  const world::ByteGrid& costs = *ThePathManager().CostMap();
  const auto [cost, end] = testing_support::CostAlong(costs, start, path);
  EXPECT_EQ(end, goal);
  const testing_support::DijkstraAnswer best = testing_support::PlainDijkstra(costs, start, {goal});
  // The plain Dijkstra gives the lowest possible cost. The path may cost more but not less; both
  // costs are recorded so that the gap can be seen.
  EXPECT_GE(cost, best.cost);
  RecordProperty("path_cost", cost);
  RecordProperty("dijkstra_cost", best.cost);

  const TwoWaySearch& search = *ThePathManager().Search();
  int forward = 0;
  int backward = 0;
  for (int y = 0; y < kSide; ++y) {
    for (int x = 0; x < kSide; ++x) {
      // Each comparison adds 0 or 1, so this counts the reached squares.
      forward += search.Forward().CostAt({static_cast<int16_t>(x), static_cast<int16_t>(y)}) <
                 PathSearch::kUnreached;
      backward += search.Backward().CostAt({static_cast<int16_t>(x), static_cast<int16_t>(y)}) <
                  PathSearch::kUnreached;
    }
  }
  RecordProperty("forward_reached", forward);
  RecordProperty("backward_reached", backward);
  // A path through the maze cannot be found by walking its own squares alone, so the forward
  // search must have reached more squares than the path has steps.
  EXPECT_GT(forward, path.StepCount());
  testing_support::TempDir folder;
  const char* lookDir = std::getenv("QOR2_LOOK_DIR");
  WritePicture(
      std::filesystem::path(lookDir != nullptr ? lookDir : folder.path()) / "path_search.ppm",
      costs, search, start, path);
}

}  // namespace
}  // namespace game
