// The reader of a saved game, which can cut the links among the units it read: a load that is
// refused part way, or a damaged file, may leave units tied into cycles that nothing of the game
// holds any more.
#pragma once

#include "core/smart_file_reader.h"

namespace game {

class SavedGameReader : public core::SmartFileReader {
 public:
  // Every unit read lets go of its unit links, its activation list, its group and its herd. Run
  // before Close once the game's own lists no longer hold what was read.
  void CutObjectLinks();
};

}  // namespace game
