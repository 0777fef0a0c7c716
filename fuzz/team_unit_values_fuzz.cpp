// Feeds arbitrary bytes to the reader of a team's saved unit values, as a saved game holds them:
// a refused table must be left as it was, an accepted one must hold only unit values and totals.
// The bytes are read as the game reads a save, with the unit reader: a unit found where values
// belong may be tied to itself, and the game cuts the links of the units it read before it lets a
// refused load go.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "world/team_unit_values.h"
#include "world/unit_file_reader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  world::TeamUnitValues table;
  table.credit = 1234;
  world::UnitFileReader reader;
  reader.OpenMemory(data, size);
  const bool loaded = table.FileLoad(reader);
  reader.CutUnitLinks();
  if (!loaded) {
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
