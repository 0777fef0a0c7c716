// Units leaving play: removal of every reference, what a carrier takes with it, rubble and the
// explosion's life.
#include "game/unit_death.h"

#include <gtest/gtest.h>

#include <vector>

#include "game/exploding_order.h"
#include "game/unit_update.h"
#include "tests/support/game_world.h"
#include "world/deposits.h"
#include "world/map_hash_table.h"
#include "world/screen_state.h"
#include "world/team_info.h"
#include "world/team_unit_values.h"
#include "world/unit.h"
#include "world/unit_flags.h"
#include "world/unit_id_hash_table.h"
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

// These numbers index world::UnitTypes. A tank killed on land is expected to get type 31.
constexpr int kLandExplosion = 31;
constexpr int kSeaExplosion = 33;
constexpr int kExplosionFrames = 6;

// Explosions of six frames, one variant, one direction.
class ExplosionWorld : public GameWorld {
 public:
  ExplosionWorld() {
    // The five explosion types share one frame table, so the timing is the same whichever of them
    // a wreck gets. The entries point into this object, so they are good only while it lives.
    for (int type : {kLandExplosion, 32, kSeaExplosion, 34, 35}) {
      world::UnitTypes[type].frameData = &frameData_;
    }
  }

 private:
  const std::vector<uint8_t> frameData_ = {kExplosionFrames, 1, 1, 0};
};

// Looks through the global lists by kind, map order and firing, then the list of each team. The
// cast is there because FindNode takes a non-const pointer. A caller asking about a destroyed unit
// has to hold a SmartPointer to it, or there may be no unit left to ask about.
bool InAnyList(const world::UNITINFO* unit) {
  for (const core::SmartList* list :
       {&world::GroundCoverUnits, &world::MobileUnits, &world::StationaryUnits,
        &world::AirborneUnits, &world::ProjectileUnits, &world::MapOrderedUnits,
        &world::FiringUnits}) {
    if (list->FindNode(const_cast<world::UNITINFO*>(unit)) != nullptr) {
      return true;
    }
  }
  for (const core::SmartList& list : world::TeamUnitLists) {
    if (list.FindNode(const_cast<world::UNITINFO*>(unit)) != nullptr) {
      return true;
    }
  }
  return false;
}

// Walks the chain of entries for one square, because several units can stand on the same square,
// as the transport and its cargo do when they are created. An empty square gives a null head and
// so false.
bool OnSquare(const world::UNITINFO* unit, int x, int y) {
  for (core::ListNode* node =
           world::mapHashTable.FindAt(static_cast<int16_t>(x), static_cast<int16_t>(y));
       node != nullptr; node = node->Next()) {
    if (world::ListUnit(node) == unit) {
      return true;
    }
  }
  return false;
}

// Puts `held` inside `carrier`, as loading does: off the map, out of the square hash.
void Load(world::UNITINFO& held, world::UNITINFO& carrier) {
  // The hash entry goes while the unit still has the position it was created at, before it is
  // marked off the map.
  world::mapHashTable.RemoveUnit(&held);
  held.SetOffMap(true);
  held.SetParent(&carrier);
  // A carrier's storage counts the units inside it, so the APC and the transport each end up with
  // 1.
  ++carrier.storage;
}

// Adds up the five lists that sort units by kind. MapOrderedUnits, FiringUnits and the team lists
// are left out because they hold units that are already in one of these, which would be counted
// twice.
int CountUnits() {
  int count = 0;
  for (const core::SmartList* list :
       {&world::GroundCoverUnits, &world::MobileUnits, &world::StationaryUnits,
        &world::AirborneUnits, &world::ProjectileUnits}) {
    count += list->count;
  }
  return count;
}

// The cargo is two deep: infantry in an APC in the transport. The transport alone is ordered to
// explode, so the other two can leave play only by going with their carrier, each level taking the
// next along.
TEST(UnitDeathTest, ASeaTransportTakesItsApcAndTheInfantryInsideAlongAndLeavesNoRubbleOnWater) {
  ExplosionWorld world;
  // The map is water throughout, so a finished explosion has no land to leave rubble on and
  // CountUnits can fall to 0.
  world.UseMap({"~~~~~~", "~~~~~~", "~~~~~~", "~~~~~~"});
  world::UNITINFO* transport = world.Create(world::kSeaTransport, 0, 2, 2);
  world::UNITINFO* apc = world.Create(world::kApc, 0, 2, 2);
  world::UNITINFO* infantry = world.Create(world::kInfantry, 0, 2, 2);
  Load(*apc, *transport);
  Load(*infantry, *apc);
  // The team list is filled by hand so that InAnyList also has an entry there to find if the
  // removal misses it.
  world::TeamUnitLists[0].PushBack(transport);
  // The smart pointers keep the three units readable once the lists have dropped them. The ids are
  // copied before the kill, so the later hash lookup does not depend on what a removed unit still
  // holds.
  const std::vector<core::SmartPointer> watched = {transport, apc, infantry};
  const std::vector<uint16_t> ids = {transport->id, apc->id, infantry->id};

  transport->SetOrder(world::kOrderExploding, world::kStateKilled);
  // Stops as soon as nothing is left in play. The limit of 20 makes a unit that never leaves fail
  // the next check instead of hanging the test.
  for (int step = 0; step < 20 && CountUnits() > 0; ++step) {
    UpdateUnits();
  }
  EXPECT_EQ(CountUnits(), 0) << "no explosion or rubble left either";
  for (size_t i = 0; i < watched.size(); ++i) {
    const auto* unit = static_cast<const world::UNITINFO*>(watched[i].Get());
    SCOPED_TRACE(unit->unit_type);
    EXPECT_FALSE(InAnyList(unit));
    EXPECT_FALSE(OnSquare(unit, 2, 2));
    EXPECT_EQ(world::unitIdHashTable.FindUnit(static_cast<int16_t>(ids[i])), nullptr);
    EXPECT_EQ(world::teams[0].nameCounters[unit->unit_type], 1);
  }
  EXPECT_EQ(world.ai.unitCounts[0], 0) << "every unit counted in was counted out";
  EXPECT_EQ(world::mapHashTable.FindAt(2, 2), nullptr);
}

// Follows the two halves of a death. ProcessExplodingOrder creates the explosion and parks the
// tank, still listed, in an awaiting order; StepExplosion then plays the frames, takes the tank
// away at the middle one and leaves the rubble.
TEST(UnitDeathTest, AKilledTankWaitsForItsExplosionWhichLeavesRubbleOfHalfItsCost) {
  ExplosionWorld world;
  // Four turns at 6 a turn make a cost of 24, so the rubble is expected to hold 12.
  world.Values(0, world::kTank).turns = 4;
  world.Values(0, world::kTank).build_cost_per_turn = 6;
  world::UNITINFO* tank = world.Create(world::kTank, 0, 5, 5);
  const core::SmartPointer keep(tank);
  tank->SetOrder(world::kOrderExploding, world::kStateKilled);

  ProcessExplodingOrder(*tank);
  ASSERT_EQ(world::StationaryUnits.count, 1) << "the explosion is listed above the land unit";
  world::UNITINFO* explosion = world::ListUnit(world::StationaryUnits.Head());
  EXPECT_EQ(explosion->unit_type, kLandExplosion);
  // The explosion carries no real id, so it is reached through StationaryUnits here. The rubble,
  // in contrast, must get an id of its own.
  EXPECT_EQ(explosion->id, world::kNoUnitId);
  // StepExplosion is handed the explosion alone, so this link is what leads it to the wreck.
  EXPECT_EQ(explosion->parent_unit.Get(), tank);
  EXPECT_EQ(tank->orders, world::kOrderAwaiting);
  EXPECT_EQ(tank->state, world::kStateFinal);
  EXPECT_EQ(tank->hits, 0);
  EXPECT_EQ(world::teams[0].nameCounters[world::kTank], 1);

  const core::SmartPointer keepExplosion(explosion);
  int middle = -1;
  // Noting whether the tank was listed before each step pins down the exact step that removed it.
  // Ten steps are more than six frames need.
  for (int step = 0; step < 10 && InAnyList(explosion); ++step) {
    const bool tankBefore = InAnyList(tank);
    StepExplosion(*explosion);
    if (tankBefore && !InAnyList(tank)) {
      middle = step;
      // The step has already moved image_index on, so one less is the frame just played. With six
      // frames from base b the last is b + 5 and the middle is (2b + 5) / 2 = b + 2, reached in
      // step 2 counting from 0.
      EXPECT_EQ(explosion->image_index - 1,
                (explosion->image_base + explosion->image_index_max) / 2);
    }
  }
  EXPECT_EQ(middle, 2);
  EXPECT_FALSE(InAnyList(explosion));
  ASSERT_EQ(world::GroundCoverUnits.count, 1);
  const world::UNITINFO* rubble = world::ListUnit(world::GroundCoverUnits.Head());
  EXPECT_EQ(rubble->unit_type, world::kSmallRubble);
  EXPECT_EQ(rubble->storage, 12);
  EXPECT_NE(rubble->id, world::kNoUnitId);
  EXPECT_EQ(rubble->grid_x, 5);
}

TEST(UnitDeathTest, AnExplosionTooShortForAMiddleFrameStillTakesItsWreckAtItsEnd) {
  ExplosionWorld world;
  world::UNITINFO* tank = world.Create(world::kTank, 0, 5, 5);
  const core::SmartPointer keep(tank);
  tank->SetOrder(world::kOrderExploding, world::kStateKilled);
  ProcessExplodingOrder(*tank);
  ASSERT_EQ(world::StationaryUnits.count, 1);
  world::UNITINFO* explosion = world::ListUnit(world::StationaryUnits.Head());
  const core::SmartPointer keepExplosion(explosion);
  // A last frame before the first leaves an empty range, so the explosion ends on its first step
  // without passing a middle frame. The wreck and the rubble then have to be dealt with at the
  // end.
  explosion->image_index_max =
      static_cast<int16_t>(explosion->image_base - 1);  // no frames to play
  StepExplosion(*explosion);
  EXPECT_FALSE(InAnyList(explosion));
  EXPECT_FALSE(InAnyList(tank)) << "the wreck does not wait for ever";
  ASSERT_EQ(world::GroundCoverUnits.count, 1);
  EXPECT_EQ(world::ListUnit(world::GroundCoverUnits.Head())->unit_type, world::kSmallRubble);
}

TEST(UnitDeathTest, RubbleByKindAndSite) {
  struct Case {
    const char* what;
    int type;
    const char* surface;
    uint32_t extraFlags;
    bool leaveRubble;
    int rubbleType;  // -1 none
    int material;
  };
  const Case cases[] = {
      {"a tank on land", world::kTank, ".", 0, true, world::kSmallRubble, 10},
      {"asked for none", world::kTank, ".", 0, false, -1, 0},
      {"a tank in water", world::kTank, "~", 0, true, -1, 0},
      {"on the coast", world::kTank, ",", 0, true, -1, 0},
      {"a hovering aircraft", world::kTank, ".", world::kHovering, true, -1, 0},
      {"infantry walks", world::kInfantry, ".", 0, true, -1, 0},
      {"a mine", world::kLandMine, ".", 0, true, -1, 0},
      {"a creature", world::kSnowDevil, ".", 0, true, world::kLargeRubble, 1},
      {"a 2 x 2 building", world::kHeavyUnitsPlant, ".", 0, true, world::kLargeRubble, 10},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A new world for each case keeps the rubble of one row out of the count of the next.
    GameWorld world;
    // The first two rows get the surface under test and the third stays land. The unit is created
    // at (1, 0), so even the 2 x 2 building, covering rows 0 and 1, stands wholly on that surface.
    world.UseMap({std::string(4, c.surface[0]), std::string(4, c.surface[0]), std::string(4, '.')});
    const int team = world::IsCreatureType(c.type) ? world::kNeutralTeam : 0;
    // Two turns at 10 a turn make 20, and half of it gives the 10 in the table. The creature's row
    // expects 1 although its cost is set the same way, so its rubble does not follow the cost.
    world.Values(team, c.type).turns = 2;
    world.Values(team, c.type).build_cost_per_turn = 10;
    world::UNITINFO* unit = world.Create(c.type, team, 1, 0);
    unit->flags |= c.extraFlags;
    DestroyUnitWithRubble(*unit, c.leaveRubble);
    if (c.rubbleType < 0) {
      EXPECT_EQ(world::GroundCoverUnits.count, 0);
      continue;
    }
    // A failed ASSERT leaves the whole test, not just this case, which also keeps Head() from
    // being read on an empty list.
    ASSERT_EQ(world::GroundCoverUnits.count, 1);
    const world::UNITINFO* rubble = world::ListUnit(world::GroundCoverUnits.Head());
    EXPECT_EQ(rubble->unit_type, c.rubbleType);
    EXPECT_EQ(rubble->storage, c.material);
  }
}

TEST(UnitDeathTest, TheSelectedUnitLeavesNoSelectionAndClosesThePopUpAndBuildMenus) {
  GameWorld world;
  world::UNITINFO* tank = world.Create(world::kTank, 0, 3, 3);
  world::UNITINFO* other = world.Create(world::kTank, 0, 4, 3);
  world::GameScreenState().SelectedUnit = tank;
  world.calls.clear();
  // Another unit goes first, to show that the pop-up closes because the selected unit is lost and
  // not at every removal.
  DestroyUnitObject(*other);
  EXPECT_TRUE(CallsNamed(world.calls, "CloseUnitPopup").empty());
  DestroyUnitObject(*tank);
  EXPECT_EQ(world::GameScreenState().SelectedUnit, 0);
  EXPECT_EQ(CallsNamed(world.calls, "SelectUnit"), CallLog{"SelectUnit(-1)"});
  EXPECT_EQ(CallsNamed(world.calls, "CloseUnitPopup"), CallLog{"CloseUnitPopup(0, 1)"});
  EXPECT_EQ(CallsNamed(world.calls, "CloseBuildMenus"), CallLog{"CloseBuildMenus()"});
  EXPECT_EQ(world::GameScreenState().deferredEvents.soundUnit.Get(), tank) << "its sound stops";
}

TEST(UnitDeathTest, EveryDepositItMinesIsFreedAndItsStoredMaterialLeavesTheTotals) {
  GameWorld world;
  world.Values(0, world::kStorageUnit).storage = 30;
  world::UNITINFO* store = world.Create(world::kStorageUnit, 0, 8, 8);
  const core::SmartPointer keep(store);  // read after it left the game
  store->storage = 5;
  world::Complex& totals = *world::teamUnitValues[0].Totals();
  // Five stored units leave 7 - 5 = 2 of the scaled units. The odd 100 must survive, which shows
  // that the totals are reduced by an exact amount and not rounded or recomputed. The capacity
  // falls by the type's 30 to 0.
  totals.material.storage = 7 * world::kStockScale + 100;
  totals.material.reserve = 7 * world::kStockScale;
  totals.material.capacity = 30;
  world::deposits.assign(3, world::MineralInfo{});
  // The store stands at (8, 8) while this deposit keeps its default position, so it can be found
  // by its mine pointer but not by looking around the store. Deposit 2 belongs to another unit and
  // must keep its mine.
  world::deposits[1].mine = store;  // far from its site
  world::deposits[2].mine = world.Create(world::kTank, 0, 1, 1);
  DestroyUnitObject(*store);
  EXPECT_EQ(world::deposits[1].mine, 0);
  EXPECT_NE(world::deposits[2].mine, 0);
  EXPECT_EQ(totals.material.storage, 2 * world::kStockScale + 100);
  EXPECT_EQ(totals.material.reserve, 2 * world::kStockScale);
  EXPECT_EQ(totals.material.capacity, 0);
  EXPECT_EQ(store->orders, world::kOrderAwaiting);
  EXPECT_EQ(store->state, world::kStateStanding);
}

TEST(UnitDeathTest, ACapturedUnitGoesBackToItsTeamOrIsMarkedToWhenHeld) {
  GameWorld world;
  world::UNITINFO* infiltrator = world.Create(world::kInfiltrator, 0, 2, 2);
  world::UNITINFO* tank = world.Create(world::kTank, 1, 3, 2);
  // The tank was created for team 1 and now plays for team 0, so a return has a real change of
  // team to undo.
  world::ChangeTeam(*tank, 0, world::TeamChangeReport::kSilent);
  ASSERT_EQ(tank->team, 0);
  tank->hits = 5;
  infiltrator->controlled_unit = tank;
  DestroyUnitObject(*infiltrator);
  EXPECT_EQ(tank->team, 1);
  EXPECT_EQ(CallsNamed(world.calls, "OnUnitEventForVictory").back(),
            testing_support::FormatCall("OnUnitEventForVictory", 0, tank->id, tank->id,
                                        world::kEventUnitReturned));

  world::UNITINFO* second = world.Create(world::kInfiltrator, 0, 5, 5);
  world::UNITINFO* held = world.Create(world::kTank, 1, 6, 5);
  held->hits = 5;
  held->SetOffMap(true);
  second->controlled_unit = held;
  DestroyUnitObject(*second);
  // A captured unit that is off the map gets the return flag instead of an immediate handover. It
  // was never moved from team 1 in this half, so the flag is the check that matters here.
  EXPECT_NE(held->status & world::kStatusReturnToOwner, 0);
  EXPECT_EQ(held->team, 1);
}

}  // namespace
}  // namespace game
