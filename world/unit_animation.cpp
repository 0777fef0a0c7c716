// The body frame a unit shows: set by the rules, and stepped by the idle animation.
#include "world/unit.h"
#include "world/unit_types.h"

namespace world {

void UNITINFO::SetImageIndex(int16_t frame) {
  if (frame == image_index) {
    return;
  }
  const bool seen = BeginRedraw();
  image_index = frame;
  EndRedraw(seen);
}

void UNITINFO::SetImageBase(int16_t base, int16_t max) {
  image_base = base;
  image_index_max = max;
  const auto frame = static_cast<int16_t>(angle + base);
  if (frame != image_index) {
    SetImageIndex(frame);
  }
}

void UNITINFO::StepAnimation() {
  const uint8_t waited = animation_delay;
  animation_delay = static_cast<uint8_t>(waited - 1);
  if (waited != 0 || !IsUnitType(unit_type)) {
    return;
  }
  const UnitTypeInfo& type = UnitTypes[unit_type];
  // A type without body frames (no frame data) keeps its frame rather than divide by zero.
  const int perDirection = TypeFrameCounts(type).body;
  if (perDirection > 0) {
    SetImageIndex(static_cast<int16_t>((image_index + 1) % perDirection + angle * perDirection));
  }
  animation_delay = TypeAnimationDelay(type);
}

}  // namespace world
