// A Gas Cloud drifting with the wind.
#include <gtest/gtest.h>

#include "net/net_state.h"
#include "tests/world/unit_fixture.h"
#include "world/game_flow_state.h"
#include "world/unit.h"
#include "world/unit_orders.h"
#include "world/unit_type_ids.h"

namespace world {
namespace {

using testing_support::CallLog;
using testing_support::CallsNamed;
using world_test::UnitWorld;

// Both tests run on an 8 by 8 land map, so squares 0 and 7 are the edges over which the wind could
// push a cloud.
class UnitDriftTest : public ::testing::Test {
 protected:
  UnitDriftTest() { world.UseLandMap(8, 8); }

  UnitWorld world;
};

TEST_F(UnitDriftTest, ACloudSetsOutDownwindAtTheWindsSpeed) {
  struct Case {
    const char* what;
    int windSpeed;
    int windDirection;
    int x;
    int y;
    bool moves;
    int targetX;
    int targetY;
  };
  // Directions run clockwise from north in eighths of a turn: 0 is north, 2 east, 4 south, 7
  // north-west. The target is one square away whatever the speed; wind 2 to the east takes (3, 3)
  // to (4, 3).
  const Case cases[] = {
      {"calm", 0, 2, 3, 3, false, 0, 0},
      {"east", 2, 2, 3, 3, true, 4, 3},
      {"north-west", 1, 7, 3, 3, true, 2, 2},
      {"south", 2, 4, 3, 3, true, 3, 4},
      {"off the east edge", 2, 2, 7, 3, false, 0, 0},
      {"off the north edge", 1, 0, 3, 0, false, 0, 0},
  };
  for (const Case& c : cases) {
    GameFlow().WindSpeed = static_cast<int16_t>(c.windSpeed);
    GameFlow().WindDirection = static_cast<int16_t>(c.windDirection);
    UNITINFO* cloud = UnitWorld::Place(kGasCloud, 0, c.x, c.y, 1);
    cloud->DriftWithWind();
    EXPECT_EQ(cloud->orders == kOrderMoving, c.moves) << c.what;
    if (c.moves) {
      EXPECT_EQ(cloud->state, 0) << c.what;
      EXPECT_EQ(cloud->target_grid_x, c.targetX) << c.what;
      EXPECT_EQ(cloud->target_grid_y, c.targetY) << c.what;
      EXPECT_EQ(cloud->effective_speed, c.windSpeed) << c.what;
    } else {
      // A blocked cloud must not be given a target either: eastward from x 7 would leave an 8
      // here.
      EXPECT_EQ(cloud->target_grid_x, 0) << c.what;
    }
  }
}

TEST_F(UnitDriftTest, ACloudGivesUpAComputerMoveAndTellsThePeers) {
  net::NetworkGameActive = 1;
  GameFlow().WindSpeed = 2;
  GameFlow().WindDirection = 2;
  UNITINFO* cloud = UnitWorld::Place(kGasCloud, 0, 3, 3, 1);
  cloud->SetOrder(kOrderTaskMove, kStateStanding);
  world.calls.clear();
  cloud->DriftWithWind();
  EXPECT_EQ(cloud->orders, kOrderMoving);
  ASSERT_EQ(cloud->prior_orders.length, 1);
  EXPECT_EQ(cloud->prior_orders[0].order, kOrderAwaiting) << "the computer's move was popped";
  // The first packet reports the return to order 0 in state 1 once the computer's move is popped,
  // the second the new move in state 0. Without the pop, two prior orders would be stacked above.
  EXPECT_EQ(CallsNamed(world.calls, "SendUnitStatePacket"),
            (CallLog{"SendUnitStatePacket(1, 0, 1)", "SendUnitStatePacket(1, 2, 0)"}));

  world.calls.clear();
  cloud->DriftWithWind();
  EXPECT_TRUE(world.calls.empty()) << "a moving cloud keeps its move";
  teams[1].kind = kTeamRemoteHuman;
  // The id is 1 * 8192 + 1, the first number of team 1.
  UNITINFO* remote = UnitWorld::Place(kGasCloud, 1, 4, 4, 8193);
  remote->DriftWithWind();
  EXPECT_EQ(remote->orders, kOrderAwaiting) << "its owner moves a remote cloud";
}

}  // namespace
}  // namespace world
