// A plain Dijkstra over a path finder's cost map, with a binary heap: the reference the path
// search is checked and measured against. Steps go to the eight neighbours, enter only squares
// of a cost, cost the entered square's cost (half as much again on a diagonal) and, under the
// carrier rule, never join a square the carrier may not enter and one only it may enter. The
// search ends at the first goal taken off the heap, the cheapest one.
#pragma once

#include <cstdint>
#include <functional>
#include <queue>
#include <utility>
#include <vector>

#include "game/paths/ground_path.h"
#include "game/paths/path_cost_map.h"
#include "world/directions.h"
#include "world/player_map_grids.h"
#include "world/point.h"

namespace testing_support {

struct DijkstraAnswer {
  int32_t cost = -1;  // -1: no goal reached
  int expansions = 0;
};

inline DijkstraAnswer PlainDijkstra(const world::ByteGrid& costs, world::Point start,
                                    const std::vector<world::Point>& goals,
                                    bool carrierRule = false) {
  const int width = costs.Width();
  const int height = costs.Height();
  auto index = [height](int x, int y) { return static_cast<size_t>(x) * height + y; };
  std::vector<uint8_t> goal(static_cast<size_t>(width) * height, 0);
  for (const world::Point square : goals) {
    goal[index(square.x, square.y)] = 1;
  }
  std::vector<int32_t> best(goal.size(), INT32_MAX);
  using Entry = std::pair<int32_t, size_t>;
  std::priority_queue<Entry, std::vector<Entry>, std::greater<Entry>> heap;
  best[index(start.x, start.y)] = 0;
  heap.push({0, index(start.x, start.y)});
  DijkstraAnswer answer;
  while (!heap.empty()) {
    const auto [cost, at] = heap.top();
    heap.pop();
    if (cost > best[at]) {
      continue;
    }
    ++answer.expansions;
    if (goal[at] != 0) {
      answer.cost = cost;
      return answer;
    }
    const int x = static_cast<int>(at / height);
    const int y = static_cast<int>(at % height);
    const uint8_t left = costs.At(x, y);
    for (int direction = 0; direction < world::kDirections; ++direction) {
      const world::Point step = world::kDirectionSteps[direction];
      const int nx = x + step.x;
      const int ny = y + step.y;
      if (!costs.Contains(nx, ny)) {
        continue;
      }
      const uint8_t entered = costs.At(nx, ny);
      const int price = entered & game::kPathCostBits;
      const bool split = carrierRule && (((left & game::kPathCarrierCannotEnter) != 0 &&
                                          (entered & game::kPathOnlyCarrierEnters) != 0) ||
                                         ((left & game::kPathOnlyCarrierEnters) != 0 &&
                                          (entered & game::kPathCarrierCannotEnter) != 0));
      if (price == 0 || split) {
        continue;
      }
      const int32_t next = cost + ((direction & 1) != 0 ? game::DiagonalCost(price) : price);
      if (next < best[index(nx, ny)]) {
        best[index(nx, ny)] = next;
        heap.push({next, index(nx, ny)});
      }
    }
  }
  return answer;
}

// What a ground path's steps cost from `start` on the cost map, and where they end; -1 when a
// step is not to a neighbour or enters a square without a cost.
inline std::pair<int32_t, world::Point> CostAlong(const world::ByteGrid& costs, world::Point start,
                                                  const game::GroundPath& path) {
  world::Point at = start;
  int32_t total = 0;
  for (int16_t i = 0; i < path.StepCount(); ++i) {
    const game::PathStep step = path.StepAt(i);
    if (step.dx < -1 || step.dx > 1 || step.dy < -1 || step.dy > 1 ||
        (step.dx == 0 && step.dy == 0)) {
      return {-1, at};
    }
    at = {static_cast<int16_t>(at.x + step.dx), static_cast<int16_t>(at.y + step.dy)};
    if (!costs.Contains(at.x, at.y) || (costs.At(at.x, at.y) & game::kPathCostBits) == 0) {
      return {-1, at};
    }
    const int price = costs.At(at.x, at.y) & game::kPathCostBits;
    total += step.dx != 0 && step.dy != 0 ? game::DiagonalCost(price) : price;
  }
  return {total, at};
}

}  // namespace testing_support
