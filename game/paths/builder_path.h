// The path of a unit building on the spot: it leads nowhere and only keeps the unit turning.
//
// Binary form, little-endian: s16 x, s16 y. Text form: "x", "y". The end square is not saved.
#pragma once

#include <cstdint>

#include "world/unit_path.h"

namespace game {

class BuilderPath : public world::UnitPath {
 public:
  static inline int16_t typeIndex = 0;
  static core::FileObject* CreateEmpty();

  int16_t GetTypeIndex() const override { return typeIndex; }
  void FileLoad(core::SmartFileReader& reader) override;
  void FileSave(core::SmartFileWriter& writer) override;
  void TextLoad(core::TextStructure& structure) override;
  void TextSave(core::TextFileWriter& writer) override;

  void OnBlocked(world::UNITINFO* /*unit*/) override {}
  // Never affordable: the path is not a move.
  int16_t RemainingCost(world::UNITINFO* /*unit*/) override { return 32767; }
  // The unit turns on toward the facing two places clockwise of its own, where it is seen (or in
  // a network game). Always false.
  bool MoveStep(world::UNITINFO* unit) override;

  int16_t x = 1;  // the step the unit turns toward
  int16_t y = 1;
};

}  // namespace game
