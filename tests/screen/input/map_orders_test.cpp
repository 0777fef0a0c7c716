// The order routines of map clicks: what GiveUnitOrder stacks under a new order, the voices of
// the selected unit, held orders started for a whole group, and the neighbourhood of a unit.
#include "screen/input/map_orders.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "tests/support/game_screen_fixture.h"
#include "world/unit_flags.h"
#include "world/unit_orders.h"
#include "world/unit_type_ids.h"

namespace screen {
namespace {

using Pair = std::pair<int32_t, int32_t>;

// The fixture starts the game with the view on square (6, 6) and adds a way to read a unit's whole
// order stack as plain pairs, so that a single comparison covers the current order and what
// follows it.
class MapOrdersTest : public testing_support::GameScreenFixture {
 protected:
  void SetUp() override {
    GameScreenFixture::SetUp();
    StartGame(tools::MapFixtureWorld(), 32, 0, 6 * 64, 6 * 64);
  }

  // The current pair, then each pair the unit returns to, top first.
  static std::vector<Pair> Stack(world::UNITINFO& unit) {
    // The current order is kept in the unit itself, while interrupted ones lie in prior_orders
    // with the most recent last. Walking that list backwards gives the sequence in which the unit
    // would return to them.
    std::vector<Pair> pairs = {{unit.orders, unit.state}};
    for (int i = unit.prior_orders.length - 1; i >= 0; --i) {
      pairs.emplace_back(unit.prior_orders[static_cast<int16_t>(i)].order,
                         unit.prior_orders[static_cast<int16_t>(i)].state);
    }
    return pairs;
  }
};

// Pairs are order and state, with 2/0 as the new move. In the first case the fire 3/5 stays
// current, the interrupted move 2/3 is put back as 2/40, and the new move waits beneath both.
// Elsewhere the new move becomes current, and the old order is kept under a resuming state, as 4/0
// becomes 4/10, or kept unchanged, or dropped.
TEST_F(MapOrdersTest, GiveUnitOrderStacksWhatItInterrupts) {
  struct Case {
    const char* what;
    std::vector<Pair> before;  // set bottom first over 0/1
    std::vector<Pair> after;   // current first
  };
  const std::vector<Case> cases = {
      {"an interrupted fire, then the interrupted move, run before the new move",
       {{2, 3}, {3, 5}},
       {{3, 5}, {2, 40}, {2, 0}, {0, 1}}},
      {"a building constructor resumes after the new move", {{4, 0}}, {{2, 0}, {4, 10}, {0, 1}}},
      {"unloading resumes after it", {{9, 2}}, {{2, 0}, {9, 46}, {0, 1}}},
      {"a move in state 1 is replaced", {{2, 1}}, {{2, 0}, {0, 1}}},
      {"a building in state 8 is not interrupted", {{4, 8}}, {{2, 0}, {4, 8}, {0, 1}}},
  };
  for (const Case& c : cases) {
    world::UNITINFO* unit = Place(world::kConstructor, 0, 4, 4);
    // This leaves 0/1 as the base of the stack, the pair that ends each expected list.
    unit->ResetOrder(world::kOrderAwaiting, world::kStateStanding);
    for (const Pair& pair : c.before) {
      // Each SetOrder stacks the order before it, so the last pair given is the one running when
      // the new order comes.
      unit->SetOrder(pair.first, pair.second);
    }
    GiveUnitOrder(*unit, world::kOrderMoving, world::kStateMoveBegins);
    EXPECT_EQ(Stack(*unit), c.after) << c.what;
  }
}

TEST_F(MapOrdersTest, TheSelectedUnitAnswersAnOrderWithItsVoice) {
  world::UNITINFO* tank = Place(world::kTank, 0, 4, 4);
  world::UNITINFO* other = Place(world::kTank, 0, 6, 4);
  // Voices depend on the selection: the same move order is answered by this tank and met with
  // silence by the other one.
  world::GameScreenState().SelectedUnit = tank;
  const std::string attack = "PlayUnitVoice(" + std::to_string(tank->id) + ", 2)";
  const std::string move = "PlayUnitVoice(" + std::to_string(tank->id) + ", 4)";
  struct Case {
    world::UNITINFO* unit;
    int32_t order;
    int32_t state;
    testing_support::CallLog voices;
  };
  // Attacks use voice 2, while moves, repairs and task moves share voice 4. A move in the waypoint
  // state or in state 26 is silent, which shows that the state counts as well as the order.
  const std::vector<Case> cases = {
      {tank, world::kOrderAttacking, 0, {attack}},
      {tank, world::kOrderMoving, 0, {move}},
      {tank, world::kOrderRepairing, 0, {move}},
      {tank, world::kOrderTaskMove, 0, {move}},
      {tank, world::kOrderMoving, world::kStateWaypointsBegin, {}},
      {tank, world::kOrderMoving, 26, {}},
      {tank, world::kOrderFiring, 0, {}},
      {other, world::kOrderMoving, 0, {}},
  };
  for (const Case& c : cases) {
    world_->calls.clear();
    world::GameScreenState().deferredEvents.flags = 0;
    // The unit goes back to idle between rows, so the order of the previous row is not there to be
    // stacked or to affect the result.
    c.unit->ResetOrder(world::kOrderAwaiting, world::kStateStanding);
    GiveUnitOrder(*c.unit, c.order, c.state);
    EXPECT_EQ(testing_support::CallsNamed(world_->calls, "PlayUnitVoice"), c.voices)
        << c.order << "/" << c.state;
    // The panel refresh is tied to the selection and not to the voice: it is requested for the
    // silent orders of the selected tank too, and not for the other tank.
    EXPECT_EQ((world::GameScreenState().deferredEvents.flags & world::kDeferredStatusPanel) != 0,
              c.unit == tank);
  }
}

TEST_F(MapOrdersTest, ShiftReleasedStartsTheHeldAttackForEveryGroupMember) {
  world::UNITINFO* enemy = Place(world::kTank, 1, 9, 4);
  world::UNITINFO* leader = Place(world::kTank, 0, 4, 4);
  world::UNITINFO* member = Place(world::kTank, 0, 4, 5);
  // The member joins before either unit has an order. It gets neither a target nor a held order of
  // its own, so what it does later must come from the leader.
  member->JoinGroup(*leader);
  for (world::UNITINFO* unit : {leader, member}) {
    unit->ResetOrder(world::kOrderAwaiting, world::kStateStanding);
  }
  leader->first_link = enemy;
  // Its path has come: the group has nothing left to wait for.
  leader->path = new core::SmartObject;
  // Target and path are in place before the held state is set, because StartHeldOrders takes all
  // three from the leader.
  leader->SetOrder(world::kOrderAttacking, world::kStateWaypointsWaiting);
  StartHeldOrders(*leader);
  EXPECT_EQ(Pair(leader->orders, leader->state), Pair(world::kOrderAttacking, 4));
  // Both units leave the waiting state for state 4, and the member takes over the leader's target.
  EXPECT_EQ(Pair(member->orders, member->state), Pair(world::kOrderAttacking, 4));
  EXPECT_EQ(member->first_link.Get(), enemy);
}

TEST_F(MapOrdersTest, AnUngroupedUnitStartsItsHeldOrder) {
  world::UNITINFO* unit = Place(world::kTank, 0, 4, 4);
  unit->ResetOrder(world::kOrderAwaiting, world::kStateStanding);
  unit->SetOrder(world::kOrderMoving, world::kStateWaypointsWaiting);
  // No path is set here, and the held move still goes from waiting to state 4.
  StartHeldOrders(*unit);
  EXPECT_EQ(Pair(unit->orders, unit->state), Pair(world::kOrderMoving, 4));
}

TEST_F(MapOrdersTest, IsSquareNextToUnitCountsBothSquaresOfABuilding) {
  world::UNITINFO* tank = Place(world::kTank, 0, 4, 4);
  world::UNITINFO* plant = Place(world::kHeavyUnitsPlant, 0, 10, 10);
  // The plant's rows below rely on it taking two squares each way, so the flag is confirmed first.
  ASSERT_NE(plant->flags & world::kBuilding, 0u);
  struct Case {
    world::UNITINFO* unit;
    int x;
    int y;
    bool next;
  };
  // Diagonal squares count as neighbours. The tank at (4, 4) is bordered by 3 to 5 on both axes,
  // and the plant at (10, 10) covers 10 and 11, so its border runs from 9 to 12: (12, 12) touches
  // it, while (13, 12) and (12, 8) are one square too far.
  const std::vector<Case> cases = {
      {tank, 3, 3, true},  {tank, 5, 5, true},    {tank, 6, 5, false},    {tank, 2, 4, false},
      {plant, 9, 9, true}, {plant, 12, 12, true}, {plant, 13, 12, false}, {plant, 12, 8, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(IsSquareNextToUnit(*c.unit, c.x, c.y), c.next) << c.x << "," << c.y;
  }
}

}  // namespace
}  // namespace screen
