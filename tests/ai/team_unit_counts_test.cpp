// Each team's count of its units by type: kept per team and type, never below 0, and 0 outside
// the tables.
#include "ai/team_unit_counts.h"

#include <gtest/gtest.h>

#include <utility>

namespace ai {
namespace {

TEST(TeamUnitCountsTest, CountsFollowUnitsComingAndGoingPerTeamAndType) {
  TeamUnitCounts counts;
  counts.AddUnit(2, 56);
  counts.AddUnit(2, 56);
  counts.AddUnit(3, 56);
  counts.AddUnit(2, 92);
  EXPECT_EQ(counts.Count(2, 56), 2);
  EXPECT_EQ(counts.Count(3, 56), 1);
  counts.RemoveUnit(2, 56);
  EXPECT_EQ(counts.Count(2, 56), 1);
  counts.RemoveUnit(3, 56);
  counts.RemoveUnit(3, 56);
  EXPECT_EQ(counts.Count(3, 56), 0) << "never below 0";
  counts.Clear(2);
  EXPECT_EQ(counts.Count(2, 56), 0);
  EXPECT_EQ(counts.Count(2, 92), 0);

  for (const auto& [team, type] :
       {std::pair{-1, 56}, std::pair{7, 56}, std::pair{2, -1}, std::pair{2, 141}}) {
    counts.AddUnit(team, type);
    EXPECT_EQ(counts.Count(team, type), 0) << team << " " << type;
  }
  counts.AddUnit(6, 140);
  EXPECT_EQ(counts.Count(6, 140), 1) << "the neutral team's creatures count too";
}

}  // namespace
}  // namespace ai
