// Entering a carrier, and a carrier setting its passengers down from its activation list: the
// tapes that mark their squares, and where the carrier goes first.
#include <gtest/gtest.h>

#include <memory>

#include "tests/world/unit_fixture.h"
#include "world/screen_state.h"
#include "world/unit.h"
#include "world/unit_lists.h"
#include "world/unit_orders.h"

namespace world {
namespace {

using testing_support::CallLog;
using testing_support::CallsNamed;
using world_test::Unit;
using world_test::UnitWorld;

// Exercises the passengers waiting in a carrier's activation list together with the tapes in the
// global TapeUnits list that mark their squares. The Carrier helper puts a carrier into the
// unloading order, Waiting adds a passenger and its tape, and the tests then drop, clear, cancel
// or activate and compare the orders, both lists and the links between carrier and unit. Selection
// and deferred events live in global screen state, so the tests that set them reset it at the end.
constexpr int kSmallTape = 8;

class UnitCarryingTest : public ::testing::Test {
 protected:
  // The one '~' lies at column 6 of row 2, which gives square (6, 2): the site that the activation
  // cases use as one a tank cannot enter.
  UnitCarryingTest() {
    world.UseMap({
        "........",
        "........",
        "......~.",
        "........",
    });
  }

  // A passenger held off the map, waiting for square (x, y), marked by a tape.
  UNITINFO& Waiting(UNITINFO& carrier, int x, int y) {
    // The local pointer lets go of the unit at the return, so the activation list must have taken
    // hold of it before then or the returned reference would dangle.
    core::SmartPointer held = UnitWorld::Make(kTank, 0, 0, 0, ++lastId_);
    UNITINFO& unit = *Unit(held);
    unit.status |= kStatusOffMap;
    unit.target_grid_x = static_cast<int16_t>(x);
    unit.target_grid_y = static_cast<int16_t>(y);
    // An empty activation list is represented by null, so the first passenger creates it. Dropping
    // the last one sets it back to null, and a later call can fill it again.
    if (carrier.activation_list == nullptr) {
      carrier.activation_list = std::make_shared<core::SmartList>();
    }
    carrier.activation_list->PushBack(&unit);
    // The tape shares no link with the passenger here; its square (x, y), equal to the passenger's
    // target, is what ties the two together.
    TapeUnits.PushBack(UnitWorld::Make(kSmallTape, 0, x, y, ++lastId_).Get());
    return unit;
  }

  // Unloading is set on top of awaiting, so the order stack holds awaiting. That is the order a
  // carrier falls back to when unloading ends, and the saved order the cases below expect while it
  // goes on.
  UNITINFO& Carrier(int type, int x, int y) {
    UNITINFO* carrier = UnitWorld::Place(type, 0, x, y, ++lastId_);
    carrier->ResetOrder(kOrderAwaiting, 0);
    carrier->SetOrder(kOrderUnloading, 0);
    return *carrier;
  }

  UnitWorld world;
  // Incremented before use, so the first unit gets id 101. A carrier made first is therefore the
  // 101 in the expected menu call, and a Waiting call uses two ids, one for the unit and one for
  // its tape.
  uint16_t lastId_ = 100;
};

TEST_F(UnitCarryingTest, EnteringHandsTheSelectionToTheCarrier) {
  UNITINFO& carrier = Carrier(kApc, 2, 2);
  UNITINFO* tank = UnitWorld::Place(kTank, 0, 3, 2, 1);
  GameScreenState().SelectedUnit = tank;
  world.calls.clear();
  tank->StartEntering(carrier);
  EXPECT_NE(tank->status & kStatusEntering, 0);
  EXPECT_EQ(tank->parent_unit.Get(), &carrier);
  EXPECT_EQ(CallsNamed(world.calls, "StartScaling"), (CallLog{"StartScaling(1, 30)"}));
  EXPECT_EQ(GameScreenState().deferredEvents.unit.Get(), &carrier);
  // Screen state is global and still refers to this test's units, so it is emptied before the next
  // test runs.
  GameScreenState() = {};
}

TEST_F(UnitCarryingTest, DroppingAndClearingTakeTheTapesAway) {
  UNITINFO& carrier = Carrier(kAirTransport, 2, 2);
  Waiting(carrier, 4, 1);
  Waiting(carrier, 5, 1);
  carrier.DropFirstActivation();
  ASSERT_NE(carrier.activation_list, nullptr);
  EXPECT_EQ(carrier.activation_list->count, 1);
  EXPECT_EQ(TapeUnits.count, 1);
  // The tape left over is the one at x = 5: the drop took the first passenger, bound for (4, 1),
  // and the tape of that same square.
  EXPECT_EQ(ListUnit(TapeUnits.Head())->grid_x, 5);
  carrier.DropFirstActivation();
  EXPECT_EQ(carrier.activation_list, nullptr);  // gone with its last unit
  EXPECT_EQ(TapeUnits.count, 0);

  Waiting(carrier, 4, 1);
  Waiting(carrier, 5, 1);
  carrier.ClearActivationList();
  EXPECT_EQ(carrier.activation_list, nullptr);
  EXPECT_EQ(TapeUnits.count, 0);
}

TEST_F(UnitCarryingTest, CancellingEndsTheUnloading) {
  UNITINFO& carrier = Carrier(kAirTransport, 2, 2);
  Waiting(carrier, 4, 1);
  GameScreenState().SelectedUnit = &carrier;
  carrier.velocity = 12;
  world.calls.clear();
  // Cancelling does more than clear the list: the carrier stops, the unloading order is taken off
  // so that awaiting shows again, and the menu opens for the selected carrier.
  carrier.CancelActivation();
  EXPECT_EQ(carrier.velocity, 0) << "the carrier stops";
  EXPECT_EQ(carrier.activation_list, nullptr);
  EXPECT_EQ(TapeUnits.count, 0);
  EXPECT_EQ(carrier.orders, kOrderAwaiting);
  EXPECT_EQ(CallsNamed(world.calls, "OpenTransportActivateMenu"),
            (CallLog{"OpenTransportActivateMenu(101)"}));
  GameScreenState() = {};
}

struct ActivationCase {
  const char* name;
  int carrierType;
  // The square the passenger waits for. The carrier itself stands on (2, 2) in every case.
  Point site;
  bool ownUnitOnSite;
  int32_t order;       // the carrier's order afterwards
  int32_t savedOrder;  // the order on top of its stack, -1 for none
  int waitingLeft;     // units still in the list
  bool linked;         // carrier and unit point at each other
};

TEST_F(UnitCarryingTest, TheNextUnitIsSetDownOrTheCarrierMovesFirst) {
  // Distance from (2, 2) and the carrier's type decide. For the transport, (3, 2) and (3, 3) are
  // one square off and it unloads, while (5, 2) is three off and it moves. The air transport given
  // the same (3, 2) moves first. When a move is needed, unloading becomes the saved order, so the
  // carrier resumes it on arrival; for a dropped site the stack ends empty.
  const ActivationCase cases[] = {
      {"a transport beside its site unloads",
       kApc,
       {3, 2},
       false,
       kOrderUnloading,
       kOrderAwaiting,
       1,
       true},
      {"diagonally beside it too", kApc, {3, 3}, false, kOrderUnloading, kOrderAwaiting, 1, true},
      {"a transport far from it moves",
       kApc,
       {5, 2},
       false,
       kOrderMoving,
       kOrderUnloading,
       1,
       true},
      {"another carrier stands on the site",
       kAirTransport,
       {3, 2},
       false,
       kOrderMoving,
       kOrderUnloading,
       1,
       true},
      {"a site the unit cannot enter is dropped",
       kAirTransport,
       {6, 2},
       false,
       kOrderAwaiting,
       -1,
       0,
       false},
      {"its own square: it moves off first",
       kApc,
       {2, 2},
       false,
       kOrderMoving,
       kOrderUnloading,
       1,
       false},
      {"an own unit on the site: it waits",
       kAirTransport,
       {4, 3},
       true,
       kOrderUnloading,
       kOrderAwaiting,
       1,
       false},
  };
  for (const ActivationCase& c : cases) {
    SCOPED_TRACE(c.name);
    UNITINFO& carrier = Carrier(c.carrierType, 2, 2);
    UNITINFO& unit = Waiting(carrier, c.site.x, c.site.y);
    const core::SmartPointer keep(&unit);  // the list and the carrier's link let go of it below
    if (c.ownUnitOnSite) {
      UnitWorld::Place(kTank, 0, c.site.x, c.site.y, ++lastId_);
    }
    carrier.ActivateNextUnit();
    EXPECT_EQ(carrier.orders, c.order);
    // The stack's top is its last element; -1 stands for an empty stack.
    const int32_t saved = carrier.prior_orders.length > 0
                              ? carrier.prior_orders[carrier.prior_orders.length - 1].order
                              : -1;
    EXPECT_EQ(saved, c.savedOrder);
    // A null list counts as nobody waiting, which is what remains after the last passenger is
    // dropped.
    EXPECT_EQ(carrier.activation_list != nullptr ? carrier.activation_list->count : 0,
              c.waitingLeft);
    // Both directions must hold for a link; a carrier that has to leave its own square first has
    // not linked the unit yet.
    EXPECT_EQ(carrier.parent_unit.Get() == &unit && unit.parent_unit.Get() == &carrier, c.linked);
    carrier.ClearActivationList();
    // Carrier and unit may hold each other by counted pointers. Clearing both sides breaks that
    // cycle before the next case, and the line above takes the case's tapes out of the global
    // list.
    carrier.ClearUnitLinks();
    unit.ClearUnitLinks();
  }
}

TEST_F(UnitCarryingTest, WithNothingWaitingTheUnloadingEnds) {
  UNITINFO& carrier = Carrier(kAirTransport, 2, 2);
  // Waiting was not called, so no passenger is in line; the unloading order is taken off and
  // awaiting comes back.
  carrier.ActivateNextUnit();
  EXPECT_EQ(carrier.orders, kOrderAwaiting);
}

}  // namespace
}  // namespace world
