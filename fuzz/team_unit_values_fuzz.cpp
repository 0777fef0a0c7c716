// Feeds arbitrary bytes to the reader of a team's saved unit values, as a saved game holds them:
// a refused table must be left as it was, an accepted one must hold only unit values and totals.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "core/smart_file_reader.h"
#include "world/team_unit_values.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  world::TeamUnitValues table;
  table.credit = 1234;
  core::SmartFileReader reader;
  reader.OpenMemory(data, size);
  if (!table.FileLoad(reader)) {
    if (table.credit != 1234 || table.totals != 0) {
      std::abort();
    }
    return 0;
  }
  for (int type = 0; type < world::kUnitTypeCount; ++type) {
    for (const core::SmartPointer* values : {&table.baseValues[type], &table.currentValues[type]}) {
      if (*values != 0 && dynamic_cast<world::UnitValues*>(values->Get()) == nullptr) {
        std::abort();
      }
    }
  }
  if (table.totals != 0 && dynamic_cast<world::Complex*>(table.totals.Get()) == nullptr) {
    std::abort();
  }
  return 0;
}
