// An aircraft's height while it lands and takes off, the unit's top speed and its stealth bit.
#include <algorithm>

#include "world/game_flow_services.h"
#include "world/game_flow_state.h"
#include "world/scan_coverage.h"
#include "world/screen_state.h"
#include "world/unit.h"
#include "world/unit_lists.h"

namespace world {
namespace {

// Heights in pixels: 0 on the ground, kFlightHeight in flight. Landing, an aircraft counts as on
// the ground below kGroundedBelow; taking off, as in flight from kAirborneFrom; at 32 it keeps
// what it was.
constexpr int kFlightHeight = 64;
constexpr int kGroundedBelow = 32;
constexpr int kAirborneFrom = 33;

constexpr int32_t kLandingSound = 17;
constexpr int32_t kTakeOffSound = 18;

// Top speeds outside real time, in 1/4 of the max velocity (divisor 1).
constexpr int kProjectileVelocity = 960;
constexpr int kWalkerVelocity = 160;
constexpr int kVehicleVelocity = 320;
constexpr int kRealTimeVelocityPerSpeed = 20;

// The aircraft moves between the airborne list and the lists of units on the ground.
void Relist(UNITINFO& unit, bool airborne) {
  Services<GameFlowServices>().RemoveUnitFromKindLists(unit);
  unit.flags = airborne ? unit.flags | kHovering : unit.flags & ~kHovering;
  AddUnitToLists(&unit, 0);
}

void QueueSoundWhenSelected(UNITINFO& unit, int32_t event) {
  if (IsSelected(unit)) {
    GameScreenState().deferredEvents.QueueUnitSound(&unit, event, 0);
  }
}

}  // namespace

bool UNITINFO::LandStep() {
  if ((flags & kMobileAirUnit) == 0) {
    return true;
  }
  Invalidate();
  if (plane_height == 0) {
    CentreOnSquare();
    return true;
  }
  if (plane_height == kFlightHeight) {
    QueueSoundWhenSelected(*this, kLandingSound);
  }
  const int step = std::min(std::max(2 * FrameTicks() / 5, 1), static_cast<int>(plane_height));
  shadow_offset_x = static_cast<int16_t>(shadow_offset_x + step);
  shadow_offset_y = static_cast<int16_t>(shadow_offset_y + step);
  plane_height = static_cast<uint8_t>(plane_height - step);
  ShiftShadowRect(-step, -step);
  Invalidate();
  if (plane_height < kGroundedBelow && (flags & kHovering) != 0) {
    Relist(*this, false);
  }
  return false;
}

bool UNITINFO::TakeOffStep() {
  if ((flags & kMobileAirUnit) == 0 || plane_height >= kFlightHeight) {
    return true;
  }
  Invalidate();
  if (plane_height == 0) {
    QueueSoundWhenSelected(*this, kTakeOffSound);
  }
  const int step = std::min(std::max(4 * FrameTicks() / 5, 1), kFlightHeight - plane_height);
  shadow_offset_x = static_cast<int16_t>(shadow_offset_x - step);
  shadow_offset_y = static_cast<int16_t>(shadow_offset_y - step);
  plane_height = static_cast<uint8_t>(plane_height + step);
  ShiftShadowRect(step, step);
  Invalidate();
  if (plane_height >= kAirborneFrom && (flags & kHovering) == 0) {
    Relist(*this, true);
  }
  return false;
}

void UNITINFO::SetMaxVelocity(int divisor) {
  const bool projectile = (flags & kMissileUnit) != 0;
  const bool walker = (flags & kWalkingUnit) != 0;
  int v = kVehicleVelocity;
  if (GameFlow().PlayMode == kPlayModeRealTime) {
    v = effective_speed * kRealTimeVelocityPerSpeed;
  } else if (projectile) {
    v = kProjectileVelocity;
  } else if (walker) {
    v = kWalkerVelocity;
  }
  max_velocity = static_cast<int16_t>(4 * v / (divisor != 0 ? divisor : 1));
  if (projectile || walker || unit_type == kGasCloud) {
    velocity = max_velocity;
  }
}

void UNITINFO::SetStealthy(bool on) {
  if (on) {
    status |= kStatusStealthy;
  } else if ((status & kStatusStealthy) != 0) {
    status &= static_cast<uint16_t>(~kStatusStealthy);
    UpdateUnitSeenByTeams(*this);
  }
}

}  // namespace world
