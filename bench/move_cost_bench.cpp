// The move cost of every square of a 112 x 112 map holding 2000 units (what a path search over
// the whole map asks), against reading each square's surface byte.
#include <benchmark/benchmark.h>

#include <random>
#include <vector>

#include "core/smart_object.h"
#include "world/map_hash_table.h"
#include "world/map_size.h"
#include "world/move_cost.h"
#include "world/unit.h"
#include "world/unit_type_ids.h"
#include "world/unit_types.h"
#include "world/world_map.h"

namespace {

constexpr int kUnits = 2000;
constexpr int kSide = world::kMaxMapSize;
constexpr int kGunTurret = 22;

// Land with every eighth square water and every fifth rough; tanks, roads and turrets of two
// teams, seen by each other.
struct Field {
  std::vector<core::SmartPointer> units;

  Field() {
    world::UnitTypes = world::DefaultUnitTypes;
    world::worldMap = {};
    world::worldMap.mapWidth = kSide;
    world::worldMap.mapHeight = kSide;
    for (int i = 0; i < kSide * kSide; ++i) {
      world::worldMap.surfaceMap.push_back(i % 8 == 0 ? world::kSurfaceWater : i % 5 == 0 ? world::kSurfaceRough
                                                                                         : world::kSurfaceLand);
    }
    std::mt19937 random(7);
    const int types[] = {world::kTank, world::kRoad, kGunTurret};
    for (int i = 0; i < kUnits; ++i) {
      auto* unit = new world::UNITINFO;
      unit->unit_type = types[i % 3];
      unit->flags = world::UnitTypes[unit->unit_type].flags;
      unit->team = static_cast<uint8_t>(i % 2);
      unit->id = static_cast<uint16_t>(i + 1);
      unit->visible_to = {1, 1, 0, 0, 0, 0, 0};
      unit->grid_x = static_cast<int16_t>(random() % kSide);
      unit->grid_y = static_cast<int16_t>(random() % kSide);
      units.emplace_back(unit);
      world::mapHashTable.AddUnit(unit, true);
    }
  }
  ~Field() {
    world::mapHashTable.Clear();
    world::worldMap = {};
  }
};

void BM_MoveCostOfEverySquare(benchmark::State& state) {
  Field field;
  for (auto _ : state) {
    int total = 0;
    for (int y = 0; y < kSide; ++y) {
      for (int x = 0; x < kSide; ++x) {
        total += world::GetSquareMoveCost(world::kTank, 0, x, y, world::kMoveOtherTeamsBlock);
      }
    }
    benchmark::DoNotOptimize(total);
  }
  state.SetItemsProcessed(state.iterations() * kSide * kSide);
}
BENCHMARK(BM_MoveCostOfEverySquare);

void BM_SurfaceOfEverySquare(benchmark::State& state) {
  Field field;
  for (auto _ : state) {
    int total = 0;
    for (int y = 0; y < kSide; ++y) {
      for (int x = 0; x < kSide; ++x) {
        total += world::worldMap.surfaceMap[y * kSide + x];
      }
    }
    benchmark::DoNotOptimize(total);
  }
  state.SetItemsProcessed(state.iterations() * kSide * kSide);
}
BENCHMARK(BM_SurfaceOfEverySquare);

}  // namespace
