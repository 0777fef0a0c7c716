// Where a Lightning Cannon's bolt jumps after a hit: the nearest enemy within 3 squares of it that
// the cannon could hit, other than the bolt's last two victims.
#pragma once

#include <cstdint>

#include "core/smart_object.h"
#include "game/sight/line_of_sight.h"

namespace world {
class UNITINFO;
}  // namespace world

namespace game {

constexpr int kLightningRadius = 3;

class LightningTargetFinder : public LineOfSightClass {
 public:
  // The bolt's square is the centre, its parent the firing unit, its second and first links its
  // current and previous targets.
  explicit LightningTargetFinder(world::UNITINFO& bolt);
  // The unit to jump to, or null: scans kLightningRadius around the bolt, with heights exactly
  // when the firing unit needs a clear line of fire.
  world::UNITINFO* Search();
  void VisitSquare(uint32_t square, int32_t groundSlope, int32_t targetSlope) override;

 private:
  bool IsTarget(const world::UNITINFO& unit) const;

  uint32_t centre_;
  core::SmartPointer firing_;
  core::SmartPointer target_;
  core::SmartPointer previousTarget_;
  core::SmartPointer result_;
  int16_t bestDistance_ = 0;
};

}  // namespace game
