// Which teams see a unit, and a team's seeing or losing it.
#include "world/unit_visibility.h"

#include "world/square_surface.h"
#include "world/team_info.h"
#include "world/unit.h"
#include "world/unit_type_ids.h"
#include "world/world_map.h"

namespace world {
namespace {

constexpr int16_t kSpottingTicks = 1280;  // a sighting keeps the unit seen for a turn

}  // namespace

bool TeamSeesUnit(int team, const UNITINFO& unit) {
  if (team == kNeutralTeam) {
    return !IsMineType(unit.unit_type);
  }
  return IsUnitTeam(team) && unit.visible_to[team] != 0;
}

bool IsSubmerged(const UNITINFO& unit) {
  if (IsSubmarineType(unit.unit_type)) {
    return true;
  }
  return unit.unit_type == kApc && GetSquareSurface(unit.grid_x, unit.grid_y) == kSurfaceWater;
}

void UNITINFO::RevealToTeam(int viewer) {
  if (!IsUnitTeam(viewer) || viewer == team || (status & kStatusOffMap) != 0 || visible_to[viewer] != 0) {
    return;
  }
  visible_to[viewer] = 1;
  spotted_by[viewer] = kSpottingTicks;
}

void UNITINFO::HideFromTeam(int viewer) {
  if (!IsUnitTeam(viewer) || viewer == team || (flags & kStationary) != 0) {
    return;
  }
  visible_to[viewer] = 0;
}

void UNITINFO::UpdateVisibilityForTeam(int viewer) {
  if (!IsUnitTeam(viewer)) {
    return;
  }
  const bool submerged = IsSubmerged(*this);
  const bool stealthy = (status & kStatusStealthy) != 0;
  if (spotted_by[viewer] > 0 || (!submerged && !stealthy && !IsMineType(unit_type))) {
    RevealToTeam(viewer);
  } else if (submerged && CoverageAt(teams[viewer].sonarMap, grid_x, grid_y) == 0) {
    HideFromTeam(viewer);
  } else if (stealthy && CoverageAt(teams[viewer].agentMap, grid_x, grid_y) == 0) {
    HideFromTeam(viewer);
  }
}

}  // namespace world
