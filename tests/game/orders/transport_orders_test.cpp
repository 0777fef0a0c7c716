// Finished buildings appearing, units let out of their holders, and air transports loading.
#include "game/orders/transport_orders.h"

#include <gtest/gtest.h>

#include "game/orders/unit_scaling.h"
#include "game/unit_death.h"
#include "tests/support/game_world.h"
#include "world/game_flow_state.h"
#include "world/map_hash_table.h"
#include "world/unit.h"
#include "world/unit_flags.h"
#include "world/unit_orders.h"
#include "world/unit_type_ids.h"
#include "world/unit_values.h"

namespace game {
namespace {

using world::UNITINFO;

constexpr int kLightVehiclePlant = 7;
constexpr int kLandingPad = 16;

class TransportOrdersTest : public ::testing::Test {
 protected:
  TransportOrdersTest() {
    world.UseTeams({world::kTeamLocalHuman, world::kTeamLocalHuman, 0, 0, 0, 0});
    world::GameFlow().GameSpeed = 10;
    for (const int team : {0, 1}) {
      for (const int type : {world::kTank, world::kConstructor, world::kSubmarine, world::kDepot,
                             world::kAirTransport, kLandingPad}) {
        world.Values(team, type).hits = 20;
        world.Values(team, type).speed = 10;
      }
      world.Values(team, world::kAirTransport).storage = 2;
    }
  }

  // A building finished off the map on (x, y), waiting for its builder.
  UNITINFO& FinishedBuilding(int type, int x, int y, UNITINFO* builder) {
    UNITINFO& building = *world.Create(type, 0, x, y);
    building.status |= world::kStatusOffMap | world::kStatusBeingBuilt;
    building.parent_unit = builder;
    return building;
  }

  testing_support::GameWorld world;
};

TEST_F(TransportOrdersTest, AFinishedBuildingAppearsOnlyOnceItsBuilderHasLeftTheSite) {
  UNITINFO& builder = *world.Create(world::kConstructor, 0, 4, 4);
  UNITINFO& pad = FinishedBuilding(kLandingPad, 4, 4, &builder);
  RevealFinishedBuilding(pad);
  EXPECT_NE(pad.status & world::kStatusOffMap, 0) << "the builder stands on the site";

  builder.SetOrder(world::kOrderMoving, world::kStateMoving);
  builder.MoveBy(64, 0);
  RevealFinishedBuilding(pad);
  EXPECT_NE(pad.status & world::kStatusOffMap, 0) << "the builder is still under way";

  builder.SetOrderState(world::kOrderMoving, world::kStateStanding);
  RevealFinishedBuilding(pad);
  EXPECT_EQ(pad.status & (world::kStatusOffMap | world::kStatusBeingBuilt), 0);
  EXPECT_EQ(pad.orders, world::kOrderScaling);
  EXPECT_EQ(pad.state, kStateScalingIn);
  EXPECT_EQ(pad.scaler_adjust, kScaledOut);
  EXPECT_EQ(pad.parent_unit.Get(), nullptr);
}

TEST_F(TransportOrdersTest, ABuilderThatDiedOnTheSiteTakesTheBuildingWithItButNotElsewhere) {
  for (const bool onSite : {true, false}) {
    SCOPED_TRACE(onSite ? "died on the site" : "died elsewhere");
    UNITINFO& builder = *world.Create(world::kConstructor, 0, onSite ? 4 : 6, 4);
    const core::SmartPointer keepBuilder(&builder);
    UNITINFO& pad = FinishedBuilding(kLandingPad, 4, 4, &builder);
    const core::SmartPointer keep(&pad);
    builder.hits = 0;
    RevealFinishedBuilding(pad);
    if (onSite) {
      EXPECT_EQ(pad.kind_lists, 0) << "lost";
    } else {
      EXPECT_EQ(pad.status & world::kStatusOffMap, 0) << "it appears";
      DestroyUnitObject(pad);
    }
    DestroyUnitObject(builder);
  }
}

TEST_F(TransportOrdersTest, AUnitLetOutOntoAnUnseenSubmarineRevealsItAndStaysInside) {
  world.UseMap({"..~~", "..~~", "..~~", "..~~"});
  UNITINFO& depot = *world.Create(world::kDepot, 0, 0, 0);
  UNITINFO& sub = *world.Create(world::kSubmarine, 1, 2, 1);
  sub.visible_to.fill(0);
  sub.visible_to[1] = 1;
  UNITINFO& held = *world.Create(world::kSubmarine, 0, 0, 0);
  held.status |= world::kStatusOffMap;
  world::mapHashTable.RemoveUnit(&held);
  held.parent_unit = &depot;
  depot.storage = 1;
  depot.parent_unit = &held;
  depot.target_grid_x = 2;
  depot.target_grid_y = 1;
  depot.SetOrder(world::kOrderActivate, 1);
  ProcessActivateOrder(depot);
  EXPECT_EQ(sub.visible_to[0], 1) << "revealed";
  EXPECT_EQ(depot.storage, 1);
  EXPECT_NE(held.status & world::kStatusOffMap, 0) << "kept inside";

  // With the square clear it comes out there and grows in.
  sub.MoveBy(64, 0);
  world::mapHashTable.RemoveUnit(&sub);
  world::mapHashTable.AddUnit(&sub, false);
  depot.parent_unit = &held;
  depot.SetOrder(world::kOrderActivate, 1);
  ProcessActivateOrder(depot);
  EXPECT_EQ(depot.storage, 0);
  EXPECT_EQ(held.status & world::kStatusOffMap, 0);
  EXPECT_EQ(held.grid_x, 2);
  EXPECT_EQ(held.grid_y, 1);
  EXPECT_EQ(held.orders, world::kOrderScaling);
  EXPECT_EQ(held.parent_unit.Get(), nullptr);
}

TEST_F(TransportOrdersTest, AnAirTransportLiftsUnitsInUntilItIsFullAndThenLeavesLoadMode) {
  UNITINFO& transport = *world.Create(world::kAirTransport, 0, 5, 5);
  transport.plane_height = 0;
  transport.storage = 1;
  transport.cursor = 7;  // Load mode
  UNITINFO& tank = *world.Create(world::kTank, 0, 5, 5);
  transport.parent_unit = &tank;
  transport.SetOrder(world::kOrderLoading, 0);
  ProcessLoadingOrder(transport);
  EXPECT_EQ(transport.state, 13);
  EXPECT_EQ(transport.storage, 2);
  EXPECT_EQ(transport.cursor, 0) << "full";
  EXPECT_NE(tank.status & world::kStatusOffMap, 0);
  EXPECT_EQ(tank.parent_unit.Get(), &transport);
  for (int step = 0; step < 100 && transport.orders == world::kOrderLoading; ++step) {
    ProcessLoadingOrder(transport);
  }
  EXPECT_NE(transport.orders, world::kOrderLoading) << "it climbed away";
  EXPECT_EQ(transport.parent_unit.Get(), nullptr);
}

}  // namespace
}  // namespace game
