// Starting moves, projectiles' flights, and units under way coming to rest.
#include "game/orders/move_orders.h"

#include <gtest/gtest.h>

#include <set>
#include <utility>

#include "game/paths/air_path.h"
#include "game/paths/path_manager.h"
#include "game/unit_update.h"
#include "game/world_game_flow_services.h"
#include "net/net_state.h"
#include "tests/game/saved_game_fixture.h"
#include "tests/support/counted_budget_gate.h"
#include "tests/support/game_world.h"
#include "world/scan_coverage.h"
#include "world/unit_flags.h"
#include "world/unit_id_hash_table.h"
#include "world/unit_lists.h"
#include "world/unit_orders.h"
#include "world/unit_type_ids.h"
#include "world/unit_values.h"

namespace game {
namespace {

using testing_support::CallsNamed;
using world::UNITINFO;

constexpr int kMissileCrawler = 41;
constexpr int kMissile = 121;
constexpr int kTankPlasmaBall = 124;

// One frame as the game runs it: the unit loop, then the path requests.
void RunFrame(os::VirtualClock& clock) {
  clock.Advance(kFrameStepMs);
  UpdateUnits();
  testing_support::CountedBudgetGate gate(1 << 30);  // no limit
  ProcessPathRequests(gate);
}

class SampleMoveTest : public game_test::SavedGameTest {
 protected:
  SampleMoveTest() {
    tools::SetUpSampleGame(tools::kSampleGameWorld, 0);
    world::GameFlow().PlayMode = world::kPlayModeTurns;
    world::GameFlow().GameSpeed = 10;
    world::InstallServices<world::GameFlowServices>(&services);
    world::SetMapRevealed(world::revealAll);  // the coverage as a load builds it
  }
  ~SampleMoveTest() override {
    world::InstallServices<world::GameFlowServices>(&world.gameFlow);
    ClearPathRequests();
  }

  WorldGameFlowServices services;
};

TEST_F(SampleMoveTest,
       TheSampleTankUnderWayReachesItsPathsEndAndTheFighterPatrolsUntilItsPointsAreSpent) {
  UNITINFO& tank = *world::unitIdHashTable.FindUnit(8);
  UNITINFO& fighter = *world::unitIdHashTable.FindUnit(10);
  ASSERT_EQ(tank.orders, world::kOrderMoving);
  ASSERT_EQ(fighter.on_patrol, 1);
  std::set<std::pair<int, int>> flownOver;
  int frame = 0;
  for (; frame < 400 &&
         (tank.orders != world::kOrderAwaiting || fighter.state != world::kStateStanding);
       ++frame) {
    RunFrame(clock.clock());
    flownOver.insert({fighter.grid_x, fighter.grid_y});
  }
  EXPECT_LT(frame, 400) << "both come to rest";
  // The path's steps from (14, 20): the one under way, nothing, south-east, south.
  EXPECT_EQ(tank.grid_x, 16);
  EXPECT_EQ(tank.grid_y, 23);
  EXPECT_EQ(tank.state, world::kStateStanding);
  EXPECT_EQ(tank.path.Get(), nullptr);
  EXPECT_EQ(tank.x, 16 * 64 + 32);
  EXPECT_EQ(tank.y, 23 * 64 + 32);
  // Out and back again, until its movement points ran out; then it waits with its patrol kept.
  EXPECT_TRUE(flownOver.count({17, 14}));
  EXPECT_TRUE(flownOver.count({13, 12}));
  EXPECT_EQ(fighter.orders, world::kOrderMoving);
  EXPECT_EQ(fighter.speed, 0);
  EXPECT_EQ(fighter.on_patrol, 1);
  EXPECT_NE(fighter.path.Get(), nullptr);
}

class StartMoveTest : public ::testing::Test {
 protected:
  StartMoveTest() {
    world.UseTeams({world::kTeamLocalHuman, world::kTeamLocalHuman, 0, 0, 0, 0});
    world::GameFlow().GameSpeed = 10;
    // Units made from now on add their coverage, which their moves take along.
    world::InstallServices<world::GameFlowServices>(&services);
    for (const int team : {0, 1}) {
      for (const int type : {world::kTank, world::kFighter, kMissileCrawler}) {
        world::UnitValues& values = world.Values(team, type);
        values.hits = 20;
        values.attack = 8;
        values.speed = 10;
        values.range = 6;
        values.rounds = 1;
        values.scan = 6;
      }
    }
  }
  ~StartMoveTest() override {
    world::InstallServices<world::GameFlowServices>(&world.gameFlow);
    net::NetworkGameActive = 0;
    ClearPathRequests();
  }

  // A unit of `team` on (x, y), ordered to move to (toX, toY).
  UNITINFO& Mover(int type, int team, int x, int y, int toX, int toY) {
    UNITINFO& unit = *world.Create(type, team, x, y);
    unit.speed = 10;
    unit.effective_speed = 10;
    unit.target_grid_x = static_cast<int16_t>(toX);
    unit.target_grid_y = static_cast<int16_t>(toY);
    unit.SetOrder(world::kOrderMoving, world::kStateMoveBegins);
    return unit;
  }

  testing_support::GameWorld world;
  WorldGameFlowServices services;
};

TEST_F(StartMoveTest, AGroundUnitAsksForItsPathAndWalksItToTheTargetSquare) {
  UNITINFO& tank = Mover(world::kTank, 0, 2, 2, 6, 4);
  EXPECT_FALSE(StartMove(tank));
  EXPECT_EQ(tank.state, world::kStatePathPending);
  EXPECT_TRUE(IsPathRequestQueued(tank));
  int frame = 0;
  for (; frame < 300 && tank.orders != world::kOrderAwaiting; ++frame) {
    RunFrame(world.clock.clock());
  }
  EXPECT_LT(frame, 300);
  EXPECT_EQ(tank.grid_x, 6);
  EXPECT_EQ(tank.grid_y, 4);
  EXPECT_EQ(tank.state, world::kStateStanding);
}

TEST_F(StartMoveTest, ARemotePlayersUnitWaitsForThePathItsOwnerSends) {
  world::teams[1].kind = world::kTeamRemoteHuman;
  UNITINFO& tank = Mover(world::kTank, 1, 2, 2, 6, 4);
  EXPECT_FALSE(StartMove(tank));
  EXPECT_EQ(tank.state, world::kStatePathPending);
  EXPECT_FALSE(IsPathRequestQueued(tank));
}

TEST_F(StartMoveTest, AnAircraftSetsOutAtOnceAndANetworkGameSendsItsMoveFirst) {
  for (const bool network : {false, true}) {
    SCOPED_TRACE(network ? "network game" : "alone");
    UNITINFO& plane = Mover(world::kFighter, 0, 2, 2, 5, 6);
    plane.flags |= world::kHovering;
    net::NetworkGameActive = network ? 1 : 0;
    world.calls.clear();
    EXPECT_EQ(StartMove(plane), !network);
    EXPECT_EQ(plane.state, world::kStateAdvancing);
    ASSERT_NE(plane.path.Get(), nullptr);
    EXPECT_EQ(static_cast<AirPath*>(plane.path.Get())->x_end, 5);
    EXPECT_FALSE(IsPathRequestQueued(plane));
    EXPECT_EQ(CallsNamed(world.calls, "SendUnitMovePacket").size(), network ? 1u : 0u);
  }
}

TEST_F(StartMoveTest, AProjectileFliesStraightToItsTargetSquareAFifthOfASquareAtATime) {
  UNITINFO& ball = Mover(kTankPlasmaBall, 0, 2, 2, 5, 6);
  EXPECT_TRUE(StartMove(ball));
  ASSERT_NE(ball.path.Get(), nullptr);
  const AirPath& flight = *static_cast<AirPath*>(ball.path.Get());
  EXPECT_EQ(flight.pixel_length, 5 * kFlightLengthPerStep) << "5 squares: 20 quarters";
  EXPECT_EQ(flight.x_end, 5);
  EXPECT_EQ(flight.y_end, 6);
  EXPECT_GT(ball.max_velocity, 0);

  UNITINFO& here = Mover(kTankPlasmaBall, 0, 8, 8, 8, 8);
  EXPECT_EQ(MakeDirectAirPath(here).Get(), nullptr) << "no flight to its own square";
}

// A Missile Crawler's missile at a tank five squares off (four from where it is launched): it flies, the tank takes one shot's
// damage, and the missile is gone from the game.
TEST_F(StartMoveTest, AMissileFlownToItsTargetStrikesItOnceAndLeavesTheGame) {
  UNITINFO& crawler = *world.Create(kMissileCrawler, 0, 2, 2);
  UNITINFO& target = *world.Create(world::kTank, 1, 7, 2);
  const int hitsBefore = target.hits;
  // Launched as a shot launches it: from the square in front, at the target's square.
  UNITINFO& missile = Mover(kMissile, 0, 3, 2, 7, 2);
  missile.parent_unit = &crawler;
  missile.second_link = &target;
  ASSERT_EQ(world::ProjectileUnits.count, 1);
  int frame = 0;
  for (; frame < 200 && world::ProjectileUnits.count > 0; ++frame) {
    RunFrame(world.clock.clock());
  }
  EXPECT_LT(frame, 200);
  EXPECT_EQ(world::ProjectileUnits.count, 0);
  EXPECT_LT(target.hits, hitsBefore);
  EXPECT_GT(frame, 2) << "it flew";
}

// A projectile with no way to fly (its target is its own square) has arrived: its shot is
// resolved there and it is removed.
TEST_F(StartMoveTest, AProjectileWithoutAFlightLandsAtOnce) {
  UNITINFO& crawler = *world.Create(kMissileCrawler, 0, 2, 2);
  UNITINFO& target = *world.Create(world::kTank, 1, 3, 3);
  const int hitsBefore = target.hits;
  UNITINFO& ball = Mover(kTankPlasmaBall, 0, 3, 3, 3, 3);
  const core::SmartPointer held(&ball);
  ball.parent_unit = &crawler;
  ball.second_link = &target;
  RunFrame(world.clock.clock());
  EXPECT_EQ(world::ProjectileUnits.count, 0);
  EXPECT_EQ(ball.kind_lists, 0) << "out of every list";
  EXPECT_LT(target.hits, hitsBefore);
}

}  // namespace
}  // namespace game
