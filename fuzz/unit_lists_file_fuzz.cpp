// Feeds arbitrary bytes to the readers of a saved game's unit records: a unit list, then the
// square hash, then the id hash, from one object stream. What they accept holds only units of
// real types and teams, on squares that hash to their buckets.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "fuzz/default_unit_types.h"
#include "world/map_hash_table.h"
#include "world/team_unit_values.h"
#include "world/unit.h"
#include "world/unit_file_reader.h"
#include "world/unit_id_hash_table.h"
#include "world/unit_list_files.h"
#include "world/unit_types.h"

namespace {

void CheckUnit(const core::SmartObject* object) {
  const auto* unit = dynamic_cast<const world::UNITINFO*>(object);
  if (unit == nullptr || !world::IsUnitType(unit->unit_type) || !world::IsUnitTeam(unit->team)) {
    std::abort();
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz_support::UseDefaultUnitTypes();
  world::UnitFileReader reader;
  reader.OpenMemory(data, size);
  core::SmartList list;
  world::MapHashTable squares(world::kUnitHashBuckets);
  world::UnitIdHashTable ids(world::kUnitHashBuckets);
  if (world::ReadUnitList(list, reader)) {
    for (core::ListNode* node = list.Head(); node != nullptr; node = node->Next()) {
      CheckUnit(node->payload.Get());
    }
  }
  if (squares.FileLoad(reader)) {
    for (const core::SmartList& bucket : squares.buckets) {
      for (core::ListNode* entry = bucket.Head(); entry != nullptr; entry = entry->Next()) {
        const auto* square = static_cast<const world::MapHashList*>(entry->payload.Get());
        // Every entry is found where it lies.
        if (squares.FindAt(square->x, square->y) != square->units.Head()) {
          std::abort();
        }
        for (core::ListNode* node = square->units.Head(); node != nullptr; node = node->Next()) {
          CheckUnit(node->payload.Get());
        }
      }
    }
  }
  if (ids.FileLoad(reader)) {
    for (const core::SmartList& bucket : ids.buckets) {
      for (core::ListNode* node = bucket.Head(); node != nullptr; node = node->Next()) {
        CheckUnit(node->payload.Get());
      }
    }
  }
  reader.CutUnitLinks();
  list.Clear();
  squares.Clear();
  ids.DestroyAll();
  return 0;
}
