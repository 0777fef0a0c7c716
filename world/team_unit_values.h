// Each team's unit values. So far only the team's flag bit, which the team's units carry in their
// flag word.
#pragma once

#include <array>
#include <cstdint>

namespace world {

// Teams 0 to 5 and the neutral team 6.
constexpr int kTeamValueTables = 7;

struct TeamUnitValues {
  uint16_t teamFlag = 0;  // set once by resource start-up; never saved
};

extern std::array<TeamUnitValues, kTeamValueTables> teamUnitValues;

// Gives each table its team's flag bit: 0x8000 for team 0 down to 0x0400 for team 5, 0x0001 for
// the neutral team.
void SetTeamFlags();

}  // namespace world
