// TeamUnitCounts.
#include "ai/team_unit_counts.h"

namespace ai {
namespace {

// Keeps two tables by team and type, unit counts and buildable marks, behind a shared range test.
// Calls outside the tables change nothing and read as 0 or false.
bool InTable(int team, int type) {
  return team >= 0 && team < world::kTeamCount && type >= 0 && type < world::kUnitTypeCount;
}

}  // namespace

void TeamUnitCounts::Clear(int team) {
  if (team >= 0 && team < world::kTeamCount) {
    counts_[team].fill(0);
    buildable_[team].fill(0);
  }
}

void TeamUnitCounts::AddUnit(int team, int type) {
  // Stops at the int16_t maximum, so the count cannot wrap to a negative number.
  if (InTable(team, type) && counts_[team][type] < INT16_MAX) {
    ++counts_[team][type];
  }
}

void TeamUnitCounts::RemoveUnit(int team, int type) {
  if (InTable(team, type) && counts_[team][type] > 0) {
    --counts_[team][type];
  }
}

int TeamUnitCounts::Count(int team, int type) const {
  return InTable(team, type) ? counts_[team][type] : 0;
}

bool TeamUnitCounts::CanBuild(int team, int type) const {
  return InTable(team, type) && buildable_[team][type] != 0;
}

void TeamUnitCounts::SetBuildable(int team, int type, bool buildable) {
  if (InTable(team, type)) {
    buildable_[team][type] = buildable ? 1 : 0;
  }
}

TeamUnitCounts& TheTeamUnitCounts() {
  // Created on the first call with zeroed tables; callers share this one object.
  static TeamUnitCounts counts;
  return counts;
}

}  // namespace ai
