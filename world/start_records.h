// What each playing team chose for the start of a new game: the units it bought to start with,
// its start square, the credit it left unspent and how far its choice of the square has come.
// The purchase menu fills the cargo and the credit, the map clicks the square, and the new-game
// set-up reads them all.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <vector>

#include "world/team_info.h"

namespace world {

// Where the choice of a start square stands. Sent to peers: never renumber.
constexpr int32_t kStartChosen = 0;
constexpr int32_t kStartChoose = 1;
constexpr int32_t kStartProximityNotice = 2;  // told that another team's proximity zone is near
constexpr int32_t kStartExcluded = 3;         // inside another team's exclusion zone: choose again
constexpr int32_t kStartStays = 4;            // kept inside the proximity circle on purpose
constexpr int32_t kStartCancelled = 6;

struct StartRecord {
  std::vector<int32_t> cargo;  // unit types, in the order bought; empty until the team has chosen
  int16_t x = 0;               // the start square
  int16_t y = 0;
  int16_t goldLeft = 0;  // credit the purchase menu left unspent
  int32_t state = kStartChosen;
};

extern std::array<StartRecord, kPlayerTeams> startRecords;

// The unit types the purchase menu sells to a clan, in the order it lists them: the alien clan's
// own, and one list for every other clan.
std::span<const int32_t> CargoTypesForClan(int clan);

// The team's cargo made anew as the purchase menu starts it: a Constructor and an Engineer
// (types 86 and 87 for the alien clan, else 36 and 45) and, for clan 8, the extra builders; no
// credit left. The cargo's length.
int BuildDefaultCargo(int team);
// Clan 8's extra builders, which cost it no credit: from a budget of (start_gold / 3 + 18) / 3,
// while it covers an Engineer, an Engineer and then a Constructor when it still covers one. A
// price below 1 buys nothing.
void AddClanExtraBuilders(int team, std::vector<int32_t>& cargo);

// Clears the team's per-type attribute table (TeamInfo::researchTargets) as its new game starts.
void ClearTeamUnitTypeTable(int team);

}  // namespace world
