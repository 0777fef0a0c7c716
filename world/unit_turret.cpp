// A unit's turret: pointed at once or after its turning delay, spun (a radar dish), or turned
// about now and then while the unit waits.
#include "world/game_flow_state.h"
#include "world/random.h"
#include "world/unit.h"
#include "world/unit_types.h"

namespace world {
namespace {

// The idle turret moves on every 32nd call; the phase over 32 picks the range of its step.
constexpr int kIdleTurretPeriod = 32;

// The direction `direction` comes to, 0 to 7, for any whole number (C's % keeps the sign).
int NormalDirection(int direction) { return ((direction % kDirections) + kDirections) % kDirections; }

}  // namespace

void UNITINFO::SetTurretAngle(int direction, bool redraw) {
  turret_angle = static_cast<uint8_t>(NormalDirection(direction));
  const FrameOffset offset = IsUnitType(unit_type) ? TypeTurretOffset(UnitTypes[unit_type], angle) : FrameOffset{};
  turret_offset_x = offset.x;
  turret_offset_y = offset.y;
  if (redraw) {
    SetTurretFrame(static_cast<int16_t>(turret_angle + turret_image_base));
  }
}

void UNITINFO::StartSpinningTurret() {
  const FrameOffset offset =
      IsUnitType(unit_type) ? TypeTurretOffset(UnitTypes[unit_type], angle) : FrameOffset{};
  // The spin's first frame, past the turret's direction frames: not a direction, so not taken
  // modulo 8 as SetTurretAngle takes one.
  turret_angle = static_cast<uint8_t>(firing_image_base);
  turret_offset_x = offset.x;
  turret_offset_y = offset.y;
  SetTurretFrame(static_cast<int16_t>(firing_image_base + turret_image_base));
  const int16_t spinFrames =
      IsUnitType(unit_type) ? TypeFrameCounts(UnitTypes[unit_type]).firing : int16_t{0};
  image_index_max = static_cast<int16_t>(firing_image_base + spinFrames - 1);
}

void UNITINFO::SetTurretFrame(int16_t frame) {
  if (frame == turret_image_index) {
    return;
  }
  const bool seen = BeginRedraw();
  turret_image_index = frame;
  EndRedraw(seen);
}

void UNITINFO::TurnTurretTowards(int direction, bool redraw) {
  if (direction != turret_angle) {
    turret_turn_delay = static_cast<int16_t>(turret_turn_delay - FrameTicks());
    if (turret_turn_delay > 0) {
      return;
    }
    ReloadTurnDelays();
  }
  SetTurretAngle(direction, redraw);
}

void UNITINFO::SpinTurret() {
  const bool seen = BeginRedraw();
  const FrameOffset offset = IsUnitType(unit_type) ? TypeTurretOffset(UnitTypes[unit_type], angle) : FrameOffset{};
  turret_offset_x = offset.x;
  turret_offset_y = offset.y;
  ++turret_image_index;
  if (turret_image_index > image_index_max) {
    turret_image_index = firing_image_base;
  }
  EndRedraw(seen);
}

bool UNITINFO::TurretIdleStep() {
  const GameFlowState& flow = GameFlow();
  if (flow.NewFrame != 0) {
    bobbed = 0;
  }
  const int phase = bobbing_state;
  ++bobbing_state;
  if (phase % kIdleTurretPeriod != 0 || bobbed != 0 || flow.IdleAnimationsOn == 0) {
    return false;
  }
  // The k-th step of the direction table gives the range lo to hi of the turn (lo -1 and hi 1:
  // anything from a step back to a step on).
  const Point range = DirectionStep(phase / kIdleTurretPeriod);
  const int lo = range.x;
  const int hi = range.y;
  const int turn = lo + GameRandom().Next() * (hi - lo + 1) / RandomGenerator::kRange;
  SetTurretAngle(turret_angle + turn, true);
  bobbed = 1;
  return true;
}

}  // namespace world
