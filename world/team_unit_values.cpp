// The seven teams' unit-value tables.
#include "world/team_unit_values.h"

namespace world {

std::array<TeamUnitValues, kTeamValueTables> teamUnitValues;

void SetTeamFlags() {
  constexpr uint16_t kFlags[kTeamValueTables] = {0x8000, 0x4000, 0x2000, 0x1000,
                                                 0x0800, 0x0400, 0x0001};
  for (int team = 0; team < kTeamValueTables; ++team) {
    teamUnitValues[team].teamFlag = kFlags[team];
  }
}

}  // namespace world
