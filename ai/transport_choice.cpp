// Choosing a transport type.
#include "ai/transport_choice.h"

#include "ai/team_unit_counts.h"
#include "world/unit.h"
#include "world/unit_flags.h"
#include "world/unit_type_ids.h"

namespace ai {
namespace {

// Picks a transport type for a mobile land unit. It takes the first type in a fixed order that the
// team owns, and turns to types it can build when it owns none that suits and building is allowed.
constexpr int kAirTransport = 61;
constexpr int kAlienAirTransport = 106;

}  // namespace

int ChooseTransportType(const world::UNITINFO& unit, bool buildingAllowed) {
  // Gives -1, as when no type is found.
  if ((unit.flags & world::kMobileLandUnit) == 0 || !world::IsUnitTeam(unit.team)) {
    return -1;
  }
  const TeamUnitCounts& counts = TheTeamUnitCounts();
  const int team = unit.team;
  for (const int type : {kAlienAirTransport, kAirTransport}) {
    if (counts.Has(team, type)) {
      return type;
    }
  }
  // The APC is considered for infantry and infiltrators alone, after air and before sea
  // transports.
  const bool infantry = unit.unit_type == world::kInfantry || unit.unit_type == world::kInfiltrator;
  if (infantry && counts.Has(team, world::kApc)) {
    return world::kApc;
  }
  for (const int type : {world::kAlienSeaTransport, world::kSeaTransport}) {
    if (counts.Has(team, type)) {
      return type;
    }
  }
  if (buildingAllowed) {
    // The APC is not in this list, so it is chosen just when the team already has one.
    for (const int type :
         {kAlienAirTransport, kAirTransport, world::kAlienSeaTransport, world::kSeaTransport}) {
      if (counts.CanBuild(team, type)) {
        return type;
      }
    }
  }
  return -1;
}

}  // namespace ai
