// Feeds arbitrary bytes to the reader of an order packet's build-list block: what it accepts
// leaves at most one entry, of a unit type; what it refuses leaves the list as it was.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "world/unit.h"
#include "world/unit_type_ids.h"
#include "world/unit_types.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  world::UNITINFO unit(world::kConstructor, 0, 1, 0);
  const world::BuildEntry kept{world::kTank, 1, 2};
  unit.build_list->Insert(&kept, 0);
  unit.build_list->Insert(&kept, 0);
  if (unit.ReadBuildListBlock(data, size)) {
    if (unit.build_list->length > 1 || (unit.build_list->length == 1 && !world::IsUnitType(unit.GetFirstBuildType()))) {
      std::abort();
    }
  } else if (unit.build_list->length != 2) {
    std::abort();
  }
  return 0;
}
