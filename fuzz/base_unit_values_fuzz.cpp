// Feeds arbitrary text to the reader of the base unit values: every type must come out with a
// record, whatever the lines hold.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "world/base_unit_values.h"
#include "world/team_unit_values.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  world::TeamUnitValues table;
  world::ReadBaseUnitValues(std::string_view(reinterpret_cast<const char*>(data), size), table);
  for (int type = 0; type < world::kUnitTypeCount; ++type) {
    if (table.Base(type) == nullptr) {
      std::abort();
    }
  }
  return 0;
}
