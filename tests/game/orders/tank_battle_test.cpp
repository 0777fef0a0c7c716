// Two teams' tanks in real time: they approach, fire and react until both sides have lost units,
// and the lists, tables, loss counters and rubble agree with what is left.
#include <gtest/gtest.h>

#include <map>
#include <set>

#include "game/orders/reaction_fire.h"
#include "game/paths/path_manager.h"
#include "game/unit_update.h"
#include "game/world_game_flow_services.h"
#include "tests/support/counted_budget_gate.h"
#include "tests/support/game_world.h"
#include "world/game_flow_state.h"
#include "world/map_hash_table.h"
#include "world/scan_coverage.h"
#include "world/team_info.h"
#include "world/unit.h"
#include "world/unit_id_hash_table.h"
#include "world/unit_lists.h"
#include "world/unit_orders.h"
#include "world/unit_type_ids.h"
#include "world/unit_values.h"
#include "world/world_map.h"

namespace game {
namespace {

using world::UNITINFO;

// Plays a battle of three tanks a side through the unit update and path code, then checks the
// world's records against one another. One frame step drives the clock, the units and the path
// requests; it runs until both sides have fewer than three live tanks, and again until the wrecks
// have left the mobile list. The live counts are then compared with the square hash, the id table,
// the loss statistics and the rubble. The services and the revealed-map flag are global, so the
// test puts them back at its end.
int CountTanks(int team) {
  int count = 0;
  for (core::ListNode* node = world::MobileUnits.Head(); node != nullptr; node = node->Next()) {
    const UNITINFO& unit = *world::ListUnit(node);
    // A destroyed tank can stay in the list with zero hits while it explodes, so being listed does
    // not make it live. The && chain binds tighter than ?:, so the whole condition picks 1 or 0.
    count += unit.team == team && unit.unit_type == world::kTank && unit.hits > 0 ? 1 : 0;
  }
  return count;
}

TEST(TankBattleTest, TwoTeamsTanksApproachFireAndReactUntilBothHaveLostUnits) {
  testing_support::GameWorld world;
  world.UseTeams({world::kTeamLocalHuman, world::kTeamLocalHuman, 0, 0, 0, 0});
  world.UsePlayMode(world::kPlayModeRealTime, 10);
  world.UseLandMap(24, 12);
  WorldGameFlowServices services;
  world::InstallServices<world::GameFlowServices>(&services);
  const bool revealed = world::revealAll;
  world::SetMapRevealed(true);  // every team sees every unit
  for (const int team : {0, 1}) {
    world::UnitValues& values = world.Values(team, world::kTank);
    values.hits = 12;
    values.attack = 10;
    values.speed = 8;
    values.range = 4;
    values.rounds = 1;
    values.scan = 6;
    values.turns = 4;
  }
  UNITINFO* ours[3];
  UNITINFO* theirs[3];
  // The teams stand in columns 2 and 17 on rows 4 to 6. The gap of 15 squares is far beyond the
  // range of 4, so the tanks have to close in first.
  for (int i = 0; i < 3; ++i) {
    ours[i] = world.Create(world::kTank, 0, 2, 4 + i);
    theirs[i] = world.Create(world::kTank, 1, 17, 4 + i);
  }
  // Only team 0 gets attack orders, each tank against the one on its own row. Team 1 is given
  // none, so team 0 can lose a tank only if the other side reacts.
  for (int i = 0; i < 3; ++i) {
    ours[i]->first_link = theirs[i];
    ours[i]->target_grid_x = theirs[i]->grid_x;
    ours[i]->target_grid_y = theirs[i]->grid_y;
    ours[i]->SetOrder(world::kOrderAttacking, world::kStateMoveBegins);
  }
  // Paths are processed after the units, so a request made in UpdateUnits can be served in the
  // same frame. The gate is new each time and its budget of 1 << 30 is so large that no search
  // should be cut short by it.
  const auto runFrame = [&world] {
    world.clock.clock().Advance(kFrameStepMs);
    UpdateUnits();
    testing_support::CountedBudgetGate gate(1 << 30);
    ProcessPathRequests(gate);
  };
  int frame = 0;
  // The loop goes on while either side is still complete, so it ends with at least one loss on
  // both. A battle that never gets there stops at 3000, which the next check reports.
  for (; frame < 3000 && (CountTanks(0) == 3 || CountTanks(1) == 3); ++frame) {
    runFrame();
  }
  EXPECT_LT(frame, 3000);
  EXPECT_GT(frame, 20) << "they had to approach first";
  EXPECT_LT(CountTanks(0), 3);
  EXPECT_LT(CountTanks(1), 3);
  // Every unit in the lists stands in the square hash; a live tank is found by its id, a lost
  // one explodes or lies in its final state until its explosion takes it away.
  for (core::ListNode* node = world::MobileUnits.Head(); node != nullptr; node = node->Next()) {
    UNITINFO& unit = *world::ListUnit(node);
    bool hashed = false;
    // A square's chain can hold several units, so finding something there is not enough: this very
    // unit has to be in it.
    for (core::ListNode* at = world::mapHashTable.FindAt(unit.grid_x, unit.grid_y); at != nullptr;
         at = at->Next()) {
      hashed = hashed || world::ListUnit(at) == &unit;
    }
    EXPECT_TRUE(hashed) << unit.id;
    if (unit.hits > 0) {
      EXPECT_EQ(world::unitIdHashTable.FindUnit(unit.id), &unit);
    } else {
      EXPECT_TRUE(unit.orders == world::kOrderExploding || unit.state == world::kStateFinal)
          << unit.id;
    }
  }
  // With one live tank left the counter must read 3 - 1 = 2, even while the two wrecks are still
  // in the list.
  EXPECT_EQ(world::teams[0].victoryStatistics[world::kStatMobileUnitsLost], 3 - CountTanks(0));
  EXPECT_EQ(world::teams[1].victoryStatistics[world::kStatMobileUnitsLost], 3 - CountTanks(1));

  // The fighting stopped, every lost tank burns out and leaves its rubble on the land, one each.
  for (core::ListNode* node = world::MobileUnits.Head(); node != nullptr; node = node->Next()) {
    UNITINFO& unit = *world::ListUnit(node);
    if (unit.hits > 0) {
      unit.first_link = nullptr;
      unit.auto_fire = 0;
      unit.ResetOrder(world::kOrderAwaiting, world::kStateStanding);
    }
  }
  const auto anyFallen = [] {
    for (core::ListNode* node = world::MobileUnits.Head(); node != nullptr; node = node->Next()) {
      if (world::ListUnit(node)->hits == 0) {
        return true;
      }
    }
    return false;
  };
  for (int settle = 0; settle < 1000 && anyFallen(); ++settle) {
    runFrame();
  }
  EXPECT_FALSE(anyFallen()) << "the wrecks are gone";
  // A set, so that a piece of rubble linked in both lists counts once.
  std::set<const UNITINFO*> rubble;
  for (const core::SmartList* list : {&world::GroundCoverUnits, &world::StationaryUnits}) {
    for (core::ListNode* node = list->Head(); node != nullptr; node = node->Next()) {
      const UNITINFO* unit = world::ListUnit(node);
      if (unit->unit_type == world::kSmallRubble) {
        rubble.insert(unit);
        EXPECT_NE(world::mapHashTable.FindAt(unit->grid_x, unit->grid_y), nullptr);
      }
    }
  }
  // With two and one tanks left, 6 - 2 - 1 = 3 are lost, and both the rubble and the summed
  // counters must say 3.
  const int lost = 6 - CountTanks(0) - CountTanks(1);
  EXPECT_EQ(static_cast<int>(rubble.size()), lost);
  EXPECT_EQ(world::teams[0].victoryStatistics[world::kStatMobileUnitsLost] +
                world::teams[1].victoryStatistics[world::kStatMobileUnitsLost],
            lost);
  world::SetMapRevealed(revealed);
  // The installed services are a local object that is destroyed before world, so the world's own
  // must be back in place by then.
  world::InstallServices<world::GameFlowServices>(&world.gameFlow);
  ClearPathRequests();
  ResetReactionState();
}

}  // namespace
}  // namespace game
