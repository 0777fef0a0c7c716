// Cutting the links among the units a reader read.
#include "world/unit_file_reader.h"

#include "world/unit.h"

namespace world {

void UnitFileReader::CutUnitLinks() {
  for (int16_t i = 0; i < objects.count; ++i) {
    if (auto* unit = dynamic_cast<UNITINFO*>(objects.At(i))) {
      unit->DropOutOfGroup();
      unit->LeaveLinkList();
      unit->ClearUnitLinks();
      unit->activation_list.reset();
    }
  }
}

}  // namespace world
