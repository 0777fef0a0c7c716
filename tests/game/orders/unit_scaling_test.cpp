// The scaling order in both directions and where an entering unit ends up.
#include "game/orders/unit_scaling.h"

#include <gtest/gtest.h>

#include "game/orders/transport_orders.h"
#include "game/unit_death.h"
#include "net/game_packets.h"
#include "net/net_state.h"
#include "tests/support/game_world.h"
#include "world/game_flow_state.h"
#include "world/map_hash_table.h"
#include "world/team_unit_values.h"
#include "world/unit.h"
#include "world/unit_flags.h"
#include "world/unit_orders.h"
#include "world/unit_type_ids.h"
#include "world/unit_values.h"

namespace game {
namespace {

using testing_support::CallsNamed;
using world::UNITINFO;

// Steps the scaling order by hand and checks what becomes of a unit that has shrunk away.
// scaler_adjust runs between 0, full size, and kScaledOut; a unit flagged as entering is settled
// on arriving there, by the state its holder is in at that moment. It is then held, refused or
// removed, and in a network game the result is also sent. A remote player's unit is not settled
// here but waits for its owner's message. The hash search walks the whole chain of the square,
// since other units may stand there too.
bool InSquareHash(const UNITINFO& unit) {
  for (core::ListNode* node = world::mapHashTable.FindAt(unit.grid_x, unit.grid_y); node != nullptr;
       node = node->Next()) {
    if (world::ListUnit(node) == &unit) {
      return true;
    }
  }
  return false;
}

class ScalingTest : public ::testing::Test {
 protected:
  ScalingTest() {
    world.UseTeams({world::kTeamLocalHuman, world::kTeamLocalHuman, 0, 0, 0, 0});
    world::GameFlow().GameSpeed = 10;
    for (const int team : {0, 1}) {
      // Room for two units: a depot with one inside still takes another, one with two refuses.
      world.Values(team, world::kDepot).storage = 2;
      world.Values(team, world::kDepot).hits = 20;
      world.Values(team, world::kTank).hits = 20;
      world.Values(team, world::kTank).armor = 4;
      world.Values(team, world::kFighter).hits = 20;
    }
  }
  // The flag is global, so it is cleared even when a test stops early with a network game switched
  // on.
  ~ScalingTest() override { net::NetworkGameActive = 0; }

  // A unit at rest that starts to shrink into `holder` (none: its holder is gone).
  UNITINFO& Entering(int type, UNITINFO* holder) {
    UNITINFO& unit = *world.Create(type, 0, 5, 5);
    // The flag turns the end of the shrinking into a decision about the holder. Without it the
    // unit merely stops scaling, as the first test shows.
    unit.SetEntering(true);
    unit.parent_unit = holder;
    StartScaling(unit, kStateScalingOut);
    return unit;
  }
  void Scale(UNITINFO& unit, int steps) {
    for (int step = 0; step < steps; ++step) {
      ProcessScalingOrder(unit);
    }
  }

  testing_support::GameWorld world;
};

TEST_F(ScalingTest, AUnitGrowsInAndShrinksAwayInFourStepsEach) {
  UNITINFO& unit = *world.Create(world::kTank, 0, 3, 3);
  unit.scaler_adjust = kScaledOut;
  StartScaling(unit, kStateScalingIn);
  // Each step changes scaler_adjust by one, so three steps from kScaledOut leave 1 and the fourth
  // reaches 0 and ends the order. Shrinking counts the same way upwards.
  Scale(unit, 3);
  EXPECT_EQ(unit.scaler_adjust, 1);
  EXPECT_EQ(unit.orders, world::kOrderScaling);
  Scale(unit, 1);
  EXPECT_EQ(unit.scaler_adjust, 0);
  EXPECT_EQ(unit.orders, world::kOrderAwaiting) << "its prior order back";

  StartScaling(unit, kStateScalingOut);
  Scale(unit, 3);
  EXPECT_EQ(unit.scaler_adjust, 3);
  EXPECT_EQ(unit.orders, world::kOrderScaling);
  Scale(unit, 1);
  EXPECT_EQ(unit.scaler_adjust, kScaledOut);
  EXPECT_EQ(unit.orders, world::kOrderAwaiting) << "not entering: it only stops scaling";
}

TEST_F(ScalingTest, AnEnteringUnitIsHeldRefusedOrRemovedByWhatItsHolderIs) {
  struct Case {
    const char* name;
    int holderTeam;  // -1: no holder
    int held;        // units the holder holds already
    int unitType;
    // Both the outcome to check and the value the packet has to carry.
    int kind;
  };
  const Case cases[] = {
      {"room and the same team", 0, 1, world::kTank, kEnterHeld},
      {"full", 0, 2, world::kTank, kEnterRefused},
      {"another team's", 1, 0, world::kTank, kEnterRefused},
      {"a full hangar refuses an aircraft, which takes off again", 0, 2, world::kFighter,
       kEnterRefused},
      {"no holder left", -1, 0, world::kTank, kEnterHolderGone},
  };
  for (const bool network : {false, true}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(c.name) + (network ? ", network game" : ""));
      net::NetworkGameActive = network ? 1 : 0;
      UNITINFO* holder =
          c.holderTeam >= 0 ? world.Create(world::kDepot, c.holderTeam, 8, 8) : nullptr;
      if (holder != nullptr) {
        // Only the count is set; no units are created to fill the holder.
        holder->storage = static_cast<int16_t>(c.held);
      }
      UNITINFO& unit = Entering(c.unitType, holder);
      // One outcome removes the unit from the game, and the checks below still read its fields.
      const core::SmartPointer keep(&unit);
      // Creating the units may have logged calls of its own; from here on the log holds only what
      // the scaling causes.
      world.calls.clear();
      Scale(unit, 4);
      // The flag goes in every outcome, including removal.
      EXPECT_EQ(unit.status & world::kStatusEntering, 0);
      switch (c.kind) {
        case kEnterHeld:
          EXPECT_NE(unit.status & world::kStatusOffMap, 0);
          EXPECT_FALSE(InSquareHash(unit));
          // One held before makes 1 + 1 = 2, which just fills the depot.
          EXPECT_EQ(holder->storage, c.held + 1);
          break;
        case kEnterRefused:
          EXPECT_EQ(unit.orders, world::kOrderScaling);
          EXPECT_EQ(unit.state, kStateScalingIn) << "it grows back in";
          EXPECT_EQ(unit.status & world::kStatusOffMap, 0);
          EXPECT_TRUE(InSquareHash(unit));
          EXPECT_EQ(holder->storage, c.held);
          // Removing the scaling order shows what lies beneath it: a refused fighter has to take
          // off again, while a tank simply waits.
          unit.PopOrder();
          EXPECT_EQ(unit.orders,
                    c.unitType == world::kFighter ? world::kOrderTakingOff : world::kOrderAwaiting);
          break;
        default:
          EXPECT_EQ(unit.kind_lists, 0) << "removed from the game";
          break;
      }
      const testing_support::CallLog sent = CallsNamed(world.calls, "SendUnitEnteredPacket");
      if (network) {
        // Comparing the whole log also proves that exactly one packet went out. A missing holder
        // is sent as -1.
        EXPECT_EQ(sent, testing_support::CallLog{testing_support::FormatCall(
                            "SendUnitEnteredPacket", unit.id, holder != nullptr ? holder->id : -1,
                            c.kind)});
      } else {
        EXPECT_TRUE(sent.empty());
      }
      // A unit with no list left is already out of the game and must not be destroyed a second
      // time.
      if (unit.kind_lists != 0) {
        DestroyUnitObject(unit);
      }
      if (holder != nullptr) {
        DestroyUnitObject(*holder);
      }
    }
  }
}

TEST_F(ScalingTest, AUnitWhoseHolderWasDestroyedWhileItShrankLeavesTheGame) {
  UNITINFO* holder = world.Create(world::kDepot, 0, 8, 8);
  UNITINFO& unit = Entering(world::kTank, holder);
  const core::SmartPointer keep(&unit);
  // Halfway through the four steps. The holder exists when the shrinking starts, so the loss is
  // noticed only if the link is looked at again at the end.
  Scale(unit, 2);
  DestroyUnitObject(*holder);
  Scale(unit, 2);
  EXPECT_EQ(unit.kind_lists, 0);
}

TEST_F(ScalingTest, AUnitOfARemotePlayerWaitsForItsOwnersWordWhichIsCheckedBeforeUse) {
  world::teams[1].kind = world::kTeamRemoteHuman;
  UNITINFO* holder = world.Create(world::kDepot, 1, 8, 8);
  UNITINFO& unit = *world.Create(world::kTank, 1, 5, 5);
  unit.SetEntering(true);
  unit.parent_unit = holder;
  StartScaling(unit, kStateScalingOut);
  // After this one call the unit is fully shrunk, yet still flagged and not counted in the depot.
  UpdateUnitScaling(unit);
  EXPECT_EQ(unit.scaler_adjust, kScaledOut);
  EXPECT_NE(unit.status & world::kStatusEntering, 0) << "its owner decides";
  EXPECT_EQ(holder->storage, 0);

  // The unit's own position is filled in, so a message differs from a good one only in the ids or
  // the kind under test.
  const auto received = [&](int unitId, int holderId, int kind) {
    return ReceiveUnitEntered(net::UnitEntered{static_cast<int16_t>(unitId), unit.x, unit.y,
                                               static_cast<int16_t>(holderId), kind});
  };
  EXPECT_FALSE(received(unit.id, holder->id, 3)) << "no such kind";
  EXPECT_FALSE(received(unit.id, 999, kEnterHeld)) << "no such holder";
  EXPECT_FALSE(received(999, holder->id, kEnterHeld)) << "no such unit";
  EXPECT_EQ(holder->storage, 0);
  // This is accepted after three refusals, which shows that they left the unit waiting as it was.
  EXPECT_TRUE(received(unit.id, holder->id, kEnterHeld));
  EXPECT_EQ(holder->storage, 1);
  EXPECT_NE(unit.status & world::kStatusOffMap, 0);
}

TEST_F(ScalingTest, AHealthyUnitIsServedAtOnceAndADamagedOneATurnAfterTheLast) {
  UNITINFO& depot = *world.Create(world::kDepot, 0, 8, 8);
  UNITINFO& first = Entering(world::kTank, &depot);
  Scale(first, 4);
  EXPECT_EQ(first.repair_delay, 10) << "the game speed";

  UNITINFO& damaged = Entering(world::kTank, &depot);
  // Makes the unit already inside the last one due, at 300, so the damaged one with 5 of 20 hits
  // is due a turn of 1280 later, at 1580.
  first.repair_delay = 300;
  damaged.hits = 5;
  Scale(damaged, 4);
  EXPECT_EQ(damaged.repair_delay, 300 + 1280);

  UNITINFO& dented = Entering(world::kTank, &depot);
  dented.armor = 3;
  // Two units are inside and the depot would refuse a third. Resetting the count makes room, but
  // their delays still set the queue.
  depot.storage = 0;
  Scale(dented, 4);
  // The wait follows the latest delay, 1580, and not the first unit's 300, which gives 2860.
  EXPECT_EQ(dented.repair_delay, 1580 + 1280) << "armor below its base counts as damage";
}

}  // namespace
}  // namespace game
