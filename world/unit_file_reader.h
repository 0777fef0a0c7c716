// The object reader of saved units, which can cut the links among the units it read: a damaged
// file, or a load refused part way, may leave units tied into cycles (a unit and its parent, a
// group, a herd, an activation list) that nothing of the game holds any more.
#pragma once

#include "core/smart_file_reader.h"

namespace world {

class UnitFileReader : public core::SmartFileReader {
 public:
  // Every unit read lets go of its group, its herd, its unit links and its activation list. Run
  // before Close once the game's own lists no longer hold what was read.
  void CutUnitLinks();
};

}  // namespace world
