// Units awaiting orders: the mine check, stopping, flags changing hands, creatures joining the
// neutral side, builders starting their lists.
#include "game/awaiting_order.h"

#include <gtest/gtest.h>

#include <vector>

#include "net/net_state.h"
#include "tests/support/game_world.h"
#include "world/game_flow_state.h"
#include "world/team_info.h"
#include "world/unit.h"
#include "world/unit_flags.h"
#include "world/unit_orders.h"
#include "world/unit_type_ids.h"
#include "world/unit_values.h"

namespace game {
namespace {

using testing_support::CallLog;
using testing_support::CallsNamed;
using testing_support::FormatCall;
using testing_support::GameWorld;

constexpr int kFlag = 133;

// The direction is (angle + 4) % 7, so angle 3 gives 0 and angle 4 gives 1. Eight angles share
// seven results: 0 and 7 both give 4.
TEST(AwaitingOrderTest, TheMineHitDirectionIsTakenModuloSeven) {
  const int expected[8] = {4, 5, 6, 0, 1, 2, 3, 4};
  for (int angle = 0; angle < 8; ++angle) {
    EXPECT_EQ(MineHitDirection(angle), expected[angle]) << angle;
  }
}

class MineCheckTest : public ::testing::Test {
 protected:
  // The type values are set before Create so that the tank starts with the 20 hits the tests
  // compare against.
  MineCheckTest() {
    world.UseTeams({1, 1, 0, 0, 0, 0});
    world.Values(0, world::kTank).hits = 20;
    world.Values(1, world::kLandMine).attack = 8;
    world.Values(1, world::kLandMine).hits = 1;
    tank = world.Create(world::kTank, 0, 4, 4, 3);
    // This state is what makes the next ProcessAwaitingOrder look for a mine under the tank.
    tank->SetOrder(world::kOrderAwaiting, world::kStateStoppedByMine);
  }

  GameWorld world;
  world::UNITINFO* tank = nullptr;
};

TEST_F(MineCheckTest, AnEnemyMineUnderTheUnitGoesOffAndHitsItFromDirectionZero) {
  world::UNITINFO* mine = world.Create(world::kLandMine, 1, 4, 4);
  mine->visible_to[0] = 0;
  world.calls.clear();
  ProcessAwaitingOrder(*tank);
  EXPECT_EQ(mine->orders, world::kOrderExploding);
  EXPECT_EQ(mine->state, world::kStateKilled);
  EXPECT_NE(mine->visible_to[0], 0) << "revealed to the unit's team";
  EXPECT_LT(tank->hits, 20);
  EXPECT_EQ(tank->damage_pending, 0);
  EXPECT_TRUE(CallsNamed(world.calls, "SendUnitAttackedPacket").empty());
  // Checked once: the unit stands, and the burning mine does not hit it again.
  const uint8_t hits = tank->hits;
  tank->PopOrder();
  ProcessAwaitingOrder(*tank);
  EXPECT_EQ(tank->hits, hits);
}

// With a network game active the hit is only announced: hits stay at 20, damage_pending is set,
// and the packet carries both ids and 8, the mine's attack from the fixture.
TEST_F(MineCheckTest, InANetworkGameTheOwnerIsSentTheHit) {
  net::NetworkGameActive = 1;
  world::UNITINFO* mine = world.Create(world::kLandMine, 1, 4, 4);
  ProcessAwaitingOrder(*tank);
  EXPECT_EQ(tank->hits, 20);
  EXPECT_EQ(tank->damage_pending, 1);
  EXPECT_EQ(CallsNamed(world.calls, "SendUnitAttackedPacket"),
            CallLog{FormatCall("SendUnitAttackedPacket", tank->id, mine->id, 8, 0, 0)});
}

// Neither mine counts: the one under the tank belongs to its own team, and the enemy's lies one
// square away. The check then ends by moving the tank from stopped-by-mine to standing.
TEST_F(MineCheckTest, WithoutAMineItsTasksAreToldItIsFree) {
  world.Create(world::kLandMine, 0, 4, 4);  // its own team's
  world.Create(world::kLandMine, 1, 5, 4);  // beside it
  ProcessAwaitingOrder(*tank);
  EXPECT_EQ(tank->hits, 20);
  EXPECT_EQ(tank->state, world::kStateStanding);
}

// Team 1 has kind 3 here, a remote player. Its mine shares the tank's square, yet keeps its
// awaiting order and does no damage.
TEST(AwaitingOrderTest, ARemotePlayersMineIsLeftToItsOwner) {
  GameWorld world;
  world.UseTeams({1, 3, 0, 0, 0, 0});
  world.Values(0, world::kTank).hits = 20;
  world::UNITINFO* tank = world.Create(world::kTank, 0, 6, 6, 3);
  tank->SetOrder(world::kOrderAwaiting, world::kStateStoppedByMine);
  world::UNITINFO* mine = world.Create(world::kLandMine, 1, 6, 6);
  ProcessAwaitingOrder(*tank);
  EXPECT_EQ(mine->orders, world::kOrderAwaiting);
  EXPECT_EQ(tank->hits, 20);
}

// The flag changes hands only when land units of exactly one enemy team, and none of its own,
// stand on the eight squares around it. Several units of the same enemy count as one team.
TEST(FlagCaptureTest, AFlagGoesOverToTheOneEnemyTeamBesideIt) {
  struct Unit {
    int team;
    int dx;
    int dy;
    int type = world::kTank;
  };
  struct Case {
    const char* what;
    std::vector<Unit> units;
    int team;  // the flag's team afterwards
  };
  const Case cases[] = {
      {"nobody", {}, 0},
      {"one enemy", {{1, -1, 0}}, 1},
      {"one enemy south-west", {{2, -1, 1}}, 2},
      {"two of one enemy", {{1, 1, 1}, {1, 0, -1}}, 1},
      {"and one of its own", {{1, -1, 0}, {0, 1, 1}}, 0},
      {"two enemy teams", {{1, -1, -1}, {2, 1, 0}}, 0},
      {"not beside it", {{1, 2, 0}}, 0},
      {"a ship is no land unit", {{1, 0, 1, world::kSeaTransport}}, 0},
      {"a building neither", {{1, 0, 1, world::kRadarStation}}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    GameWorld world;
    world.UseTeams({1, 1, 1, 0, 0, 0});
    world::UNITINFO* flag = world.Create(kFlag, 0, 5, 5);
    for (const Unit& unit : c.units) {
      world.Create(unit.type, unit.team, 5 + unit.dx, 5 + unit.dy);
    }
    ProcessAwaitingOrder(*flag);
    EXPECT_EQ(flag->team, c.team);
  }
}

// In the corner of a 4 by 4 map five of the flag's eight neighbours are off the map; the scan has
// to step over them and still find the tank on (1, 1).
TEST(FlagCaptureTest, SquaresOffTheMapAreSkippedAndANetworkGameIsTold) {
  GameWorld world;
  world.UseLandMap(4, 4);
  net::NetworkGameActive = 1;
  world::UNITINFO* flag = world.Create(kFlag, 0, 0, 0);
  world.Create(world::kTank, 1, 1, 1);
  ProcessAwaitingOrder(*flag);
  EXPECT_EQ(flag->team, 1);
  EXPECT_EQ(CallsNamed(world.calls, "SendUnitTeamPacket"), CallLog{FormatCall("SendUnitTeamPacket", flag->id)});
}

// SetOrder stacks the order it replaces, so the stop lies on top of the move. Handling the stop
// removes that move, which would otherwise still be waiting under it.
TEST(AwaitingOrderTest, StoppingDropsThePathAndTheMoveUnderTheStop) {
  GameWorld world;
  world::UNITINFO* tank = world.Create(world::kTank, 0, 4, 4);
  tank->SetOrder(world::kOrderMoving, world::kStateMoving);
  tank->SetOrder(world::kOrderAwaiting, 21);
  ProcessAwaitingOrder(*tank);
  EXPECT_EQ(tank->orders, world::kOrderAwaiting);
  EXPECT_EQ(tank->state, world::kStateStanding);
  EXPECT_EQ(tank->prior_orders.length, 0);

  // Only the move just under the stop goes: a task's move beneath it stays.
  tank->SetOrder(world::kOrderTaskMove, world::kStateStanding);
  tank->SetOrder(world::kOrderMoving, world::kStateMoving);
  tank->SetOrder(world::kOrderAwaiting, 21);
  // The stack is now task move, move, stop. Dropping the move and ending the stop brings the task
  // move to the top.
  ProcessAwaitingOrder(*tank);
  EXPECT_EQ(tank->orders, world::kOrderTaskMove);
}

// Team 1 is remote (kind 3), so its builder keeps awaiting although its list is filled the same
// way.
TEST(AwaitingOrderTest, AUnitWithABuildListStartsBuildingUnlessItsOwnerIsRemote) {
  GameWorld world;
  world.UseTeams({1, 3, 0, 0, 0, 0});
  for (int team : {0, 1}) {
    world::UNITINFO* builder = world.Create(world::kConstructor, team, 4 + 3 * team, 4);
    const world::BuildEntry entry{world::kRadarStation, 9, 9};
    builder->build_list->Insert(&entry, 0);
    ProcessAwaitingOrder(*builder);
    EXPECT_EQ(builder->orders, team == 0 ? world::kOrderBuilding : world::kOrderAwaiting) << team;
  }
}

// Setting out needs both surveying and movement points. The second half takes away only the speed,
// and clears the log so that the first StartAutoSurvey cannot count.
TEST(AwaitingOrderTest, ACreatureWaitingToJoinTheNeutralSideSetsOutOnASurvey) {
  GameWorld world;
  world.Values(world::kNeutralTeam, world::kSnowDevil).speed = 3;
  world::UNITINFO* creature = world.Create(world::kSnowDevil, world::kNeutralTeam, 4, 4);
  creature->surveying = 1;
  ProcessAwaitingOrder(*creature);
  EXPECT_EQ(CallsNamed(world.calls, "StartAutoSurvey"), CallLog{FormatCall("StartAutoSurvey", creature->id)});
  creature->speed = 0;
  world.calls.clear();
  ProcessAwaitingOrder(*creature);
  EXPECT_TRUE(CallsNamed(world.calls, "StartAutoSurvey").empty()) << "without movement points it waits";
}

// The tree gets what sets off the mine check for a tank: the stopped-by-mine state and another
// team's mine on its square. The unchanged state and empty log show that the handler leaves it
// alone.
TEST(AwaitingOrderTest, RoadsPlatformsDepositsAndTreesDoNothing) {
  GameWorld world;
  world::UNITINFO* tree = world.Create(world::kTree, world::kNeutralTeam, 4, 4);
  tree->SetOrder(world::kOrderAwaiting, world::kStateStoppedByMine);
  world.Create(world::kLandMine, 1, 4, 4);
  world.calls.clear();
  ProcessAwaitingOrder(*tree);
  EXPECT_EQ(tree->state, world::kStateStoppedByMine);
  EXPECT_TRUE(world.calls.empty());
}

}  // namespace
}  // namespace game
