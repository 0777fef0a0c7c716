// A repair unit's search for the nearest damaged unit of its team among 2000 units on a
// 112 x 112 map (what SeekRepairTarget does over the mobile units), against a plain nearest-unit
// scan by squared distance over the same list.
#include <benchmark/benchmark.h>

#include <random>

#include "core/smart_list.h"
#include "world/distances.h"
#include "world/map_hash_table.h"
#include "world/map_size.h"
#include "world/repair_calls.h"
#include "world/unit.h"
#include "world/unit_type_ids.h"
#include "world/unit_types.h"
#include "world/world_map.h"

namespace {

constexpr int kUnits = 2000;
constexpr int kSide = world::kMaxMapSize;

// Land; tanks of two teams, every third one damaged, all on the map and in the square hash.
struct Field {
  core::SmartList units;
  core::SmartPointer repairer;

  Field() {
    world::UnitTypes = world::DefaultUnitTypes;
    world::worldMap = {};
    world::worldMap.mapWidth = kSide;
    world::worldMap.mapHeight = kSide;
    world::worldMap.surfaceMap.assign(kSide * kSide, world::kSurfaceLand);
    std::mt19937 random(7);
    for (int i = 0; i < kUnits; ++i) {
      auto* unit = new world::UNITINFO;
      unit->unit_type = world::kTank;
      unit->flags = world::UnitTypes[world::kTank].flags;
      unit->team = static_cast<uint8_t>(i % 2);
      unit->id = static_cast<uint16_t>(i + 1);
      unit->visible_to = {1, 1, 0, 0, 0, 0, 0};
      unit->effective_hits = 20;
      unit->hits = i % 3 == 0 ? 10 : 20;
      unit->grid_x = static_cast<int16_t>(random() % kSide);
      unit->grid_y = static_cast<int16_t>(random() % kSide);
      units.PushBack(unit);
      world::mapHashTable.AddUnit(unit, true);
    }
    auto* unit = new world::UNITINFO;
    unit->unit_type = world::kRepairUnit;
    unit->flags = world::UnitTypes[world::kRepairUnit].flags;
    unit->grid_x = kSide / 2;
    unit->grid_y = kSide / 2;
    repairer = unit;
  }
  ~Field() {
    world::mapHashTable.Clear();
    world::worldMap = {};
  }
};

void BM_FindNearestRepairTarget(benchmark::State& state) {
  Field field;
  const auto& repairer = *static_cast<world::UNITINFO*>(field.repairer.Get());
  for (auto _ : state) {
    benchmark::DoNotOptimize(world::FindNearestRepairTarget(field.units, repairer, nullptr, nullptr));
  }
  state.SetItemsProcessed(state.iterations() * kUnits);
}
BENCHMARK(BM_FindNearestRepairTarget);

void BM_NearestUnitByDistance(benchmark::State& state) {
  Field field;
  const auto* repairer = static_cast<world::UNITINFO*>(field.repairer.Get());
  for (auto _ : state) {
    const world::UNITINFO* best = nullptr;
    int32_t bestDistance = world::kNoDistance;
    for (core::ListNode* node = field.units.Head(); node != nullptr; node = node->Next()) {
      const int32_t distance = world::UnitDistanceSquared(repairer, world::ListUnit(node));
      if (distance < bestDistance) {
        best = world::ListUnit(node);
        bestDistance = distance;
      }
    }
    benchmark::DoNotOptimize(best);
  }
  state.SetItemsProcessed(state.iterations() * kUnits);
}
BENCHMARK(BM_NearestUnitByDistance);

}  // namespace
