// A unit's footprint on a team's threat map.
#include "world/unit_threat_record.h"

#include <algorithm>

#include "world/ai_services.h"
#include "world/game_flow_state.h"
#include "world/point.h"
#include "world/team_info.h"
#include "world/unit.h"
#include "world/unit_flags.h"
#include "world/unit_type_ids.h"
#include "world/unit_values.h"
#include "world/unit_visibility.h"

namespace world {
namespace {

// An own unit's weapons count as reaching this much less far: the team does not lean on the edge
// of its own cover.
constexpr int kOwnRangeShortfall = 3;

}  // namespace

void ThreatFootprint::Compute(const UNITINFO& unit, uint32_t square, int viewer) {
  const Point at = UnpackSquare(square);
  // The square is stored before any test, so a footprint that ends up not valid has the new square
  // but still its former attack, radii and weights. Look at valid before using the rest.
  x = at.x;
  y = at.y;
  valid = 0;
  const UnitValues* values = unit.BaseValues();
  if (values == nullptr || unit.effective_attack == 0 ||
      (unit.status & (kStatusDisabled | kStatusFrozen | kStatusOffMap)) != 0 ||
      unit.id == kNoUnitId) {
    return;
  }
  const bool seen = unit.team == viewer || TeamSeesUnit(viewer, unit);
  if (!seen && ((unit.status & kStatusStealthy) != 0 || IsSubmarineType(unit.unit_type))) {
    return;
  }
  if (unit.team != viewer && IsUnitTeam(viewer) && teams[viewer].kind == kTeamComputer &&
      Services<AiServices>().GetTeamRelation(viewer, unit.team) == 0) {
    return;
  }
  valid = 1;
  // At least one round, because the turn-based reach below divides by it.
  const int rounds = std::max<int>(values->rounds, 1);
  const bool moveAndFire = values->move_and_fire != 0;
  const int speed = unit.effective_speed;
  attack = unit.effective_attack;
  innerRadius = values->range;
  if (unit.team == viewer) {
    innerRadius = static_cast<int16_t>(std::max(values->range - kOwnRangeShortfall, 1));
  }
  int outer = 2 * rounds;
  int inner = 0;
  if (GameFlow().PlayMode == kPlayModeRealTime) {
    // inner is the whole weight within the inner radius; innerWeight later keeps only what exceeds
    // outer, as both are applied there. With 2 rounds, a running fire delay and firing on the
    // move: 8 - 2 = 6, outer 4, innerWeight 2.
    inner = 4 * rounds - (unit.fire_delay != 0 ? 2 : 0);
    outerRadius = static_cast<int16_t>(innerRadius + speed / 2);
  } else {
    inner = 2 * unit.shots + 4 * rounds;
    // Without firing on the move, only part of the speed adds reach: speed 6 with 3 rounds gives 7
    // * 2 / 3 = 4 squares, with 1 round none.
    outerRadius = static_cast<int16_t>(
        moveAndFire ? innerRadius + speed / 2 : innerRadius + (speed + 1) * (rounds - 1) / rounds);
  }
  if (!moveAndFire) {
    outer = rounds;
  }
  outerWeight = static_cast<int16_t>(outer);
  innerWeight = static_cast<int16_t>(inner - outer);
}

}  // namespace world
