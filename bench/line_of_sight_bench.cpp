// Scans along the ray tree on a 112 x 112 map of rolling ground, with and without heights, against
// a plain loop over the same disc of squares (row extents, no tree, no heights) that makes the
// same call on each square; and one unit changing square, its radar and scan coverage removed
// and added again, against two such plain discs.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <vector>

#include "bench/rolling_map.h"
#include "game/sight/line_of_sight.h"
#include "game/sight/unit_scan_maps.h"
#include "world/map_hash_table.h"
#include "world/point.h"
#include "world/unit.h"
#include "world/unit_lists.h"
#include "world/unit_type_ids.h"
#include "world/unit_values.h"

namespace {

using bench_support::RollingMap;

constexpr int kSize = bench_support::kMapSize;
constexpr int kCentre = kSize / 2;

// The per-square work of a coverage count: one byte raised where the square is visible.
class CountingScan final : public game::LineOfSightClass {
 public:
  void VisitSquare(uint32_t square, int32_t groundSlope, int32_t targetSlope) override {
    const world::Point at = world::UnpackSquare(square);
    counts[static_cast<size_t>(at.y) * kSize + at.x] += targetSlope >= groundSlope ? 1 : 0;
  }
  std::vector<uint8_t> counts = std::vector<uint8_t>(kSize * kSize);
};

// The plain loop: per row of the disc its extent, clipped to the map, each square visited through
// the same virtual call.
void PlainDisc(game::LineOfSightClass& visitor, const std::vector<int>& extents, int cx, int cy) {
  const int radius = static_cast<int>(extents.size()) / 2;
  for (int dy = -radius; dy <= radius; ++dy) {
    const int y = cy + dy;
    if (y < 0 || y >= kSize) {
      continue;
    }
    const int extent = extents[dy + radius];
    for (int x = std::max(cx - extent, 0); x <= std::min(cx + extent, kSize - 1); ++x) {
      visitor.VisitSquare(world::PackSquare(x, y), 0, 0);
    }
  }
}

std::vector<int> RowExtents(int radius) {
  std::vector<int> extents;
  for (int dy = -radius; dy <= radius; ++dy) {
    int extent = 0;
    while ((extent + 1) * (extent + 1) + dy * dy <= radius * radius) {
      ++extent;
    }
    extents.push_back(extent);
  }
  return extents;
}

// Arguments: the radius, and 1 with heights.
void BM_Scan(benchmark::State& state) {
  RollingMap map;
  CountingScan scan;
  game::LineOfSightClass& visitor = scan;
  const int radius = static_cast<int>(state.range(0));
  const bool heights = state.range(1) != 0;
  for (auto _ : state) {
    visitor.Scan(world::PackSquare(kCentre, kCentre), radius, heights);
  }
  benchmark::DoNotOptimize(scan.counts.data());
}
BENCHMARK(BM_Scan)
    ->ArgsProduct({{1, 3, 5, 10, 15, 20}, {1, 0}})
    ->ArgNames({"radius", "heights"})
    ->Unit(benchmark::kNanosecond);

void BM_PlainDiscLoop(benchmark::State& state) {
  RollingMap map;
  CountingScan scan;
  game::LineOfSightClass* visitor = &scan;
  benchmark::DoNotOptimize(visitor);
  const std::vector<int> extents = RowExtents(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    PlainDisc(*visitor, extents, kCentre, kCentre);
  }
  benchmark::DoNotOptimize(scan.counts.data());
}
BENCHMARK(BM_PlainDiscLoop)
    ->Arg(1)
    ->Arg(3)
    ->Arg(5)
    ->Arg(10)
    ->Arg(15)
    ->Arg(20)
    ->Unit(benchmark::kNanosecond);

// A tank of team 0 with scan 10 steps between two squares among 20 enemies: its radar and scan
// coverage (with heights) is removed at one square and added at the other.
void BM_UnitChangesSquare(benchmark::State& state) {
  RollingMap map;
  core::SmartPointer values = new world::UnitValues;
  static_cast<world::UnitValues*>(values.Get())->scan = 10;
  const auto add = [&](int team, int x, int y, uint16_t id) {
    auto* unit = new world::UNITINFO(world::kTank, team, id, 0);
    unit->base_values = values;
    unit->grid_x = static_cast<int16_t>(x);
    unit->grid_y = static_cast<int16_t>(y);
    world::AddUnitToLists(unit, 0);
    world::mapHashTable.AddUnit(unit, false);
    return unit;
  };
  for (int i = 0; i < 20; ++i) {
    add(1, kCentre - 10 + i, kCentre + (i % 7) - 3, static_cast<uint16_t>(100 + i));
  }
  world::UNITINFO* tank = add(0, kCentre, kCentre, 1);
  game::UpdateUnitScanMaps(*tank, true);
  int step = 1;
  for (auto _ : state) {
    game::UpdateUnitScanMaps(*tank, false);
    tank->grid_x = static_cast<int16_t>(tank->grid_x + step);
    step = -step;
    game::UpdateUnitScanMaps(*tank, true);
  }
  game::UpdateUnitScanMaps(*tank, false);
}
BENCHMARK(BM_UnitChangesSquare)->Unit(benchmark::kNanosecond);

void BM_TwoPlainDiscsOfRadius10(benchmark::State& state) {
  RollingMap map;
  CountingScan scan;
  game::LineOfSightClass* visitor = &scan;
  benchmark::DoNotOptimize(visitor);
  const std::vector<int> extents = RowExtents(10);
  for (auto _ : state) {
    PlainDisc(*visitor, extents, kCentre, kCentre);
    PlainDisc(*visitor, extents, kCentre + 1, kCentre);
  }
  benchmark::DoNotOptimize(scan.counts.data());
}
BENCHMARK(BM_TwoPlainDiscsOfRadius10)->Unit(benchmark::kNanosecond);

}  // namespace
