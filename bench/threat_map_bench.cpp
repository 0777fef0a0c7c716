// A team's threat map on a 112 x 112 map: one enemy footprint (a fast gun: inner radius 6, outer
// 10) applied and removed, against a plain loop over the disc of its outer radius; and the danger
// of the whole map for a tank with 60 enemy footprints on it and an enemy that scans everything,
// against a plain loop that writes every cell of the same grid.
#include <benchmark/benchmark.h>

#include <random>
#include <vector>

#include "bench/rolling_map.h"
#include "game/threat/threat_map.h"
#include "world/unit.h"
#include "world/unit_type_ids.h"

namespace {

constexpr int kSize = bench_support::kMapSize;

// The rolling map with team 0's threat map set up.
struct ThreatField {
  ThreatField() { game::ThreatMaps()[0].Init(0); }
  ~ThreatField() { game::ThreatMaps()[0].Free(); }
  bench_support::RollingMap map;
};

world::ThreatFootprint Gun(int x, int y) {
  world::ThreatFootprint footprint;
  footprint.attack = 12;
  footprint.x = static_cast<int16_t>(x);
  footprint.y = static_cast<int16_t>(y);
  footprint.innerRadius = 6;
  footprint.innerWeight = 10;
  footprint.outerRadius = 10;
  footprint.outerWeight = 2;
  footprint.valid = 1;
  return footprint;
}

void BM_ThreatFootprintAppliedAndRemoved(benchmark::State& state) {
  ThreatField field;
  game::ThreatMap& map = game::ThreatMaps()[0];
  world::ThreatFootprint footprint = Gun(kSize / 2, kSize / 2);
  for (auto _ : state) {
    map.ApplyFootprint(world::kTank, 1, footprint, true);
    map.ApplyFootprint(world::kTank, 1, footprint, false);
  }
  benchmark::DoNotOptimize(map.surfaceVsSurface.Cell(kSize / 2, kSize / 2));
}
BENCHMARK(BM_ThreatFootprintAppliedAndRemoved)->Unit(benchmark::kMicrosecond);

// The disc of radius 10, each square's cell raised once.
void BM_PlainDiscOfTheOuterRadius(benchmark::State& state) {
  ThreatField field;
  game::IntGrid& grid = game::ThreatMaps()[0].surfaceVsSurface;
  for (auto _ : state) {
    for (int dy = -10; dy <= 10; ++dy) {
      for (int dx = -10; dx <= 10; ++dx) {
        if (dx * dx + dy * dy <= 100) {
          grid.Cell(kSize / 2 + dx, kSize / 2 + dy).sum += 1;
        }
      }
    }
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_PlainDiscOfTheOuterRadius)->Unit(benchmark::kMicrosecond);

void BM_DangerOfTheWholeMap(benchmark::State& state) {
  ThreatField field;
  game::ThreatMap& map = game::ThreatMaps()[0];
  std::mt19937 random(7);
  std::vector<world::ThreatFootprint> footprints;
  for (int i = 0; i < 60; ++i) {
    footprints.push_back(
        Gun(static_cast<int>(random() % kSize), static_cast<int>(random() % kSize)));
    map.ApplyFootprint(i % 2 == 0 ? world::kTank : world::kFighter, 1, footprints.back(), true);
  }
  world::teams[1].scanMap.assign(world::teams[1].scanMap.size(), 1);
  core::SmartPointer tank = new world::UNITINFO(world::kTank, 0, 1, 0);
  const world::UNITINFO& unit = *static_cast<world::UNITINFO*>(tank.Get());
  game::ShortGrid out;
  for (auto _ : state) {
    map.GetDangerRect(unit, out, 0, 0, kSize, kSize);
  }
  benchmark::DoNotOptimize(out.Cell(kSize / 2, kSize / 2));
  state.SetItemsProcessed(state.iterations() * kSize * kSize);
}
BENCHMARK(BM_DangerOfTheWholeMap)->Unit(benchmark::kMicrosecond);

void BM_PlainFillOfTheWholeMap(benchmark::State& state) {
  ThreatField field;
  game::ShortGrid out;
  out.Resize(kSize, kSize);
  for (auto _ : state) {
    for (int x = 0; x < kSize; ++x) {
      for (int y = 0; y < kSize; ++y) {
        out.Cell(x, y) = static_cast<int16_t>(x + y);
      }
    }
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * kSize * kSize);
}
BENCHMARK(BM_PlainFillOfTheWholeMap)->Unit(benchmark::kMicrosecond);

}  // namespace
