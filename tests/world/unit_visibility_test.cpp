// Which teams see a unit: the shared sight rule, submerged units, and a team seeing or losing a
// unit its coverage reaches.
#include "world/unit_visibility.h"

#include <gtest/gtest.h>

#include "tests/world/unit_fixture.h"
#include "world/team_info.h"
#include "world/unit.h"
#include "world/unit_type_ids.h"
#include "world/world_map.h"

namespace world {
namespace {

using world_test::Unit;
using world_test::UnitWorld;

constexpr int kRadarStation = 0;

class UnitVisibilityTest : public ::testing::Test {
 protected:
  UnitVisibilityTest() { world.UseMap({".~", ".."}); }
  UnitWorld world;
};

TEST_F(UnitVisibilityTest, TheObserverSeesEverythingButMinesAndOtherTeamsWhatTheyWereShown) {
  core::SmartPointer tank = UnitWorld::Make(kTank, 0);
  core::SmartPointer mine = UnitWorld::Make(kLandMine, 0);
  EXPECT_TRUE(TeamSeesUnit(kNeutralTeam, *Unit(tank)));
  EXPECT_FALSE(TeamSeesUnit(kNeutralTeam, *Unit(mine)));
  EXPECT_TRUE(TeamSeesUnit(0, *Unit(tank)));
  EXPECT_FALSE(TeamSeesUnit(1, *Unit(tank)));
  Unit(tank)->visible_to[1] = 1;
  EXPECT_TRUE(TeamSeesUnit(1, *Unit(tank)));
  EXPECT_FALSE(TeamSeesUnit(7, *Unit(tank)));
  EXPECT_FALSE(TeamSeesUnit(-1, *Unit(tank)));
}

TEST_F(UnitVisibilityTest, SubmarinesAreAlwaysUnderWaterAndAnApcOnlyOnWater) {
  EXPECT_TRUE(IsSubmerged(*Unit(UnitWorld::Make(kSubmarine, 0, 0, 0))));
  EXPECT_TRUE(IsSubmerged(*Unit(UnitWorld::Make(kAlienSubmarine, 0, 0, 0))));
  EXPECT_TRUE(IsSubmerged(*Unit(UnitWorld::Make(kApc, 0, 1, 0))));
  EXPECT_FALSE(IsSubmerged(*Unit(UnitWorld::Make(kApc, 0, 0, 0))));
  EXPECT_FALSE(IsSubmerged(*Unit(UnitWorld::Make(kTank, 0, 1, 0))));
}

TEST_F(UnitVisibilityTest, ACoveringTeamSeesPlainUnitsButSubmergedAndStealthyOnesOnlyWithTheirSensors) {
  struct Case {
    const char* what;
    int type;
    int x;
    uint16_t status;
    int16_t spotted;
    bool sonar;
    bool agent;
    uint8_t visibleBefore;
    uint8_t visibleAfter;
  };
  const Case cases[] = {
      {"plain tank", kTank, 0, 0, 0, false, false, 0, 1},
      {"submarine off sonar", kSubmarine, 1, 0, 0, false, false, 1, 0},
      {"submarine on sonar stays as it was", kSubmarine, 1, 0, 0, true, false, 0, 0},
      {"spotted submarine", kSubmarine, 1, 0, 300, false, false, 0, 1},
      {"APC in water off sonar", kApc, 1, 0, 0, false, false, 1, 0},
      {"stealthy infiltrator off agents", kInfiltrator, 0, kStatusStealthy, 0, false, false, 1, 0},
      {"stealthy infiltrator on agents stays as it was", kInfiltrator, 0, kStatusStealthy, 0, false, true, 0, 0},
      {"mine", kLandMine, 0, 0, 0, true, true, 0, 0},
      {"mine off the team's sensors stays seen", kLandMine, 0, 0, 0, false, false, 1, 1},
  };
  for (const Case& c : cases) {
    core::SmartPointer held = UnitWorld::Make(c.type, 0, c.x, 0);
    UNITINFO& unit = *Unit(held);
    unit.status = c.status;
    unit.spotted_by[1] = c.spotted;
    unit.visible_to[1] = c.visibleBefore;
    teams[1].sonarMap[SquareIndex(c.x, 0)] = c.sonar ? 1 : 0;
    teams[1].agentMap[SquareIndex(c.x, 0)] = c.agent ? 1 : 0;
    unit.UpdateVisibilityForTeam(1);
    EXPECT_EQ(unit.visible_to[1], c.visibleAfter) << c.what;
  }
}

TEST_F(UnitVisibilityTest, RevealingStartsTheSpottingTimerOnlyForAnotherTeamThatDidNotSeeTheUnit) {
  core::SmartPointer held = UnitWorld::Make(kTank, 0);
  UNITINFO& tank = *Unit(held);
  tank.RevealToTeam(0);
  EXPECT_EQ(tank.spotted_by[0], 0);
  tank.RevealToTeam(2);
  EXPECT_EQ(tank.visible_to[2], 1);
  EXPECT_EQ(tank.spotted_by[2], 1280);
  tank.spotted_by[2] = 10;
  tank.RevealToTeam(2);  // already seen
  EXPECT_EQ(tank.spotted_by[2], 10);
  tank.status |= kStatusOffMap;
  tank.RevealToTeam(3);
  EXPECT_EQ(tank.visible_to[3], 0);
  tank.RevealToTeam(kTeamCount);  // no team
  tank.HideFromTeam(2);
  EXPECT_EQ(tank.visible_to[2], 0);
  tank.HideFromTeam(0);
  EXPECT_EQ(tank.visible_to[0], 1);
}

TEST_F(UnitVisibilityTest, ABuildingOnceSeenStaysSeen) {
  core::SmartPointer held = UnitWorld::Make(kRadarStation, 0);
  Unit(held)->RevealToTeam(1);
  Unit(held)->HideFromTeam(1);
  EXPECT_EQ(Unit(held)->visible_to[1], 1);
}

}  // namespace
}  // namespace world
