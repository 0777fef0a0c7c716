// The team records: their reset from the settings, the units they release, and the coverage maps
// of the teams in the game.
#include "world/team_info.h"

#include <gtest/gtest.h>

#include <gmock/gmock.h>

#include "tests/support/test_world.h"
#include "world/player_map_grids.h"
#include "world/team_unit_values.h"

namespace world {
namespace {

using testing::ElementsAre;
using testing_support::CallsNamed;

// Counts the live objects of its kind, as units held by a team record would be.
class Counted : public core::SmartObject {
 public:
  Counted() { ++live; }
  // Runs when the last smart pointer lets go, since the base destructor is virtual, so a record
  // that fails to release its unit leaves the count too high.
  ~Counted() override { --live; }
  // One counter serves the whole program run, so a test has to set it to zero before it starts
  // counting.
  static inline int live = 0;
};

class TeamInfoTest : public testing::Test {
 protected:
  // SetTeam() changes only the settings; the team records follow when ResetTeams() or StartGame()
  // is called.
  testing_support::TestWorld world_;
};

TEST_F(TeamInfoTest, ResetTakesKindAndClanFromTheSettings) {
  world_.SetTeam(0, kTeamLocalHuman, 3);
  world_.SetTeam(1, kTeamComputer, 9);
  world_.SetTeam(2, kTeamRemoteHuman, 0);
  world_.SetTeam(3, kTeamOut, 8);
  world_.SetTeam(4, 5, 10);  // neither a kind nor a clan the game knows
  world_.SetTeam(5, -1, -2);
  ResetTeams();
  // Kind 4 and clan 9 are kept, while 5 and 10, and the negative values, fall back to 0. The last
  // entry is the neutral team, which has no setting here and also ends at 0.
  const int kinds[kTeamCount] = {1, 2, 3, 4, 0, 0, 0};
  const int clans[kTeamCount] = {3, 9, 0, 8, 0, 0, 0};
  for (int team = 0; team < kTeamCount; ++team) {
    EXPECT_EQ(teams[team].kind, kinds[team]) << team;
    EXPECT_EQ(teams[team].clan, clans[team]) << team;
  }
}

TEST_F(TeamInfoTest, ResetGivesEveryRecordItsStartingState) {
  world_.SetTeam(0, kTeamLocalHuman, 1);
  TeamInfo& red = teams[0];
  // Only team 0's record is made dirty, in fields spread over its tables, but the loop below
  // checks all the teams, so every record must reach the same starting state.
  red.typeMarks[38] = 17;
  red.researchCost = 55;
  red.researchCountdown = 3;
  red.researchTargets[38][0] = 20;
  red.victoryStatistics[2] = 4;
  red.spyCamOn = 1;
  red.spyCamSlots[3].used = 1;
  red.standingHistory[49] = 12;
  teams[kNeutralTeam].kind = kTeamComputer;
  ResetTeams();
  for (int team = 0; team < kTeamCount; ++team) {
    const TeamInfo& record = teams[team];
    // These marks start at 1 and the reserved bytes at 0xFF, so clearing a record to zeros would
    // not be enough. The assertions stop the test at the first wrong byte.
    for (uint8_t mark : record.typeMarks) {
      ASSERT_EQ(mark, 1) << team;
    }
    for (uint8_t byte : record.reservedBytes) {
      ASSERT_EQ(byte, 0xFF) << team;
    }
    // No goal is written as -1 in both fields, because 0 is a valid unit type.
    EXPECT_EQ(record.researchGoal.unitType, -1) << team;
    EXPECT_EQ(record.researchGoal.attribute, -1) << team;
    EXPECT_EQ(record.researchCost, 0) << team;
    EXPECT_EQ(record.researchCountdown, 0) << team;
    EXPECT_EQ(record.researchTargets[38][0], 0) << team;
    EXPECT_EQ(record.victoryStatistics[2], 0) << team;
    EXPECT_EQ(record.standingHistory[49], 0) << team;
    EXPECT_EQ(record.spyCamOn, 0) << team;
    for (const SpyCamSlot& slot : record.spyCamSlots) {
      EXPECT_EQ(slot.used, 0) << team;
      EXPECT_EQ(slot.zoom, 18) << team;
    }
    EXPECT_EQ(record.values, &teamUnitValues[team]) << team;
    ASSERT_NE(teamUnitValues[team].Totals(), nullptr) << team;
  }
  // The reset does not keep the neutral team's kind, so code that wants it to take part has to set
  // the kind after ResetTeams().
  EXPECT_EQ(teams[kNeutralTeam].kind, kTeamNone);
  EXPECT_EQ(teams[kNeutralTeam].clan, 0);
}

// The units a record holds (the stored selection and the Spy Cam cameras) are released once,
// even when the same unit is held in several places.
TEST_F(TeamInfoTest, ResetReleasesTheUnitsARecordHolds) {
  Counted::live = 0;
  {
    // Three objects are created. This one is held by the local pointer and two camera slots, so
    // its count has to fall from 3 to exactly 1; releasing a slot twice would take it lower.
    core::SmartPointer kept = new Counted;
    teams[2].selectedUnit = new Counted;
    teams[2].spyCamSlots[0].unit = kept;
    teams[2].spyCamSlots[7].unit = kept;
    teams[4].spyCamSlots[4].unit = new Counted;
    // The selection and a camera share one object with no holder outside the record, so it is
    // destroyed only if both places let go.
    teams[4].selectedUnit = teams[4].spyCamSlots[4].unit;
    ResetTeams();
    EXPECT_EQ(Counted::live, 1);  // only the one this test still holds
    EXPECT_EQ(kept->refs, 1);
  }
  EXPECT_EQ(Counted::live, 0);
}

TEST_F(TeamInfoTest, ResetEmptiesTheComputerPlayersTablesAndTheMessageLogs) {
  ResetTeams();
  // The tables are cleared from team 6 down to 0, neutral team included, and this order is part of
  // what is checked. For the purchase lists only the number of calls is.
  EXPECT_THAT(CallsNamed(world_.calls, "ClearUnitCounts"),
              ElementsAre("ClearUnitCounts(6)", "ClearUnitCounts(5)", "ClearUnitCounts(4)",
                          "ClearUnitCounts(3)", "ClearUnitCounts(2)", "ClearUnitCounts(1)",
                          "ClearUnitCounts(0)"));
  EXPECT_EQ(CallsNamed(world_.calls, "ClearPurchaseList").size(), 7u);
  EXPECT_EQ(world_.calls.back(), "ClearMessageLogs()");
}

TEST_F(TeamInfoTest, ResetGivesEveryTableNewEmptyTotals) {
  teamUnitValues[3].NewTotals();
  // Keeping the old totals alive stops the allocator from reusing their address, which could make
  // a new object compare equal to the old one.
  core::SmartPointer old = teamUnitValues[3].totals;
  teamUnitValues[3].Totals()->material.storage = 999;
  ResetTeams();
  EXPECT_NE(teamUnitValues[3].Totals(), old.Get());
  EXPECT_EQ(teamUnitValues[3].Totals()->material.storage, 0);
}

TEST_F(TeamInfoTest, MapsOnlyForTeamsInTheGame) {
  world_.SetTeam(0, kTeamLocalHuman, 1);
  world_.SetTeam(2, kTeamComputer, 2);
  world_.SetTeam(4, kTeamOut, 2);
  ResetTeams();
  // Has to come after ResetTeams(), which sets this kind back to none.
  teams[kNeutralTeam].kind = kTeamComputer;  // the neutral team takes part as a computer team
  playerMapGrids[1].Allocate(5, 5);          // left from an earlier game
  teams[1].scanMap.assign(kCoverageMapBytes, 9);
  // Drops the calls logged by the reset, so that the exact list at the end holds only those made
  // by AllocateTeamMaps().
  world_.calls.clear();
  AllocateTeamMaps(64, 48);
  for (int team = 0; team < kTeamCount; ++team) {
    const TeamInfo& record = teams[team];
    // A team that is out still gets maps, since only kTeamNone counts as absent. Team 1's old scan
    // map, filled with 9s, has to shrink to nothing.
    const size_t expected = record.kind != kTeamNone ? kCoverageMapBytes : 0;
    for (const std::vector<uint8_t>* map :
         {&record.scanMap, &record.radarMap, &record.sonarMap, &record.agentMap}) {
      ASSERT_EQ(map->size(), expected) << team;
      // Counting zeros against the full size shows that the maps are cleared as well as sized; for
      // an absent team it is 0 against 0.
      EXPECT_EQ(std::count(map->begin(), map->end(), 0), static_cast<long>(expected)) << team;
    }
  }
  // The neutral team is left out here: it has coverage maps, but the call list below shows that no
  // threat map is set up for it.
  for (int team : {0, 2, 4}) {
    EXPECT_EQ(playerMapGrids[team].spawn.Width(), 64) << team;
    EXPECT_EQ(playerMapGrids[team].command.Height(), 48) << team;
  }
  EXPECT_EQ(playerMapGrids[1].spawn.Width(), 5);  // not the business of an absent team's reset
  EXPECT_THAT(world_.calls,
              ElementsAre("InitThreatMap(0)", "InitThreatMap(2)", "InitThreatMap(4)"));
}

TEST_F(TeamInfoTest, GetUnitValuesIsTheCurrentRecordOfAType) {
  world_.UseSampleResources();
  world_.SetTeam(1, kTeamComputer, 1);
  world_.StartGame();
  // A copy is needed because a type without research shares its current record with the base, as
  // type 37 shows below. Changing it in place would change the base values too.
  UnitValues* researched = new UnitValues(*teamUnitValues[1].Current(38));
  teamUnitValues[1].currentValues[38] = researched;
  EXPECT_EQ(GetUnitValues(teams[1], 38), researched);
  EXPECT_EQ(GetUnitValues(teams[1], 37), teamUnitValues[1].Base(37));
  // The two nearest values outside the valid range give null instead of indexing the table.
  EXPECT_EQ(GetUnitValues(teams[1], -1), nullptr);
  EXPECT_EQ(GetUnitValues(teams[1], kUnitTypeCount), nullptr);
  // A record that has not been through ResetTeams() has no value table linked to it, and the
  // lookup answers null for that too.
  EXPECT_EQ(GetUnitValues(TeamInfo{}, 38), nullptr);
}

}  // namespace
}  // namespace world
