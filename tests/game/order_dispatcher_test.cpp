// The order dispatcher: real-time timers and status first, then the order and state tables.
#include "game/order_dispatcher.h"

#include <gtest/gtest.h>

#include <vector>

#include "game/unit_placement.h"
#include "screen/team_pause.h"
#include "tests/support/game_world.h"
#include "world/game_flow_state.h"
#include "world/map_hash_table.h"
#include "world/screen_state.h"
#include "world/unit.h"
#include "world/unit_flags.h"
#include "world/unit_lists.h"
#include "world/unit_orders.h"
#include "world/unit_type_ids.h"
#include "world/unit_types.h"
#include "world/unit_values.h"

namespace game {
namespace {

using testing_support::CallLog;
using testing_support::CallsNamed;
using testing_support::GameWorld;

// Steps single units through DispatchUnitOrder and checks their order, state, timers, pictures and
// list membership after each call. One call is one frame step for one unit, so a chain such as
// queueing, turning and firing, or raising a bridge, is followed over several calls. What a step
// does also depends on shared state: the play mode, the effects setting, the selected unit, the
// viewing team and the pause flag. The tests set these up before the call, and where the update
// loop would act between two steps, they do its part by hand.
constexpr int32_t kStateInFiringQueue = 37;
constexpr int32_t kStateClearedToFire = 38;
constexpr int kScanner = 44;  // a land unit with a spinning turret

class DispatcherTest : public ::testing::Test {
 protected:
  // Effects are switched on because pictures do not advance without them; the tests that need them
  // off change the setting themselves.
  DispatcherTest() {
    world.SetSetting(core::SettingKey::effects, 1);
    world::GameFlow().GameState = world::kGameStatePlayingTurn;
  }
  // The pause flag is not a member of the fixture, so it is cleared here; left set, it would stop
  // the units of later tests from animating and aiming.
  ~DispatcherTest() override { screen::GamePaused() = false; }

  GameWorld world;
};

TEST_F(DispatcherTest, AFrozenUnitDoesNothingInRealTimeAlsoInTheStepItThaws) {
  world.UsePlayMode(world::kPlayModeRealTime, 10);
  world::UNITINFO* tank = world.Create(world::kTank, 0, 3, 3);
  tank->status |= world::kStatusFrozen;
  tank->stasis_timer = 15;
  tank->fire_delay = 20;
  tank->SetOrder(world::kOrderFiring, 0);
  // Each step takes 10 off the stasis timer: 15 becomes 5, then it runs out. The step that thaws
  // the unit is still lost to it, so neither the fire delay nor the order moves in either pass.
  for (int step = 0; step < 2; ++step) {
    DispatchUnitOrder(*tank);
    EXPECT_EQ(tank->fire_delay, 20);
    EXPECT_EQ(tank->state, 0) << "it did not join the firing queue";
  }
  EXPECT_EQ(tank->status & world::kStatusFrozen, 0) << "thawed in the second step";
  // The third step is the first the unit has to itself: its delay falls from 20 to 10 and its
  // order starts, with no need for the delay to reach zero before it queues.
  DispatchUnitOrder(*tank);
  EXPECT_EQ(tank->fire_delay, 10);
  EXPECT_EQ(tank->state, kStateInFiringQueue);
}

TEST_F(DispatcherTest, ADisabledUnitSkipsItsOrderButItsTimersRunDown) {
  world.UsePlayMode(world::kPlayModeRealTime, 10);
  world::UNITINFO* tank = world.Create(world::kTank, 0, 3, 3);
  tank->status |= world::kStatusDisabled;
  tank->disable_timer = 25;
  tank->fire_delay = 20;
  tank->SetOrder(world::kOrderFiring, 0);
  // Unlike a frozen unit, a disabled one keeps its other timers running: 25 becomes 15 and 20
  // becomes 10, while the firing order stays at state 0 and nothing joins the queue.
  DispatchUnitOrder(*tank);
  EXPECT_EQ(tank->disable_timer, 15);
  EXPECT_EQ(tank->fire_delay, 10);
  EXPECT_EQ(tank->state, 0);
  EXPECT_EQ(world::FiringUnits.count, 0);
}

TEST_F(DispatcherTest, OutsideRealTimeTheTimersWaitForTheTurn) {
  // The play mode is left as the fixture has it, which is not real time, so a step takes nothing
  // off either timer.
  world::UNITINFO* tank = world.Create(world::kTank, 0, 3, 3);
  tank->fire_delay = 20;
  tank->status |= world::kStatusFrozen;
  tank->stasis_timer = 15;
  DispatchUnitOrder(*tank);
  EXPECT_EQ(tank->fire_delay, 20);
  EXPECT_EQ(tank->stasis_timer, 15);
}

TEST_F(DispatcherTest, AShotGoesThroughTheFiringQueueThenAimsAndFires) {
  world.Values(0, world::kTank).rounds = 1;
  world::UNITINFO* tank = world.Create(world::kTank, 0, 3, 3);
  tank->target_grid_x = 3;
  tank->target_grid_y = 1;  // due north: no turning
  tank->SetOrder(world::kOrderFiring, 0);
  DispatchUnitOrder(*tank);
  EXPECT_EQ(tank->state, kStateInFiringQueue);
  EXPECT_NE(world::FiringUnits.FindNode(tank), nullptr);
  EXPECT_EQ(world::GameFlow().UnitActionInProgress, 1);
  // A second step must not start the shot: a queued unit stays in its state until something
  // outside the dispatcher clears it to fire.
  DispatchUnitOrder(*tank);
  EXPECT_EQ(tank->state, kStateInFiringQueue) << "it waits for the queue";
  EXPECT_EQ(world::GameFlow().ShotInProgress, 0);

  tank->SetOrderState(world::kOrderFiring, kStateClearedToFire);  // the update loop served it
  world::FiringUnits.Clear();
  // The target is due north and the tank already faces that way, so one call passes from cleared
  // to fire, through aiming, into the shot.
  DispatchUnitOrder(*tank);
  EXPECT_EQ(world::GameFlow().ShotInProgress, 1);
  EXPECT_EQ(tank->orders, world::kOrderFiring);
  EXPECT_EQ(tank->state, 6) << "aimed (5) and the shot began in the same step";
}

TEST_F(DispatcherTest, AUnitTurnsBeforeItFires) {
  world::UNITINFO* tank = world.Create(world::kTank, 0, 3, 3);
  tank->target_grid_x = 6;
  tank->target_grid_y = 3;  // east: two steps clockwise
  // Starting at state 2 skips the firing queue and goes straight to turning.
  tank->SetOrder(world::kOrderFiring, 2);
  DispatchUnitOrder(*tank);
  EXPECT_EQ(tank->turret_angle, 1) << "a tank turns its turret";
  EXPECT_EQ(tank->state, 2);
  DispatchUnitOrder(*tank);
  EXPECT_EQ(tank->turret_angle, 2);
  // Facings count clockwise from north in eighths, so east is 2. The turret takes one eighth per
  // call, and the call that brings it to 2 does not fire yet; this third one finds it on target
  // and begins the shot.
  DispatchUnitOrder(*tank);
  EXPECT_EQ(tank->state, 6);
}

TEST_F(DispatcherTest, ASpinningTurretIsRedrawnOnlyWhereTheViewerSeesIt) {
  const std::vector<uint8_t> frameData = {8, 8, 4, 0};  // 4 frames of spin
  world::UnitTypes[kScanner].frameData = &frameData;
  world::GameScreenState().ViewingTeam = 0;
  world.Values(1, kScanner).hits = 5;
  world::UNITINFO* scanner = world.Create(kScanner, 1, 3, 3);
  scanner->visible_to[0] = 0;
  // Creating the unit may have logged redraws of its own; the log is emptied so that only those of
  // the dispatcher count.
  world.calls.clear();
  DispatchUnitOrder(*scanner);
  // The frame is read after the unseen step, so the later comparison is about the second step
  // alone.
  const int16_t frame = scanner->turret_image_index;
  EXPECT_TRUE(CallsNamed(world.calls, "InvalidateMapRect").empty());
  scanner->visible_to[0] = 1;
  DispatchUnitOrder(*scanner);
  EXPECT_NE(scanner->turret_image_index, frame) << "the turret spins every step";
  // Shadow and picture, where it was and where it is.
  EXPECT_EQ(CallsNamed(world.calls, "InvalidateMapRect").size(), 4u);
}

TEST_F(DispatcherTest, WithEffectsOffNothingAnimatesButABuildStillAdvances) {
  world::UNITINFO* radar = world.Create(world::kRadarStation, 0, 3, 3);
  radar->image_index_max = 5;
  // A selected unit has its square redrawn as it is stepped, which gives this test a second effect
  // to look for besides the turning dish.
  world::GameScreenState().SelectedUnit = radar;
  world.SetSetting(core::SettingKey::effects, 0);
  const int16_t frame = radar->image_index;
  world.calls.clear();
  DispatchUnitOrder(*radar);
  EXPECT_EQ(radar->image_index, frame);
  EXPECT_TRUE(CallsNamed(world.calls, "InvalidateMapRect").empty()) << "no selection redraw";

  world.SetSetting(core::SettingKey::effects, 1);
  DispatchUnitOrder(*radar);
  EXPECT_EQ(radar->image_index, frame + 1) << "the dish turns";
  // Squares are 64 pixels wide, so column 3 starts at 192 and the rectangle runs from 192 + 1 to
  // 192 + 63. The selection's redraw is the last one logged.
  EXPECT_EQ(CallsNamed(world.calls, "InvalidateMapRect").back(), "InvalidateMapRect(193, 193, 255, 255, 0)")
      << "the selected unit's square";

  world.SetSetting(core::SettingKey::effects, 0);
  world::UNITINFO* plant = world.Create(world::kHeavyUnitsPlant, 0, 8, 8);
  plant->SetOrder(world::kOrderBuilding, 22);  // clearing its own site: removed without rubble
  // Effects are off again, yet a single step carries out this building state and takes the plant
  // out of its list: the setting holds back pictures, not the progress of orders.
  DispatchUnitOrder(*plant);
  EXPECT_EQ(world::StationaryUnits.FindNode(plant), nullptr);
}

TEST_F(DispatcherTest, OrdersAndStatesNoTableNamesDoNothing) {
  world::UNITINFO* tank = world.Create(world::kTank, 0, 3, 3);
  // The pairs mix unknown orders with known orders in states that have no entry. Negative and very
  // large numbers are among them, so a lookup has to cope with values outside its tables and leave
  // both fields as they were.
  for (const auto& [order, state] : std::vector<std::pair<int32_t, int32_t>>{
           {27, 0}, {-1, 0}, {1000, 1}, {world::kOrderMoving, 99}, {world::kOrderFiring, -4},
           {world::kOrderBuilding, 77}, {world::kOrderTransforming, 0}, {world::kOrderTransferring, 1},
           {world::kOrderRepairIdle, 1}}) {
    tank->orders = order;
    tank->state = state;
    DispatchUnitOrder(*tank);
    EXPECT_EQ(tank->orders, order);
    EXPECT_EQ(tank->state, state) << order;
  }
}

TEST_F(DispatcherTest, ARaisedBridgeIsListedWithTheStationaryUnitsAndLeavesThemWhenLowered) {
  world::UNITINFO* bridge = world.Create(world::kBridge, 0, 3, 3);
  ASSERT_NE(world::GroundCoverUnits.FindNode(bridge), nullptr);
  bridge->image_index_max = 2;
  bridge->SetOrder(world::kOrderMoving, world::kStateRaiseBridge);
  // The first step of raising already moves the bridge from the ground cover to the stationary and
  // map-ordered lists, before its picture is fully up.
  DispatchUnitOrder(*bridge);
  EXPECT_EQ(world::GroundCoverUnits.FindNode(bridge), nullptr);
  EXPECT_NE(world::StationaryUnits.FindNode(bridge), nullptr);
  EXPECT_NE(world::MapOrderedUnits.FindNode(bridge), nullptr);
  DispatchUnitOrder(*bridge);
  EXPECT_EQ(bridge->image_index, 2);
  // The picture reached its maximum of 2 in the second step; the third finds it there and ends the
  // order.
  DispatchUnitOrder(*bridge);
  EXPECT_EQ(bridge->orders, world::kOrderAwaiting) << "raised: its prior order back";

  // A raised bridge leaves the lists it is in, not those its own flags would choose.
  RemoveUnitFromKindLists(*bridge);
  EXPECT_EQ(world::StationaryUnits.FindNode(bridge), nullptr);
  EXPECT_EQ(world::MapOrderedUnits.FindNode(bridge), nullptr);
}

TEST_F(DispatcherTest, ABridgeLowersUnlessAShipIsUnderIt) {
  world.UseMap({"~~~~~", "~~~~~", "~~~~~"});
  world::UNITINFO* bridge = world.Create(world::kBridge, 0, 2, 1);
  bridge->SetOrder(world::kOrderMoving, world::kStateRaiseBridge);
  // With a single picture to go through, two steps are enough to raise the bridge completely.
  bridge->image_index_max = 1;
  DispatchUnitOrder(*bridge);
  DispatchUnitOrder(*bridge);
  ASSERT_TRUE(bridge->IsBridgeRaised());
  world::UNITINFO* ship = world.Create(world::kSeaTransport, 1, 2, 1);
  bridge->SetOrder(world::kOrderMoving, world::kStateLowerBridge);
  DispatchUnitOrder(*bridge);
  EXPECT_EQ(bridge->state, world::kStateRaiseBridge) << "the ship keeps it up";

  // The ship has to leave both its kind lists and the map's hash table, so that neither still
  // places it under the bridge.
  RemoveUnitFromKindLists(*ship);
  world::mapHashTable.RemoveUnit(ship);
  bridge->state = world::kStateLowerBridge;
  // This step brings the bridge down; the next one ends the order, after which it is back among
  // the ground cover.
  DispatchUnitOrder(*bridge);
  EXPECT_FALSE(bridge->IsBridgeRaised());
  DispatchUnitOrder(*bridge);
  EXPECT_NE(bridge->orders, world::kOrderMoving);
  EXPECT_NE(world::GroundCoverUnits.FindNode(bridge), nullptr);
  EXPECT_EQ(world::StationaryUnits.FindNode(bridge), nullptr);
}

TEST_F(DispatcherTest, PausedUnitsNeitherMoveNorAnimate) {
  world::UNITINFO* radar = world.Create(world::kRadarStation, 0, 3, 3);
  radar->image_index_max = 5;
  world::UNITINFO* tank = world.Create(world::kTank, 0, 5, 5);
  tank->SetOrder(world::kOrderFiring, kStateClearedToFire);
  screen::GamePaused() = true;
  const int16_t frame = radar->image_index;
  DispatchUnitOrder(*radar);
  // While paused, the step still takes the tank from cleared to fire to aiming at state 2, but no
  // further; without the pause the same call can run on to state 6.
  DispatchUnitOrder(*tank);
  EXPECT_EQ(radar->image_index, frame);
  EXPECT_EQ(tank->state, 2) << "cleared to fire, it aims once the game goes on";
}

}  // namespace
}  // namespace game
