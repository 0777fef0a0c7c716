// Movement points a unit spends in turn play.
#include "game/move_points.h"

#include <algorithm>
#include <cstdint>

#include "world/game_flow_state.h"
#include "world/unit.h"
#include "world/unit_values.h"

namespace game {

// Charges a unit for movement in turn play and cuts its shots to what the remaining movement
// allows. The speed has to fall first, because ShotsKeptWith is then asked about the reduced
// value.
void SpendUnitMovePoints(world::UNITINFO& unit, int cost) {
  if (world::GameFlow().PlayMode == world::kPlayModeRealTime || cost <= 0) {
    return;
  }
  unit.speed = static_cast<uint8_t>(std::max(0, unit.speed - cost));
  if (unit.group_speed > 0) {
    unit.group_speed = static_cast<uint8_t>(std::max(1, unit.group_speed - cost));
  }
  unit.shots = static_cast<uint8_t>(ShotsKeptWith(unit, unit.speed));
}

int ShotsKeptWith(const world::UNITINFO& unit, int points) {
  const world::UnitValues* values = unit.BaseValues();
  if (unit.move_and_fire != 0 || values == nullptr || unit.effective_speed <= 0) {
    return unit.shots;
  }
  // The division rounds down: with 2 rounds and an effective speed of 6, 5 points allow 10 / 6 = 1
  // shot. The upper bound keeps a unit from regaining shots it has already fired.
  return std::clamp<int>(points * values->rounds / unit.effective_speed, 0, unit.shots);
}

}  // namespace game
