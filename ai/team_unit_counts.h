// Each team's count of its units by type (TeamUnitCounts), which a load and unit creation keep and
// the scenario goals read, and beside the counts which types the team can build now. (How the
// buildable types follow from the team's builders comes with the computer player's planning.)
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
  // A count never goes below 0.
  void RemoveUnit(int team, int type);
  // 0 for a team or type outside the tables.
  int Count(int team, int type) const;
  bool Has(int team, int type) const { return Count(team, type) > 0; }
  // False for a team or type outside the tables.
  bool CanBuild(int team, int type) const;
  void SetBuildable(int team, int type, bool buildable);

 private:
  std::array<std::array<int16_t, world::kUnitTypeCount>, world::kTeamCount> counts_{};
  std::array<std::array<uint8_t, world::kUnitTypeCount>, world::kTeamCount> buildable_{};
};

// The one table of the running game.
TeamUnitCounts& TheTeamUnitCounts();

}  // namespace ai
