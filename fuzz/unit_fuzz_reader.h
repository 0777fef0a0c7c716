// The object reader of the fuzz targets that read units, with a way to cut every link among the
// units it read: a damaged file may tie units into cycles that nothing of the game holds, and
// those would outlive the input.
#pragma once

#include "core/smart_file_reader.h"
#include "world/unit.h"

namespace fuzz {

class UnitFuzzReader : public core::SmartFileReader {
 public:
  void CutLinks() {
    for (int16_t i = 0; i < objects.count; ++i) {
      if (auto* unit = dynamic_cast<world::UNITINFO*>(objects.At(i))) {
        unit->ClearUnitLinks();
        unit->activation_list.reset();
      }
    }
  }
};

}  // namespace fuzz
