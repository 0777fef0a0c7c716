// The square hash with 2000 units on a 112 x 112 map: finding the units of each unit's square,
// and moving every unit to the next square (out of the hash and back in), against reading the
// same squares of a plain per-square table.
#include <benchmark/benchmark.h>

#include <random>
#include <vector>

#include "core/smart_object.h"
#include "world/map_hash_table.h"
#include "world/map_size.h"
#include "world/unit.h"

namespace {

// Measures the square hash against a plain table filled with the same units. Each benchmark builds
// its own field from the same seed, so all start from equal positions and one may move its units
// without disturbing the others. The smart pointers keep the units alive, while the plain table
// holds bare pointers that are good only as long as those are.
constexpr int kUnits = 2000;

struct Field {
  std::vector<core::SmartPointer> units;
  world::MapHashTable table{world::kUnitHashBuckets};
  std::vector<world::UNITINFO*> grid = std::vector<world::UNITINFO*>(world::kMaxMapSize * world::kMaxMapSize);

  Field() {
    std::mt19937 random(7);
    for (int i = 0; i < kUnits; ++i) {
      auto* unit = new world::UNITINFO;
      unit->grid_x = static_cast<int16_t>(random() % world::kMaxMapSize);
      unit->grid_y = static_cast<int16_t>(random() % world::kMaxMapSize);
      units.emplace_back(unit);
      table.AddUnit(unit, true);
      // Row by row, one pointer a square: when two units land on the same square, the later one
      // replaces the earlier here, while the hash is given both.
      grid[unit->grid_y * world::kMaxMapSize + unit->grid_x] = unit;
    }
  }
  ~Field() { table.Clear(); }
};

void BM_SquareHashFindAt(benchmark::State& state) {
  Field field;
  for (auto _ : state) {
    int found = 0;
    for (const core::SmartPointer& held : field.units) {
      const auto* unit = static_cast<const world::UNITINFO*>(held.Get());
      // Units sharing a square are each counted once per unit there, so a pair adds 4, where the
      // plain table adds 2.
      for (core::ListNode* node = field.table.FindAt(unit->grid_x, unit->grid_y); node != nullptr; node = node->Next()) {
        ++found;
      }
    }
    benchmark::DoNotOptimize(found);
  }
  state.SetItemsProcessed(state.iterations() * kUnits);
}
BENCHMARK(BM_SquareHashFindAt);

void BM_PlainGridLookUp(benchmark::State& state) {
  Field field;
  for (auto _ : state) {
    int found = 0;
    for (const core::SmartPointer& held : field.units) {
      const auto* unit = static_cast<const world::UNITINFO*>(held.Get());
      found += field.grid[unit->grid_y * world::kMaxMapSize + unit->grid_x] != nullptr ? 1 : 0;
    }
    benchmark::DoNotOptimize(found);
  }
  state.SetItemsProcessed(state.iterations() * kUnits);
}
BENCHMARK(BM_PlainGridLookUp);

void BM_SquareHashReinsert(benchmark::State& state) {
  Field field;
  for (auto _ : state) {
    for (const core::SmartPointer& held : field.units) {
      auto* unit = static_cast<world::UNITINFO*>(held.Get());
      // RemoveUnit is given only the unit, so it must run while grid_x still names the old square.
      // Column 111 wraps to 0, and after 112 passes each unit is back where it began.
      field.table.RemoveUnit(unit);
      unit->grid_x = static_cast<int16_t>((unit->grid_x + 1) % world::kMaxMapSize);
      field.table.AddUnit(unit, false);
    }
  }
  state.SetItemsProcessed(state.iterations() * kUnits);
}
BENCHMARK(BM_SquareHashReinsert);

}  // namespace
