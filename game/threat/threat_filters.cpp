// Threatened squares for paths and tasks.
#include "game/threat/threat_filters.h"

#include <algorithm>

#include "game/threat/threat_grids.h"
#include "game/threat/threat_map.h"
#include "world/player_map_grids.h"
#include "world/team_info.h"
#include "world/unit.h"

namespace game {
namespace {

// Turns the danger answers of a team's threat map into two decisions: closing grid squares and
// judging a single one. Both give up early for a level of 0 or less and for units of teams the
// computer does not run. The team number is checked against the table's size before it is used as
// an index.
bool IsComputerUnit(const world::UNITINFO& unit) {
  return unit.team < world::kPlayerTeams && world::teams[unit.team].kind == world::kTeamComputer;
}

}  // namespace

void FilterThreatenedSquares(world::ByteGrid& grid, const world::UNITINFO& unit, int level, int x0,
                             int y0, int x1, int y1) {
  if (level <= 0 || !IsComputerUnit(unit)) {
    return;
  }
  x0 = std::max(x0, 0);
  y0 = std::max(y0, 0);
  x1 = std::min<int>(x1, grid.Width());
  y1 = std::min<int>(y1, grid.Height());
  if (x1 <= x0 || y1 <= y0) {
    return;
  }
  ShortGrid danger;
  ThreatMaps()[unit.team].GetDangerRect(unit, danger, x0, y0, x1, y1);
  // Danger 1 to 3 closes a square at level 3 but leaves it open at the other levels. Unobserved
  // and closed squares hold negative values, so they reach neither threshold.
  const int threshold = level == kAvoidAnyThreat ? 1 : 4;
  for (int x = x0; x < x1; ++x) {
    for (int y = y0; y < y1; ++y) {
      // The answer's cell (0, 0) is the clamped corner, not the map's origin.
      if (danger.Cell(x - x0, y - y0) >= threshold) {
        grid.Cell(x, y) = 0;
      }
    }
  }
}

bool IsSquareThreatened(const world::UNITINFO& unit, uint32_t square, int level) {
  if (level <= 0 || !IsComputerUnit(unit)) {
    return false;
  }
  const int threshold = level == kAvoidAnyThreat ? 1 : 16;
  return ThreatMaps()[unit.team].GetSquareDanger(unit, square) >= threshold;
}

}  // namespace game
