// Turning a unit: at once, or a step at a time with a delay between steps in real-time play.
#include "world/game_flow_state.h"
#include "world/unit.h"
#include "world/unit_types.h"

namespace world {
namespace {

constexpr int kRealTimeTurnTicks = 320;  // a turning step takes 320 / speed ticks
constexpr int16_t kStandingTurnDelay = 20;

}  // namespace

int16_t RealTimeTurnDelay(int speed) {
  return speed > 0 ? static_cast<int16_t>(kRealTimeTurnTicks / speed) : kStandingTurnDelay;
}

void UNITINFO::SetAngle(int direction) {
  if (direction == angle) {
    return;
  }
  const bool seen = BeginRedraw();
  const int oldAngle = angle;
  if ((flags & kMissileUnit) != 0) {
    // Projectiles have more facings than eight.
    angle = static_cast<uint8_t>(direction);
    image_index = static_cast<int16_t>(image_base + direction);
  } else {
    // Body frames come eight directions to a group: the low three bits are the direction.
    angle = static_cast<uint8_t>(direction & (kDirections - 1));
    image_index = static_cast<int16_t>((image_index & 0xF8) + angle);
  }
  if ((flags & kTurretSprite) != 0) {
    SetTurretAngle(turret_angle + direction - oldAngle, false);
    turret_image_index = static_cast<int16_t>(turret_image_base + turret_angle);
  }
  if (showing_damage != 0) {
    const FrameOffset offset =
        IsUnitType(unit_type) ? TypeDamageOverlayOffset(UnitTypes[unit_type], angle) : FrameOffset{};
    damage_offset_x = offset.x;
    damage_offset_y = offset.y;
  }
  EndRedraw(seen);
}

bool UNITINFO::TurnTowards(int direction) {
  if (direction == angle) {
    return false;
  }
  turn_delay = static_cast<int16_t>(turn_delay - FrameTicks());
  if (turn_delay > 0) {
    return true;
  }
  ReloadTurnDelays();
  if ((flags & kMissileUnit) != 0) {
    SetAngle(direction);
    return true;
  }
  const int clockwise = (direction - angle) & (kDirections - 1);
  const int counterClockwise = (angle - direction) & (kDirections - 1);
  const int step = clockwise < counterClockwise ? 1 : -1;
  SetAngle((angle + step) & (kDirections - 1));
  return true;
}

void UNITINFO::ReloadTurnDelays() {
  if (GameFlow().PlayMode == kPlayModeRealTime && base_values.Get() != nullptr) {
    turret_turn_delay = kTurretTurnDelay;
    turn_delay = RealTimeTurnDelay(effective_speed);
  } else {
    turret_turn_delay = 0;
    turn_delay = 0;
  }
}

}  // namespace world
