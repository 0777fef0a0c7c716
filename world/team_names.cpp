// StandardTeamName.
#include "world/team_names.h"

#include "world/team_info.h"

namespace world {
namespace {

// Looks up a fixed name by team number; the table is indexed directly, so its order must follow
// teams 0 to 6.
constexpr const char* kNames[kTeamCount] = {"Red Team",    "Green Team",   "Blue Team", "Gray Team",
                                            "Yellow Team", "Magenta Team", "Alien Team"};

}  // namespace

const char* StandardTeamName(int team) {
  return team >= 0 && team < kTeamCount ? kNames[team] : nullptr;
}

}  // namespace world
