// Which units count in a campaign mission and which the start puts into the goal lists, for team
// 0 at the screen.
#include "game/victory/mission_unit_rule.h"

#include <gtest/gtest.h>

#include <string>

#include "game/victory/mission_goals.h"
#include "game/victory/victory_counting.h"
#include "game/victory/victory_state.h"
#include "tests/game/victory/victory_fixture.h"
#include "world/unit.h"
#include "world/unit_flags.h"
#include "world/unit_type_ids.h"

namespace game {
namespace {

using game_test::VictoryWorld;

// Tabulates which units a campaign mission counts and which goal lists take them. MissionUnitRule
// does two things in one call: it answers true for a unit that does not count, and when the start
// calls it, it may also put the unit into a list. The table tries it one unit at a time after
// SetUpMissionGoals; the later tests follow the area handed to a listed unit and the totals that
// ResetVictoryStatistics draws from a whole starting world.
enum class List { kNone, kA, kB, kC };

// Counting and listing are independent: the turret of mission 23 is listed but not counted, and
// many rows count a unit that enters no list.
struct RuleRow {
  int mission;
  int team;  // 0 is CurrentTeam
  int type;
  bool starting;
  bool counts;
  List list;
};

// Null for kNone, so a caller may only follow the pointer for the three real lists, as the loop
// below does.
const core::SmartList* GoalList(List list) {
  switch (list) {
    case List::kA:
      return &Missions().listA;
    case List::kB:
      return &Missions().listB;
    case List::kC:
      return &Missions().listC;
    default:
      return nullptr;
  }
}

TEST(MissionUnitRuleTest, EachMissionCountsItsOwnUnitsAndFillsItsLists) {
  const RuleRow rows[] = {
      {13, 1, world::kShipyard, false, false,
       List::kNone},  // other teams' buildings but the Shipyard
      {13, 1, world::kHeavyUnitsPlant, false, true, List::kNone},
      {13, 1, world::kTank, false, false, List::kNone},
      {14, 1, world::kMiningStation, false, true, List::kNone},  // only other Mining Stations
      {14, 1, world::kTank, false, false, List::kNone},
      {27, 0, world::kEngineer, true, true, List::kB},
      {27, 0, world::kTank, true, false, List::kNone},
      {28, 0, world::kApc, true, true, List::kB},
      {28, 0, world::kTank, true, false, List::kNone},
      {28, 1, world::kTank, true, true, List::kNone},
      {49, 0, world::kHeavyUnitsPlant, false, false, List::kNone},  // fixed units of any team
      {49, 1, world::kRadarStation, false, false, List::kNone},
      {49, 1, world::kTank, false, true, List::kNone},
      {11, 0, world::kHeavyUnitsPlant, false, true, List::kNone},   // outside 12 to 49 all count
      {12, 0, world::kHeavyUnitsPlant, false, false, List::kNone},  // the general rule
      {12, 0, world::kTank, false, true, List::kNone},
      {12, 1, world::kHeavyUnitsPlant, false, true, List::kNone},
      {26, 0, world::kHeavyUnitsPlant, false, true, List::kNone},  // all own units count
      {26, 1, world::kAlienGroundAttackPlane, false, true, List::kNone},
      {26, 1, world::kTank, false, false, List::kNone},
      {17, 1, world::kRadarPod, true, true, List::kA},  // and into C too
      {21, 0, world::kAirTransport, true, true, List::kB},
      {21, 0, world::kAirTransport, false, true, List::kNone},  // only the start fills the lists
      {23, 0, world::kMissileTurret, true, false, List::kB},    // tracked, but fixed
      {32, 1, world::kAntiAirPod, false, true, List::kNone},
      {32, 1, world::kTank, false, false, List::kNone},
      {38, 1, world::kCommandUnit, false, false, List::kNone},
      {48, 0, world::kTank, false, false, List::kNone},
      {48, 0, world::kHeavyUnitsPlant, false, true, List::kNone},
      {12, 1, world::kDefensiveBlock, false, false, List::kNone},  // never counted
  };
  for (const RuleRow& row : rows) {
    SCOPED_TRACE("mission " + std::to_string(row.mission) + " team " + std::to_string(row.team) +
                 " type " + std::to_string(row.type));
    // A new world for each row, so that no unit or list entry is carried into the next one.
    VictoryWorld world;
    world.UseMission(kCampaignGame, row.mission);
    SetUpMissionGoals();
    world::UNITINFO* unit = world.Add(row.type, row.team, 10, 10);
    // Negated because the rule answers whether the unit is left out, while the column says whether
    // it counts.
    EXPECT_EQ(!MissionUnitRule(*unit, row.starting), row.counts);
    for (List list : {List::kA, List::kB, List::kC}) {
      // A row can name only one list, so the second list of mission 17 is added here. For kNone no
      // list matches, and the unit must be absent from all three.
      const bool expected = list == row.list || (row.mission == 17 && list == List::kC);
      EXPECT_EQ(GoalList(list)->FindNode(unit) != nullptr, expected)
          << "list " << static_cast<int>(list);
    }
  }
}

TEST(MissionUnitRuleTest, AUnitJoiningListBTakesTheMissionsGoalArea) {
  VictoryWorld world;
  world.UseMission(kCampaignGame, 28);
  SetUpMissionGoals();
  world::UNITINFO* apc = world.Add(world::kApc, 0);
  MissionUnitRule(*apc, true);
  EXPECT_EQ(apc->destRect_ulx, 0);
  EXPECT_EQ(apc->destRect_uly, 0);
  // The area covers squares 0 to 4 with inclusive bounds: 5 * 64 - 1 = 319.
  EXPECT_EQ(apc->destRect_lrx, 319);
  EXPECT_EQ(apc->destRect_lry, 319);
}

TEST(MissionUnitRuleTest, TheStartCountsUnitsByTheRuleAndFindsTheLastEnemy) {
  VictoryWorld world;
  world.UseMission(kCampaignGame, 34);
  world.Add(world::kHeavyUnitsPlant, 0);  // own fixed: not counted, but a building at start
  world.Add(world::kTank, 0);
  world.Add(world::kTank, 2);
  world.Add(world::kHeavyUnitsPlant, 3);  // other fixed: not counted in 34
  world::UNITINFO* tree = world.Add(world::kTree, 4);
  ResetVictoryStatistics();
  EXPECT_EQ(Victory().teams[0].units, 1);
  EXPECT_EQ(Victory().teams[2].units, 1);
  EXPECT_EQ(Victory().teams[3].units, 0);
  // Being present and having counted units are kept apart: the plant keeps team 3 in the game with
  // a count of 0.
  EXPECT_EQ(Victory().teams[3].present, 1);
  EXPECT_EQ(Victory().teams[4].present, 0) << tree->unit_type;
  // Team 3 is placed later and is present, yet with no counted unit it does not become the last
  // enemy.
  EXPECT_EQ(Missions().lastEnemyTeam, 2);
  // Two plants stand in this world, but only the one of team 0 is included.
  EXPECT_EQ(Missions().buildingsAtStart, 1);
  EXPECT_EQ(Missions().buildingsLeft, 1);
}

}  // namespace
}  // namespace game
