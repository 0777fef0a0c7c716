// Feeds arbitrary bytes to the reader of a saved game's deposit records: what it accepts is at
// most the blank record and 255 deposits, each mined by nothing or by a unit; what it refuses
// leaves the records as they were.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "fuzz/default_unit_types.h"
#include "world/deposits.h"
#include "world/team_unit_values.h"
#include "world/unit.h"
#include "world/unit_file_reader.h"
#include "world/unit_types.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz_support::UseDefaultUnitTypes();
  world::deposits.assign(2, world::MineralInfo{});
  world::UnitFileReader reader;
  reader.OpenMemory(data, size);
  if (!world::ReadDeposits(reader)) {
    if (world::deposits.size() != 2) {
      std::abort();
    }
  } else if (world::deposits.size() > world::kMaxDeposits + 1) {
    std::abort();
  }
  for (const world::MineralInfo& deposit : world::deposits) {
    const auto* mine = static_cast<const world::UNITINFO*>(deposit.mine.Get());
    if (mine != nullptr && !world::IsUnitType(mine->unit_type)) {
      std::abort();
    }
  }
  reader.CutUnitLinks();
  world::deposits.clear();
  return 0;
}
