// The small animations of units at rest: ships and aircraft bobbing, burning trees and smoking
// rubble running down, damage smoke cycling.
#include "world/directions.h"
#include "world/game_flow_services.h"
#include "world/game_flow_state.h"
#include "world/unit.h"
#include "world/unit_type_ids.h"

namespace world {
namespace {

// A ship's cycle: four directions (north to south-east) of 64 phases each, one pixel out at the
// start of each half and back at the next.
constexpr int kSeaPhases = 256;
constexpr int kSeaDirectionPhases = 64;
constexpr int kSeaHalfPhases = 32;
// An aircraft's cycle: eight directions of 8 phases; the odd phases move, out then back.
constexpr int kHoverPhases = 64;
constexpr int kHoverDirectionPhases = 8;
constexpr int kHoverOutPhases = 4;
// Damage smoke shows each picture for three calls.
constexpr uint8_t kSmokeDelay = 2;

// A new frame allows one idle move again; true when the unit may make one now.
bool MayMoveIdle(uint8_t& bobbed) {
  const GameFlowState& flow = GameFlow();
  if (flow.NewFrame != 0) {
    bobbed = 0;
  }
  return flow.IdleAnimationsOn != 0 && bobbed == 0;
}

}  // namespace

bool UNITINFO::BobSeaStep() {
  // A call that may not move keeps the phase, so that the move and its way back always pair up
  // and the ship never drifts off its square's centre.
  if (!MayMoveIdle(bobbed)) {
    return false;
  }
  const int phase = bobbing_state % kSeaPhases;
  bobbing_state = static_cast<uint8_t>((phase + 1) % kSeaPhases);
  if (phase % kSeaHalfPhases != 0) {
    return false;
  }
  const Point step = DirectionStep(phase / kSeaDirectionPhases);
  const int sign = phase % kSeaDirectionPhases < kSeaHalfPhases ? 1 : -1;
  const int dx = sign * step.x;
  const int dy = sign * step.y;
  const bool seen = BeginRedraw();
  MoveBy(dx, dy);
  shadow_offset_x = static_cast<int16_t>(shadow_offset_x - dx);
  shadow_offset_y = static_cast<int16_t>(shadow_offset_y - dy);
  EndRedraw(seen);
  bobbed = 1;
  return true;
}

bool UNITINFO::BobHoverStep() {
  if (!MayMoveIdle(bobbed)) {
    return false;
  }
  const int phase = bobbing_state % kHoverPhases;
  bobbing_state = static_cast<uint8_t>((phase + 1) % kHoverPhases);
  if (phase % 2 == 0) {
    return false;
  }
  const Point step = DirectionStep(phase / kHoverDirectionPhases);
  const int sign = phase % kHoverDirectionPhases <= kHoverOutPhases ? 1 : -1;
  const int dx = sign * step.x;
  const int dy = sign * step.y;
  const bool seen = BeginRedraw();
  MoveBy(dx, dy);
  // The shadow on the ground below swings twice as far the other way.
  shadow_offset_x = static_cast<int16_t>(shadow_offset_x - 2 * dx);
  shadow_offset_y = static_cast<int16_t>(shadow_offset_y - 2 * dy);
  ShiftShadowRect(2 * dx, 2 * dy);
  EndRedraw(seen);
  bobbed = 1;
  return true;
}

void UNITINFO::AnimateEffects(int ticks) {
  // Only a burning tree (or smoking rubble) has a burn time left: one that is not burning has 0
  // and must stay on the map.
  if ((flags & kTreeCover) != 0 && burn_time > 0) {
    burn_time = static_cast<int16_t>(burn_time - ticks);
    if (burn_time <= 0) {
      Services<GameFlowServices>().RemoveUnitLeavingRubble(*this, true);
      return;
    }
  } else if ((unit_type == kLargeRubble || unit_type == kSmallRubble) && burn_time > 0) {
    burn_time = static_cast<int16_t>(burn_time - ticks);
    if (burn_time < 1) {
      const bool seen = BeginRedraw();
      showing_damage = 0;
      EndRedraw(seen);
    }
  }
  if (showing_damage == 0) {
    return;
  }
  if (damage_delay != 0) {
    --damage_delay;
    return;
  }
  const uint8_t next = damage_index + 1 < damage_max ? static_cast<uint8_t>(damage_index + 1) : damage_base;
  if (next != damage_index) {
    const bool seen = BeginRedraw();
    damage_index = next;
    EndRedraw(seen);
  }
  damage_delay = kSmokeDelay;
}

}  // namespace world
