// A unit's orders: the current pair, the stack of prior orders, the path requests they cancel and
// the order packets the other players are sent.
#include "world/unit_orders.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "core/setting_keys.h"
#include "net/net_state.h"
#include "tests/world/unit_fixture.h"
#include "world/game_flow_state.h"
#include "world/unit.h"
#include "world/unit_type_ids.h"

namespace world {
namespace {

using testing_support::CallLog;
using testing_support::CallsNamed;
using world_test::Unit;
using world_test::UnitWorld;

constexpr uint16_t kId = 7;

struct Pair {
  int32_t order;
  int32_t state;
  friend bool operator==(const Pair&, const Pair&) = default;
};

// Lets a failed check print the pair as numbers.
std::ostream& operator<<(std::ostream& out, const Pair& pair) { return out << '(' << pair.order << ", " << pair.state << ')'; }

class UnitOrdersTest : public ::testing::Test {
 protected:
  // A network game is on so that the packets of each operation can be checked. The log is emptied
  // last, which drops whatever the setup has called.
  UnitOrdersTest() {
    world.UseLandMap(4, 4);
    held_ = UnitWorld::Make(kTank, 0, 1, 1, kId);
    net::NetworkGameActive = 1;
    world.calls.clear();
  }

  UNITINFO& unit() { return *Unit(held_); }

  // ResetOrder empties the stack, and the saved pairs are appended directly, since SetOrder would
  // apply the very rules under test. The last pair given is the top. The log is cleared so that
  // counts belong to the operation alone.
  void Set(Pair current, const std::vector<Pair>& stack) {
    unit().ResetOrder(current.order, current.state);
    for (const Pair& saved : stack) {
      unit().prior_orders.Append(UnitState{saved.order, saved.state});
    }
    world.calls.clear();
  }

  Pair Current() { return {unit().orders, unit().state}; }

  // The stack, bottom first.
  std::vector<Pair> Stack() {
    std::vector<Pair> pairs;
    for (int16_t i = 0; i < unit().prior_orders.length; ++i) {
      pairs.push_back({unit().prior_orders[i].order, unit().prior_orders[i].state});
    }
    return pairs;
  }

  UnitWorld world;

 private:
  core::SmartPointer held_;
};

// The text the call log holds for a state packet of this unit.
std::string Packet(Pair pair) { return testing_support::FormatCall("SendUnitStatePacket", kId, pair.order, pair.state); }

TEST_F(UnitOrdersTest, TheOrderOperationsOnThePairAndTheStack) {
  using Op = std::function<void(UNITINFO&)>;
  struct Case {
    const char* what;
    Pair current;
    std::vector<Pair> stack;
    Op op;
    Pair after;
    std::vector<Pair> stackAfter;
    int cancels;
    std::vector<Pair> packets;
  };
  // State 39 is a pending path request. Leaving it cancels the request and pops first: from (2,
  // 39) over (0, 1), order 4 saves (0, 1) and not the request. With nothing to pop, the request's
  // own pair is saved. ReplaceOrder sends the pair it pops to and then the new one.
  // RestoreAndSetOrder pops and sends before that, so (14, 1) over (2, 1) sends (2, 1); the
  // replacement finds the stack empty, sends (2, 1) again and then (2, 0).
  const Case cases[] = {
      {"a new order saves the current one", {0, 1}, {}, [](UNITINFO& u) { u.SetOrder(2, 0); }, {2, 0}, {{0, 1}}, 0, {}},
      {"an exploding unit takes no order", {8, 22}, {}, [](UNITINFO& u) { u.SetOrder(2, 0); }, {8, 22}, {}, 0, {}},
      {"the final state takes no order", {0, 11}, {{4, 0}}, [](UNITINFO& u) { u.SetOrder(8, 0); }, {0, 11}, {{4, 0}}, 0, {}},
      {"a pending path request returns to the saved order first", {2, 39}, {{0, 1}},
       [](UNITINFO& u) { u.SetOrder(4, 0); }, {4, 0}, {{0, 1}}, 1, {}},
      {"a pending path request with nothing saved is cancelled too", {2, 39}, {},
       [](UNITINFO& u) { u.SetOrder(4, 0); }, {4, 0}, {{2, 39}}, 1, {}},
      {"a firing unit keeps firing", {3, 2}, {{0, 1}}, [](UNITINFO& u) { u.SetOrder(2, 0); }, {3, 2}, {{0, 1}}, 0, {}},
      {"a firing unit explodes", {3, 2}, {}, [](UNITINFO& u) { u.SetOrder(8, 22); }, {8, 22}, {{3, 2}}, 0, {}},
      {"a scaling unit queues its orders", {18, 29}, {},
       [](UNITINFO& u) {
         // Both orders go onto the stack under the running one, in the order given, so the later
         // one is on top and would be popped first.
         u.SetOrder(2, 0);
         u.SetOrder(4, 0);
       },
       {18, 29}, {{2, 0}, {4, 0}}, 0, {}},
      {"a scaling unit explodes", {18, 29}, {}, [](UNITINFO& u) { u.SetOrder(8, 22); }, {8, 22}, {{18, 29}}, 0, {}},
      {"a move replacing a move drops the saved move", {2, 1}, {{0, 1}},
       [](UNITINFO& u) { u.ReplaceOrder(2, 0); }, {2, 0}, {{0, 1}}, 0, {{0, 1}, {2, 0}}},
      {"a stacked move keeps the saved move", {2, 3}, {{0, 1}}, [](UNITINFO& u) { u.ReplaceOrder(22, 40); },
       {22, 40}, {{0, 1}, {2, 3}}, 0, {{22, 40}}},
      {"replacing with another kind of order", {25, 1}, {}, [](UNITINFO& u) { u.ReplaceOrder(4, 0); }, {4, 0},
       {{25, 1}}, 0, {{4, 0}}},
      {"restoring, then replacing", {14, 1}, {{2, 1}}, [](UNITINFO& u) { u.RestoreAndSetOrder(2, 0); }, {2, 0},
       {{2, 1}}, 0, {{2, 1}, {2, 1}, {2, 0}}},
      {"popping an empty stack", {4, 0}, {}, [](UNITINFO& u) { u.PopOrder(); }, {4, 0}, {}, 0, {}},
      {"popping from a pending path request", {2, 39}, {{0, 1}}, [](UNITINFO& u) { u.PopOrder(); }, {0, 1}, {}, 1, {}},
      {"popping and sending", {4, 0}, {{0, 1}}, [](UNITINFO& u) { u.PopOrderAndSend(); }, {0, 1}, {}, 0, {{0, 1}}},
      {"a state change overwrites when an order is saved", {2, 3}, {{0, 1}},
       [](UNITINFO& u) { u.SetOrderState(2, 4); }, {2, 4}, {{0, 1}}, 0, {}},
      {"a state change saves when nothing is", {0, 1}, {}, [](UNITINFO& u) { u.SetOrderState(3, 0); }, {3, 0},
       {{0, 1}}, 0, {}},
      {"a reset empties the stack", {2, 3}, {{0, 1}, {4, 0}}, [](UNITINFO& u) { u.ResetOrder(0, 1); }, {0, 1}, {}, 0,
       {}},
  };
  for (const Case& c : cases) {
    Set(c.current, c.stack);
    c.op(unit());
    EXPECT_EQ(Current(), c.after) << c.what;
    EXPECT_EQ(Stack(), c.stackAfter) << c.what;
    EXPECT_EQ(CallsNamed(world.calls, "CancelPathRequestsForUnit").size(), static_cast<size_t>(c.cancels)) << c.what;
    // The whole list is compared, so a missing, extra or misplaced packet fails the case.
    CallLog packets;
    for (const Pair& pair : c.packets) {
      packets.push_back(Packet(pair));
    }
    EXPECT_EQ(CallsNamed(world.calls, "SendUnitStatePacket"), packets) << c.what;
  }
}

TEST_F(UnitOrdersTest, OrdersAreSentOnlyInANetworkGame) {
  net::NetworkGameActive = 0;
  // The pair and the stack are such that both calls below would send packets in a network game.
  Set({2, 1}, {{0, 1}});
  unit().ReplaceOrder(2, 0);
  unit().PopOrderAndSend();
  EXPECT_TRUE(world.calls.empty());
}

TEST_F(UnitOrdersTest, HasOrderLooksUnderTheCurrentOrderToo) {
  // Order 2 is the current one, 4 the top of the stack and 0 its bottom, so the search has to go
  // through the whole stack.
  Set({2, 0}, {{0, 1}, {4, 1}});
  EXPECT_TRUE(unit().HasOrder(4));
  EXPECT_TRUE(unit().HasOrder(2));
  EXPECT_TRUE(unit().HasOrder(0));
  EXPECT_FALSE(unit().HasOrder(3));
}

TEST_F(UnitOrdersTest, AFullStackKeepsWhatItHolds) {
  Set({0, 1}, {});
  // Given its full size at once, so the many appends need not grow it step by step.
  core::Array<UnitState> full(core::ObjectArray::kMaxLength);  // grown once
  for (int i = 0; i < core::ObjectArray::kMaxLength; ++i) {
    full.Append(UnitState{4, i});
  }
  unit().prior_orders = full;
  unit().SetOrder(2, 0);
  // The new order is taken although the old one cannot be saved. The length and the last entry
  // show that nothing was pushed out or overwritten, so (0, 1) is the pair that is lost.
  EXPECT_EQ(Current(), (Pair{2, 0}));
  EXPECT_EQ(unit().prior_orders.length, core::ObjectArray::kMaxLength);
  EXPECT_EQ(unit().prior_orders[core::ObjectArray::kMaxLength - 1].state, core::ObjectArray::kMaxLength - 1);
}

TEST_F(UnitOrdersTest, EveryOrderHasItsStatusText) {
  // Numbers outside the table, 27 and -1 here, give an empty string and not a null pointer, so
  // callers can print the result directly.
  const std::pair<int32_t, const char*> texts[] = {
      {0, "Awaiting"}, {5, "Activate Order"}, {8, "Exploding"},  {17, "Awaiting"},         {21, "Awaiting"},
      {22, "Moving"},  {23, "Repairing"},     {25, "Attacking"}, {26, "Materials Needed"}, {27, ""},
      {-1, ""},
  };
  for (const auto& [order, text] : texts) {
    EXPECT_STREQ(UnitOrderStatusText(order), text) << order;
  }
}

using CancelMoveTest = UnitOrdersTest;

TEST_F(CancelMoveTest, AnAttackerStandsAndAnyOtherMoveIsPopped) {
  struct Case {
    Pair current;
    Pair after;
    int cancels;
  };
  // Popping leads back to (0, 1), the pair saved under each case. The attacker in state 3 keeps
  // its order and just stands. With a path request pending it is popped like a move. Order 4 is no
  // move and stays.
  const Case cases[] = {
      {{25, 3}, {25, 1}, 0},
      {{25, 39}, {0, 1}, 2},  // once for the state, once more as the pop leaves it
      {{2, 3}, {0, 1}, 0},
      {{22, 1}, {0, 1}, 0},
      {{4, 0}, {4, 0}, 0},
  };
  for (const Case& c : cases) {
    Set(c.current, {{0, 1}});
    // Path and waypoints are given to every case, since they are dropped even where the order
    // stays as it is.
    unit().path = new world_test::TestPath;
    unit().waypoints.PushBack(new world_test::TestPath);
    unit().CancelMove(false);
    EXPECT_EQ(Current(), c.after) << c.current;
    EXPECT_EQ(unit().path, 0);
    EXPECT_EQ(unit().waypoints.count, 0);
    EXPECT_EQ(CallsNamed(world.calls, "CancelPathRequestsForUnit").size(), static_cast<size_t>(c.cancels)) << c.current;
  }
}

TEST_F(CancelMoveTest, AStoppedUnitHoldsItsFireUnlessFireIsDisabled) {
  struct Case {
    uint8_t playMode;
    int32_t disableFire;
    int16_t fireDelay;
    int16_t fireDelayAfter;
    uint8_t delayedReaction;
    size_t threatRenewals;
  };
  // In real time the delay is raised to at least 20: 5 becomes 20, while 30 stays. The two turn
  // modes leave the delay alone and set delayed_reaction instead. With fire disabled neither
  // happens, and the threat record is not renewed.
  const Case cases[] = {
      {kPlayModeRealTime, 0, 5, 20, 0, 1},
      {kPlayModeRealTime, 0, 30, 30, 0, 1},
      {kPlayModeTurns, 0, 5, 5, 1, 0},
      {kPlayModeSimultaneous, 0, 5, 5, 1, 0},
      {kPlayModeRealTime, 1, 5, 5, 0, 0},
      {kPlayModeTurns, 1, 5, 5, 0, 0},
  };
  for (const Case& c : cases) {
    GameFlow().PlayMode = c.playMode;
    world.SetSetting(core::SettingKey::disable_fire, c.disableFire);
    Set({2, 3}, {{0, 1}});
    // Set after the orders and before the call, so that the values checked below come from
    // CancelMove.
    unit().fire_delay = c.fireDelay;
    unit().delayed_reaction = 0;
    unit().CancelMove(false);
    EXPECT_EQ(unit().fire_delay, c.fireDelayAfter);
    EXPECT_EQ(unit().delayed_reaction, c.delayedReaction);
    EXPECT_EQ(CallsNamed(world.calls, "UpdateThreatRecord").size(), c.threatRenewals);
  }
}

TEST_F(UnitOrdersTest, DroppingTheLastWaypointEndsTheWaypointMove) {
  unit().DropLastWaypoint();  // none: nothing
  EXPECT_TRUE(world.calls.empty());
  Set({2, 3}, {{0, 1}});
  unit().path = new world_test::TestPath;
  // Held here so that the paths outlive their removal from the list and can still be compared.
  core::SmartPointer first = new world_test::TestPath;
  core::SmartPointer second = new world_test::TestPath;
  unit().waypoints.PushBack(first.Get());
  unit().waypoints.PushBack(second.Get());

  // With one waypoint left the move goes on: path and order stay, and the peers are told to drop
  // their last waypoint too.
  unit().DropLastWaypoint();
  EXPECT_EQ(unit().waypoints.count, 1);
  EXPECT_EQ(unit().waypoints[0], first.Get());
  EXPECT_EQ(Current(), (Pair{2, 3}));
  EXPECT_EQ(world.calls, (CallLog{"SendUnitDropLastWaypointPacket(7)"}));

  world.calls.clear();
  // Nothing is left to walk to, so the path goes as well and the saved order returns. The peers
  // get a move packet this time and no drop packet.
  unit().DropLastWaypoint();
  EXPECT_EQ(unit().waypoints.count, 0);
  EXPECT_EQ(unit().path, 0);
  EXPECT_EQ(Current(), (Pair{0, 1}));
  EXPECT_EQ(world.calls, (CallLog{"SendUnitMovePacket(7, 0)"}));
}

}  // namespace
}  // namespace world
