// Each team's count of its units by type (TeamUnitCounts), which a load and unit creation keep and
// the scenario goals read. (Which types a team can build, kept beside the counts, comes with the
// computer player's planning.)
#pragma once

#include <array>
#include <cstdint>

#include "world/team_info.h"
#include "world/unit_types.h"

namespace ai {

class TeamUnitCounts {
 public:
  void Clear(int team);
  void AddUnit(int team, int type);
  // 0 for a team or type outside the tables.
  int Count(int team, int type) const;

 private:
  std::array<std::array<int16_t, world::kUnitTypeCount>, world::kTeamCount> counts_{};
};

// The one table of the running game.
TeamUnitCounts& TheTeamUnitCounts();

}  // namespace ai
