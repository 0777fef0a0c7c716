// Finished buildings appearing, units let out of their holders, and air transports loading.
#include "game/orders/transport_orders.h"

#include <gtest/gtest.h>

#include <tuple>

#include "game/orders/unit_scaling.h"
#include "game/unit_birth.h"
#include "game/unit_death.h"
#include "tests/support/game_world.h"
#include "world/game_flow_state.h"
#include "world/map_hash_table.h"
#include "world/unit.h"
#include "world/unit_flags.h"
#include "world/unit_lists.h"
#include "world/unit_orders.h"
#include "world/unit_type_ids.h"
#include "world/unit_types.h"
#include "world/unit_values.h"

namespace game {
namespace {

using world::UNITINFO;

// Calls the reveal, activate, loading and unloading handlers directly, without the unit update,
// and checks the status bits, orders and links they leave behind. A unit inside a holder carries
// the off-map bit, is absent from the square hash and is counted in the holder's storage; the
// tests set up that state by hand. Which unit an order is about is passed in the acting unit's
// parent_unit or, for an unloading with several squares, in its activation list. Loading and
// unloading take several calls, so they are stepped in loops with an upper bound.
constexpr int kLightVehiclePlant = 7;
constexpr int kLandingPad = 16;

class TransportOrdersTest : public ::testing::Test {
 protected:
  TransportOrdersTest() {
    world.UseTeams({world::kTeamLocalHuman, world::kTeamLocalHuman, 0, 0, 0, 0});
    world::GameFlow().GameSpeed = 10;
    for (const int team : {0, 1}) {
      for (const int type : {world::kTank, world::kConstructor, world::kSubmarine, world::kDepot,
                             world::kAirTransport, kLandingPad, world::kApc, world::kInfantry}) {
        world.Values(team, type).hits = 20;
        world.Values(team, type).speed = 10;
      }
      // Room for two, so a transport that starts with one unit aboard is full after lifting one
      // more.
      world.Values(team, world::kAirTransport).storage = 2;
    }
  }

  // A building finished off the map on (x, y), waiting for its builder.
  UNITINFO& FinishedBuilding(int type, int x, int y, UNITINFO* builder) {
    UNITINFO& building = *world.Create(type, 0, x, y);
    // Both bits have to be cleared by the reveal; a building still carrying either has not
    // appeared.
    building.status |= world::kStatusOffMap | world::kStatusBeingBuilt;
    // The building knows its builder through this link, and it is expected to be empty once the
    // building has appeared.
    building.parent_unit = builder;
    return building;
  }

  // A unit held off the map by the carrier and waiting on its activation list for square (x, y),
  // which a tape marks.
  UNITINFO& Waiting(UNITINFO& carrier, int type, int x, int y) {
    UNITINFO& unit = *world.Create(type, carrier.team, carrier.grid_x, carrier.grid_y);
    unit.status |= world::kStatusOffMap;
    // Create has put the unit on the carrier's own square, where a held unit must not be found.
    world::mapHashTable.RemoveUnit(&unit);
    unit.target_grid_x = static_cast<int16_t>(x);
    unit.target_grid_y = static_cast<int16_t>(y);
    // Speed and shots start above zero so that a test can see them being taken away when the unit
    // is set down.
    unit.speed = 5;
    unit.shots = 2;
    // The first waiting unit creates the list and later ones join at its end, so units queue in
    // the order of the calls.
    if (carrier.GetActivationList() == nullptr) {
      carrier.CreateActivationList();
    }
    carrier.GetActivationList()->PushBack(&unit);
    // Markers carry no id, so they stand in nobody's way.
    world::TapeUnits.PushBack(CreateUnit(world::kSmallTape, carrier.team, x, y, 0, true).Get());
    // Storage is kept in step with the list, one for each unit added; a finished unloading has to
    // bring it back to zero.
    ++carrier.storage;
    return unit;
  }

  // Steps the transport's unloading order until it has ended.
  static void Unload(UNITINFO& transport) {
    // The bound turns an order that never ends into a failed check instead of a test that hangs.
    for (int step = 0; step < 200 && transport.HasOrder(world::kOrderUnloading); ++step) {
      ProcessUnloadingOrder(transport);
    }
  }

  testing_support::GameWorld world;
};

TEST_F(TransportOrdersTest, AFinishedBuildingAppearsOnlyOnceItsBuilderHasLeftTheSite) {
  UNITINFO& builder = *world.Create(world::kConstructor, 0, 4, 4);
  UNITINFO& pad = FinishedBuilding(kLandingPad, 4, 4, &builder);
  RevealFinishedBuilding(pad);
  EXPECT_NE(pad.status & world::kStatusOffMap, 0) << "the builder stands on the site";

  builder.SetOrder(world::kOrderMoving, world::kStateMoving);
  // 64 pixels are one square, so the builder has left (4, 4) and only its moving state still holds
  // the building back.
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
  // The site is (4, 4). The builder dies either right there or two squares away at (6, 4), and
  // only the first death may cost the building.
  for (const bool onSite : {true, false}) {
    SCOPED_TRACE(onSite ? "died on the site" : "died elsewhere");
    UNITINFO& builder = *world.Create(world::kConstructor, 0, onSite ? 4 : 6, 4);
    const core::SmartPointer keepBuilder(&builder);
    UNITINFO& pad = FinishedBuilding(kLandingPad, 4, 4, &builder);
    // The reveal may take the building out of the game; this reference keeps the object alive so
    // that kind_lists can still be read afterwards.
    const core::SmartPointer keep(&pad);
    builder.hits = 0;
    RevealFinishedBuilding(pad);
    if (onSite) {
      EXPECT_EQ(pad.kind_lists, 0) << "lost";
    } else {
      EXPECT_EQ(pad.status & world::kStatusOffMap, 0) << "it appears";
      // Only the building that appeared is still in the game, so only this branch has to remove
      // it.
      DestroyUnitObject(pad);
    }
    DestroyUnitObject(builder);
  }
}

TEST_F(TransportOrdersTest, AUnitLetOutOntoAnUnseenSubmarineRevealsItAndStaysInside) {
  // The two right columns are water, so (2, 1) would suit the held submarine if it were empty.
  world.UseMap({"..~~", "..~~", "..~~", "..~~"});
  UNITINFO& depot = *world.Create(world::kDepot, 0, 0, 0);
  UNITINFO& sub = *world.Create(world::kSubmarine, 1, 2, 1);
  // Only team 1, the owner, sees the submarine at first. Team 0 therefore orders its unit onto a
  // square that looks free to it.
  sub.visible_to.fill(0);
  sub.visible_to[1] = 1;
  UNITINFO& held = *world.Create(world::kSubmarine, 0, 0, 0);
  held.status |= world::kStatusOffMap;
  world::mapHashTable.RemoveUnit(&held);
  held.parent_unit = &depot;
  depot.storage = 1;
  // The links run both ways: the held unit's parent_unit names its holder, while the depot's names
  // the unit to let out.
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
  // The hash files units by square, so the submarine is taken out and added again to free (2, 1)
  // and occupy (3, 1).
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
  // The transport is already on the ground and shares the tank's square, so a single call is
  // enough to take the tank in.
  transport.plane_height = 0;
  transport.storage = 1;
  transport.cursor = 7;  // Load mode
  UNITINFO& tank = *world.Create(world::kTank, 0, 5, 5);
  transport.parent_unit = &tank;
  transport.SetOrder(world::kOrderLoading, 0);
  ProcessLoadingOrder(transport);
  EXPECT_EQ(transport.state, 13);
  // One aboard plus the tank makes 2, the full capacity, and that is what resets the cursor from 7
  // to 0.
  EXPECT_EQ(transport.storage, 2);
  EXPECT_EQ(transport.cursor, 0) << "full";
  EXPECT_NE(tank.status & world::kStatusOffMap, 0);
  // The link has turned round: the transport named the tank it was to load, now the tank names the
  // transport that holds it.
  EXPECT_EQ(tank.parent_unit.Get(), &transport);
  for (int step = 0; step < 100 && transport.orders == world::kOrderLoading; ++step) {
    ProcessLoadingOrder(transport);
  }
  EXPECT_NE(transport.orders, world::kOrderLoading) << "it climbed away";
  EXPECT_EQ(transport.parent_unit.Get(), nullptr);
}

TEST_F(TransportOrdersTest, AnApcSetsItsUnitsDownOneByOneOnTheirSquaresAndStopsWhenItsListIsDone) {
  UNITINFO& apc = *world.Create(world::kApc, 0, 2, 2);
  // The unloading is set on top of this order, and the APC is expected to fall back to it when the
  // list is done.
  apc.ResetOrder(world::kOrderAwaiting, world::kStateStanding);
  UNITINFO& tank = Waiting(apc, world::kTank, 3, 2);
  UNITINFO& infantry = Waiting(apc, world::kInfantry, 2, 3);
  infantry.image_base = 16;  // its firing pictures
  infantry.angle = 3;
  apc.SetOrder(world::kOrderUnloading, 0);
  Unload(apc);

  for (const auto& [unit, x, y] : {std::tuple{&tank, 3, 2}, std::tuple{&infantry, 2, 3}}) {
    SCOPED_TRACE(world::UnitTypeName(unit->unit_type));
    EXPECT_EQ(unit->status & world::kStatusOffMap, 0);
    EXPECT_EQ(unit->grid_x, x);
    EXPECT_EQ(unit->grid_y, y);
    // Units stand in the middle of their square: for column 3 that is 3 * 64 + 32 = 224.
    EXPECT_EQ(unit->x, x * 64 + 32);
    EXPECT_EQ(unit->orders, world::kOrderScaling);
    EXPECT_EQ(unit->state, kStateScalingIn);
    EXPECT_EQ(unit->parent_unit.Get(), nullptr) << "held no longer";
    EXPECT_EQ(unit->speed, 0) << "it moves from the next turn on";
    EXPECT_EQ(unit->shots, 0);
    EXPECT_NE(world::mapHashTable.FindAt(static_cast<int16_t>(x), static_cast<int16_t>(y)),
              nullptr);
  }
  EXPECT_EQ(infantry.image_base, 0) << "infantry stand in their ground pictures";
  // With the base back at 0 the picture is chosen by the angle alone, 0 + 3.
  EXPECT_EQ(infantry.image_index, 3);
  EXPECT_EQ(apc.storage, 0);
  EXPECT_EQ(apc.GetActivationList(), nullptr);
  EXPECT_EQ(world::TapeUnits.count, 0) << "each tape goes with its unit";
  EXPECT_EQ(apc.orders, world::kOrderAwaiting);
  EXPECT_EQ(apc.parent_unit.Get(), nullptr);
}

TEST_F(TransportOrdersTest, CancellingAnUnloadingTakesTheTapesAwayAndKeepsTheUnitsInside) {
  UNITINFO& apc = *world.Create(world::kApc, 0, 2, 2);
  apc.ResetOrder(world::kOrderAwaiting, world::kStateStanding);
  UNITINFO& tank = Waiting(apc, world::kTank, 3, 2);
  // An unloading in state 46 is a cancelled one: a single call ends the order and drops the list
  // and the tape, but leaves the storage count at 1.
  apc.SetOrder(world::kOrderUnloading, 46);
  ProcessUnloadingOrder(apc);
  EXPECT_EQ(apc.orders, world::kOrderAwaiting);
  EXPECT_EQ(apc.GetActivationList(), nullptr);
  EXPECT_EQ(world::TapeUnits.count, 0);
  EXPECT_EQ(apc.storage, 1);
  EXPECT_NE(tank.status & world::kStatusOffMap, 0);
}

TEST_F(TransportOrdersTest, AComputersAirTransportLandsSetsItsUnitDownBesideItselfAndClimbsAgain) {
  world.UseTeams({world::kTeamLocalHuman, world::kTeamComputer, 0, 0, 0, 0});
  world.Values(1, world::kAirTransport).hits = 20;
  world.Values(1, world::kTank).hits = 20;
  UNITINFO& transport = *world.Create(world::kAirTransport, 1, 6, 6);
  transport.ResetOrder(world::kOrderAwaiting, world::kStateStanding);
  transport.target_grid_x = 9;  // a computer's own code chose no square
  transport.plane_height = 64;  // in flight
  UNITINFO& tank = *world.Create(world::kTank, 1, 6, 6);
  tank.status |= world::kStatusOffMap;
  world::mapHashTable.RemoveUnit(&tank);
  transport.storage = 1;
  // There is no activation list here; the one unit to set down is named by parent_unit.
  transport.parent_unit = &tank;
  transport.SetOrder(world::kOrderUnloading, 14);
  // The first call comes while the transport is still at height 64, so it must not release the
  // tank yet.
  ProcessUnloadingOrder(transport);
  EXPECT_NE(tank.status & world::kStatusOffMap, 0) << "not before it has landed";
  Unload(transport);
  EXPECT_EQ(tank.status & world::kStatusOffMap, 0);
  // The tank comes out on the transport's own square (6, 6); the 9 in target_grid_x plays no part.
  EXPECT_EQ(tank.grid_x, 6);
  EXPECT_EQ(tank.grid_y, 6);
  EXPECT_EQ(transport.storage, 0);
  EXPECT_EQ(transport.plane_height, 64) << "it climbed before the order ended";
  EXPECT_EQ(transport.orders, world::kOrderAwaiting);
}

}  // namespace
}  // namespace game
