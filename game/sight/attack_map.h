// The weapon ranges that the Range overlay shows: per square of the map view's range map
// (screen::TileRangeMap), how many of the shown units can reach it, counted up and down as units
// are shown, hidden and moved.
#pragma once

#include <cstdint>

#include "core/smart_object.h"
#include "game/sight/line_of_sight.h"

namespace world {
class UNITINFO;
}  // namespace world

namespace game {

// Range taken off: a visible square's count falls by 1 (never below 0); reaching 0 with the Fog
// overlay on, the square is shaded anew.
class DecreaseAttackMapClass : public LineOfSightClass {
 public:
  explicit DecreaseAttackMapClass(world::UNITINFO& unit);
  void VisitSquare(uint32_t square, int32_t groundSlope, int32_t targetSlope) override;
  // Scans the unit's base range around its square: with heights for a unit on the ground that
  // needs a clear line of fire while the setting line_of_sight is on.
  void Run();

 protected:
  core::SmartPointer unit_;
};

// Range added: a visible square's count rises by 1; reaching 1 with the Fog overlay on, the
// square is shaded anew.
class IncreaseAttackMapClass : public DecreaseAttackMapClass {
 public:
  using DecreaseAttackMapClass::DecreaseAttackMapClass;
  void VisitSquare(uint32_t square, int32_t groundSlope, int32_t targetSlope) override;
};

// Adds (add) or removes the unit's weapon range on the range map.
void UpdateUnitAttackMap(world::UNITINFO& unit, bool add);

}  // namespace game
