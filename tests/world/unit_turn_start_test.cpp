// The unit's turn: shots, movement points and timers at its team's turn start, stasis holding
// the disable timer, the gas cloud's four stages, infection breaking out (also from a carrier
// chain that loops), real-time frames, and mines laid and lifted against the team's material.
#include <gtest/gtest.h>

#include <string>

#include "tests/world/unit_fixture.h"
#include "world/complex.h"
#include "world/game_flow_state.h"
#include "world/map_hash_table.h"
#include "world/unit.h"
#include "world/unit_flags.h"
#include "world/unit_orders.h"
#include "world/unit_type_ids.h"

namespace world {
namespace {

using testing_support::CallLog;
using testing_support::CallsNamed;
using world_test::UnitWorld;

// Drives units through StartTurn, RealTimeFrameStep and the single steps, which take a number of
// elapsed ticks, and checks timers, status bits and the team's totals. Effects on the rest of the
// game are read from the log in world.calls, where both the arguments and the order of calls
// matter. Units belong mostly to team 0, because totals points at that team's stores and power.
// Timers count down, and a step that uses up exactly the remaining ticks already triggers the
// change.
constexpr int kMinelayer = 43;
constexpr int kSeaMinelayer = 58;

class TurnStartTest : public ::testing::Test {
 protected:
  TurnStartTest() {
    world.UseLandMap(16, 16);
    world.PlayUnitCreation();
    totals = teamUnitValues[0].Totals();
  }

  UnitWorld world;
  Complex* totals = nullptr;
};

// Shots come back from the team's rounds value and speed from the unit's own effective_speed. The
// two sources are given different numbers, 2 and 12, to tell them apart.
TEST_F(TurnStartTest, TheTurnRestoresShotsAndMovementAndClearsTheSkippedMark) {
  world.Values(0, kTank).rounds = 2;
  UNITINFO* tank = UnitWorld::Place(kTank, 0, 3, 3, world.nextUnitId++);
  tank->shots = 0;
  tank->speed = 0;
  tank->effective_speed = 12;
  tank->spotted_by.fill(900);
  tank->status |= kStatusSkipped;
  tank->StartTurn();
  EXPECT_EQ(tank->shots, 2);
  EXPECT_EQ(tank->speed, 12);
  EXPECT_EQ(tank->spotted_by[3], 0);
  EXPECT_EQ(tank->status & kStatusSkipped, 0);
}

// Stasis starts at two turns and the disable timer at one. The first turn takes only stasis down,
// to one turn. The second ends stasis but still leaves the disable timer whole, and the third uses
// it up, so the unit is out of action for three turns in all.
TEST_F(TurnStartTest, AFrozenUnitsDisableTimerWaitsUntilItThaws) {
  UNITINFO* tank = UnitWorld::Place(kTank, 0, 3, 3, world.nextUnitId++);
  tank->status |= kStatusFrozen | kStatusDisabled;
  tank->stasis_timer = 2 * kTicksPerTurn;
  tank->disable_timer = kTicksPerTurn;
  tank->StartTurn();
  EXPECT_EQ(tank->stasis_timer, kTicksPerTurn);
  EXPECT_EQ(tank->disable_timer, kTicksPerTurn);
  tank->StartTurn();  // thaws, still disabled
  EXPECT_EQ(tank->status & kStatusFrozen, 0);
  EXPECT_EQ(tank->disable_timer, kTicksPerTurn);
  EXPECT_NE(tank->status & kStatusDisabled, 0);
  tank->StartTurn();  // the timer runs again
  EXPECT_EQ(tank->status & kStatusDisabled, 0);
  // The log covers all three turns: two events in this order, and a single update of the scan
  // maps.
  EXPECT_EQ(CallsNamed(world.calls, "OnUnitEventForVictory"),
            (CallLog{"OnUnitEventForVictory(0, 1, 1, 8)", "OnUnitEventForVictory(0, 1, 1, 6)"}));
  EXPECT_EQ(CallsNamed(world.calls, "UpdateUnitScanMaps"), CallLog{"UpdateUnitScanMaps(1, 1)"});
}

TEST_F(TurnStartTest, AGeneratorBackFromBeingDisabledGivesPowerAgain) {
  world.Values(0, 21).power = 80;
  UNITINFO* plant = UnitWorld::Place(21, 0, 3, 3, world.nextUnitId++);
  plant->status |= kStatusDisabled | kStatusPowerOn;
  plant->disable_timer = 100;
  // One tick short of the 100, so the plant must still give nothing. The single tick that follows
  // completes the time and adds its 80 to both capacity and production, as its power bit was left
  // on.
  plant->DisabledStep(99);
  EXPECT_EQ(totals->power_capacity, 0);
  plant->DisabledStep(1);
  EXPECT_EQ(totals->power_capacity, 80);
  EXPECT_EQ(totals->power_production, 80);
}

// The cloud's angle serves as its stage. Three turns raise it to 1, 2 and 3, and the fourth asks
// for its destruction instead of going to 4.
TEST_F(TurnStartTest, AGasCloudGoesAfterItsFourthTurn) {
  UNITINFO* cloud = UnitWorld::Place(kGasCloud, 6, 3, 3, world.nextUnitId++);
  cloud->dissipation_delay = kTicksPerTurn;
  for (int turn = 1; turn <= 3; ++turn) {
    cloud->StartTurn();
    EXPECT_EQ(cloud->angle, turn);
    EXPECT_TRUE(CallsNamed(world.calls, "DestroyUnitObject").empty());
  }
  cloud->StartTurn();
  EXPECT_EQ(CallsNamed(world.calls, "DestroyUnitObject"), CallLog{"DestroyUnitObject(1)"});

  // In real time the same, frame by frame.
  UNITINFO* second = UnitWorld::Place(kGasCloud, 6, 5, 5, world.nextUnitId++);
  second->dissipation_delay = 20;
  // 20 - 19 leaves one tick, so the stage changes only on the next call, which also restarts the
  // delay at a full turn.
  EXPECT_FALSE(second->RealTimeFrameStep(19));
  EXPECT_FALSE(second->RealTimeFrameStep(1));
  EXPECT_EQ(second->angle, 1);
  EXPECT_EQ(second->dissipation_delay, kTicksPerTurn);
}

TEST_F(TurnStartTest, ARealTimeFrameWorksAndAFrozenUnitSkipsIt) {
  // The cost per turn is set in the neutral team's values, while the building time of 4 turns
  // comes from the factory's own team.
  world.Values(kNeutralTeam, kTank).build_cost_per_turn = 1;
  world.Values(0, kTank).turns = 4;
  UNITINFO* factory = UnitWorld::Place(kHeavyUnitsPlant, 0, 4, 4, world.nextUnitId++);
  const BuildEntry entry{kTank, 0, 0};
  factory->build_list->Insert(&entry, 0);
  factory->StartBuilding();
  factory->BeginBuild();
  // Set after BeginBuild, so that the drop measured below is the frame's alone: 20 ticks at a cost
  // of 1 take 20 parts of stock and 20 ticks of building time.
  totals->material.storage = 10 * kStockScale;
  EXPECT_FALSE(factory->RealTimeFrameStep(20));
  EXPECT_EQ(factory->build_time, 4 * kTicksPerTurn - 20);
  EXPECT_EQ(totals->material.storage, 10 * kStockScale - 20);
  factory->status |= kStatusFrozen;
  // More than the 20 ticks of the next frame, so the factory is still frozen after it. The true
  // returned tells the frozen case apart, and neither time nor work moves on.
  factory->stasis_timer = 100;
  EXPECT_TRUE(factory->RealTimeFrameStep(20));
  EXPECT_EQ(factory->build_time, 4 * kTicksPerTurn - 20);
}

TEST_F(TurnStartTest, InfectionHatchesSpawnsAtTheOutermostCarrierEvenOnALoop) {
  world.Values(0, kTank).hits = 36;  // the infected type's base hits: 2 more Spawns
  teamUnitValues[0].Base(kTank)->hits = 36;
  UNITINFO* tank = UnitWorld::Place(kTank, 0, 3, 3, world.nextUnitId++);
  UNITINFO* carrier = UnitWorld::Place(kSeaTransport, 0, 7, 7, world.nextUnitId++);
  // The two point at each other off the map: the walk must still end.
  tank->status |= kStatusOffMap;
  carrier->status |= kStatusOffMap;
  tank->parent_unit = carrier;
  carrier->parent_unit = tank;
  tank->infecting_team = 6;
  tank->infection_timer = 10;
  tank->InfectionStep(10);
  EXPECT_EQ(tank->orders, kOrderExploding);
  EXPECT_EQ(tank->state, 23);
  EXPECT_EQ(tank->damage_pending, 1);
  EXPECT_EQ(carrier->orders, kOrderExploding);
  // At the carrier's square, for the infecting team; the further two around it.
  const CallLog created = CallsNamed(world.calls, "CreateUnit");
  // One Spawn at the carrier's square and two more for 36 hits. The next test gets one more for
  // 24, which fits a total of one for each 12 hits.
  ASSERT_EQ(created.size(), 3u);
  EXPECT_TRUE(created[0] == "CreateUnit(97, 6, 7, 7, 0, 0)" || created[0] == "CreateUnit(96, 6, 7, 7, 0, 0)") << created[0];
  for (const std::string& call : created) {
    // Finding the text at position 0 tests for a prefix, which covers both types 96 and 97.
    EXPECT_EQ(call.rfind("CreateUnit(9", 0), 0u) << call;
    EXPECT_NE(call.find(", 6, "), std::string::npos) << call;
  }
  // Cuts the loop by hand, or the two units would go on holding each other.
  tank->parent_unit = nullptr;
  carrier->parent_unit = nullptr;
}

TEST_F(TurnStartTest, FurtherSpawnsKeepOffTheMinesTheirTeamHasSpotted) {
  teamUnitValues[0].Base(kTank)->hits = 24;  // one more Spawn
  // The ring's first square holds another team's mine: spotted by the infecting team, or not.
  for (const bool spotted : {true, false}) {
    SCOPED_TRACE(spotted ? "spotted" : "unseen");
    // The second pass uses a different part of the map, since the tank and mine of the first are
    // still standing.
    const int x = spotted ? 3 : 10;
    UNITINFO* tank = UnitWorld::Place(kTank, 0, x, x, world.nextUnitId++);
    UNITINFO* mine = UnitWorld::Place(kLandMine, 2, x - 1, x - 1, world.nextUnitId++);
    mine->visible_to.fill(0);
    // Only the view of team 1, the infecting team, may decide. A spotted mine at (2, 2) pushes the
    // Spawn on to (3, 2), while an unseen one does not keep it off (9, 9).
    mine->visible_to[1] = spotted ? 1 : 0;
    // Drops the first pass's entries, so that the two calls counted below belong to this tank.
    world.calls.clear();
    tank->infecting_team = 1;
    tank->infection_timer = 10;
    tank->InfectionStep(10);
    const CallLog created = CallsNamed(world.calls, "CreateUnit");
    ASSERT_EQ(created.size(), 2u);
    EXPECT_EQ(created[1],
              spotted ? testing_support::FormatCall("CreateUnit", kSpawn, 1, x, x - 1, 0, 0)
                      : testing_support::FormatCall("CreateUnit", kSpawn, 1, x - 1, x - 1, 0, 0));
  }
}

TEST_F(TurnStartTest, MinelayersLayOnePerSquareAndLiftThemCreditingWhatFits) {
  for (int layerType : {kMinelayer, kSeaMinelayer}) {
    SCOPED_TRACE(layerType);
    const int mineType = layerType == kMinelayer ? kLandMine : kSeaMine;
    UNITINFO* layer = UnitWorld::Place(layerType, 0, 5, 5, world.nextUnitId++);
    // Exactly enough for one mine. Storage counts in parts of kStockScale and capacity in whole
    // units, so this also fills the stores.
    totals->material.storage = kStockScale;
    totals->material.capacity = 1;
    layer->LayMineStep();
    layer->LayMineStep();
    EXPECT_EQ(totals->material.storage, 0);
    int mines = 0;
    // The minelayer stands in the same square, so the list is filtered by type and not just
    // counted.
    for (core::ListNode* node = mapHashTable.FindAt(5, 5); node != nullptr; node = node->Next()) {
      mines += ListUnit(node)->unit_type == mineType ? 1 : 0;
    }
    EXPECT_EQ(mines, 1);

    // Lifting with full stores credits nothing; with room, one unit.
    totals->material.storage = kStockScale;
    layer->RemoveMineStep();
    EXPECT_EQ(totals->material.storage, kStockScale);
    totals->material.storage = 0;
    layer->LayMine(mineType, 5, 5);
    // Emptied again after laying, so that the credit is measured from zero whatever LayMine did to
    // the stock.
    totals->material.storage = 0;
    layer->RemoveMineStep();
    EXPECT_EQ(totals->material.storage, kStockScale);
    // Takes the layer off the map's table, as the next type of minelayer is placed on the same
    // square.
    mapHashTable.RemoveUnit(layer);
  }
  // A unit that lays no mines does nothing.
  UNITINFO* tank = UnitWorld::Place(kTank, 0, 8, 8, world.nextUnitId++);
  // Stock is there, so a lack of material cannot be what stops the tank from laying a mine.
  totals->material.storage = kStockScale;
  tank->LayMineStep();
  EXPECT_EQ(totals->material.storage, kStockScale);
}

}  // namespace
}  // namespace world
