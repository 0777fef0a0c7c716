// Building: starting a job (the site checks, the power check, the message), the factory's and the
// mobile builder's finished units, repeat builds, halted builds resuming, cancelling, and the
// corner a builder heads for on its site.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/world/unit_fixture.h"
#include "world/complex.h"
#include "world/map_hash_table.h"
#include "world/screen_state.h"
#include "world/unit.h"
#include "world/unit_flags.h"
#include "world/unit_lists.h"
#include "world/unit_orders.h"
#include "world/unit_type_ids.h"

namespace world {
namespace {

using testing_support::CallLog;
using testing_support::CallsNamed;
using world_test::UnitWorld;

// Plays building jobs step by step without running the game's clock. A builder gets entries in its
// build list, StartBuilding gives it the order, BeginBuild checks site and power and starts the
// work, and FinishWork or CancelBuilding ends it. The results are read from the builder's order,
// state and list, from team 0's totals and from the call log. Builder and product point at each
// other through parent_unit, and units, tapes and the square hash are shared between passes of a
// loop, so tests undo these links and marks themselves.
std::vector<int> Types(const UNITINFO& unit) {
  std::vector<int> types;
  for (int16_t i = 0; i < unit.build_list->length; ++i) {
    types.push_back(static_cast<const BuildEntry*>(unit.build_list->At(i))->type);
  }
  return types;
}

class ConstructionTest : public ::testing::Test {
 protected:
  ConstructionTest() {
    world.UseLandMap(16, 16);
    world.PlayUnitCreation();
    // Points at team 0's totals for the whole test, so the tests see changes made by the builder
    // without fetching them again.
    totals = teamUnitValues[0].Totals();
    // The cost per turn comes from the neutral team's values and the number of turns from team
    // 0's. A tank therefore draws 2 material a turn for 3 turns, which the tests below expect as a
    // consumption of 2 and a work time of 3 * kTicksPerTurn.
    world.Values(kNeutralTeam, kTank).build_cost_per_turn = 2;
    world.Values(0, kTank).turns = 3;
    world.Values(kNeutralTeam, kInfantry).build_cost_per_turn = 1;
    world.Values(0, kInfantry).turns = 2;
    world.Values(kNeutralTeam, kRadarStation).build_cost_per_turn = 1;
    world.Values(0, kRadarStation).turns = 2;
  }

  static void Append(UNITINFO& unit, int type, int x = 0, int y = 0) {
    const BuildEntry entry{type, static_cast<int16_t>(x), static_cast<int16_t>(y)};
    // The largest position puts the entry at the end, so successive calls line the jobs up in
    // working order.
    unit.build_list->Insert(&entry, core::ObjectArray::kMaxLength);
  }

  // A factory at work on its list.
  UNITINFO* WorkingFactory(const std::vector<int>& types) {
    UNITINFO* factory = UnitWorld::Place(kHeavyUnitsPlant, 0, 4, 4, world.nextUnitId++);
    for (int type : types) {
      Append(*factory, type);
    }
    // StartBuilding has to come first: it gives the build order that BeginBuild then works on.
    // BeginBuild is the step that enters the cost and sets the work time.
    factory->StartBuilding();
    factory->BeginBuild();
    return factory;
  }

  // Walks the global list and counts the tapes with this exact grid position, so a site marked
  // twice would show as 2.
  int TapesAt(int x, int y) const {
    int count = 0;
    for (core::ListNode* node = TapeUnits.Head(); node != nullptr; node = node->Next()) {
      count += ListUnit(node)->grid_x == x && ListUnit(node)->grid_y == y ? 1 : 0;
    }
    return count;
  }

  UnitWorld world;
  Complex* totals = nullptr;
};

TEST_F(ConstructionTest, AFactoryStartsItsFirstEntryAndPaysForIt) {
  UNITINFO* factory = WorkingFactory({kTank});
  EXPECT_EQ(factory->orders, kOrderBuilding);
  // State 1 is the factory's working state; a mobile builder on its site works in state 8 instead.
  EXPECT_EQ(factory->state, 1);
  EXPECT_EQ(factory->build_time, 3 * kTicksPerTurn);
  EXPECT_NE(factory->status & kStatusBuilding, 0);
  EXPECT_EQ(totals->material.consumption, 2);
  EXPECT_EQ(CallsNamed(world.calls, "AllocateTurnBuildBudget"), CallLog{"AllocateTurnBuildBudget(0)"});
}

TEST_F(ConstructionTest, ARepeatingFactoryMovesTheFinishedTypeToTheEnd) {
  UNITINFO* factory = WorkingFactory({kTank, kInfantry});
  // With the tank finished first, {tank, infantry} becomes {infantry, tank}: the finished type
  // goes behind the others and is built again in its turn.
  factory->repeat_build = 1;
  // Called directly in place of letting the work time run out.
  factory->FinishWork();
  EXPECT_EQ(Types(*factory), (std::vector<int>{kInfantry, kTank}));
  EXPECT_EQ(factory->orders, kOrderBuilding);
  EXPECT_EQ(factory->state, kStateAwaitingPlacement);
  // The finished tank sits inside the factory until it is placed, so it takes up one unit of
  // storage while the material draw is already back to 0.
  EXPECT_EQ(factory->storage, 1);
  EXPECT_EQ(totals->material.consumption, 0);
  // Slot 2 counts the factory's product; a building finished by a mobile builder is counted in
  // slot 1.
  EXPECT_EQ(teams[0].victoryStatistics[2], 1);
  auto* tank = static_cast<UNITINFO*>(factory->parent_unit.Get());
  ASSERT_NE(tank, nullptr);
  EXPECT_EQ(tank->unit_type, kTank);
  EXPECT_EQ(tank->parent_unit.Get(), factory);
  // Both bits have to be set: the masked value equals the mask only then, where a test for
  // non-zero would pass with one of them.
  EXPECT_EQ(tank->status & (kStatusOffMap | kStatusBeingBuilt), kStatusOffMap | kStatusBeingBuilt);
  EXPECT_EQ(tank->scaler_adjust, 4);
  EXPECT_EQ(CallsNamed(world.calls, "OnUnitEventForVictory").size(), 1u);

  // Without repeat the entry goes.
  factory->ResetOrder(kOrderBuilding, 1);
  factory->repeat_build = 0;
  factory->FinishWork();
  EXPECT_EQ(Types(*factory), (std::vector<int>{kTank}));
  // Factory and product hold each other by counted pointers; clearing one side is enough to break
  // the cycle.
  factory->parent_unit = nullptr;
}

TEST_F(ConstructionTest, AFinishedJobWakesTheBuildersTasksOnTheUrgentQueue) {
  UNITINFO* factory = WorkingFactory({kTank});
  UNITINFO* engineer = UnitWorld::Place(kEngineer, 0, 8, 8, world.nextUnitId++);
  // The site is the engineer's own square, so BeginBuild starts the work at once and does not send
  // it off on a move.
  Append(*engineer, kRadarStation, 8, 8);
  engineer->StartBuilding();
  engineer->BeginBuild();
  for (UNITINFO* builder : {factory, engineer}) {
    SCOPED_TRACE(builder->unit_type);
    core::SmartPointer watcher = new world_test::RecordingTask(world.calls, 1);
    core::SmartPointer owner = new world_test::RecordingTask(world.calls, 2);
    // The two tasks are attached in different ways: task 1 only refers to the builder, task 2 has
    // it as its unit. On completion the referring task gets the turn-end call, and the builder's
    // own task is served through the move-finished call. The trailing 1 in both is the urgent
    // queue.
    builder->AddReferringTask(static_cast<Task*>(watcher.Get()));
    builder->AddTask(static_cast<Task*>(owner.Get()));
    world.calls.clear();
    builder->FinishWork();
    EXPECT_EQ(CallsNamed(world.calls, "QueueTurnEnd"), CallLog{"QueueTurnEnd(1, 1)"});
    EXPECT_EQ(CallsNamed(world.calls, "QueueMoveFinished"),
              CallLog{testing_support::FormatCall("QueueMoveFinished", builder->id, 1)});
    auto* product = static_cast<UNITINFO*>(builder->parent_unit.Get());
    ASSERT_NE(product, nullptr);
    // Tasks, product and builder refer to one another, so each of these links is taken apart
    // before the next builder's pass.
    product->ClearTasks();
    product->parent_unit = nullptr;
    builder->parent_unit = nullptr;
    builder->ClearTasks();
    builder->RemoveReferringTask(static_cast<Task*>(watcher.Get()));
  }
}

TEST_F(ConstructionTest, AHaltedFactoryResumesWithTheWorkItHadLeft) {
  UNITINFO* factory = WorkingFactory({kTank});
  // A value unlike the full 3 * kTicksPerTurn, so that resuming can be told from starting over.
  factory->build_time = 1000;
  factory->state = 10;  // the player cancels
  // Cancelling from the build order halts the job and keeps it: the list and the 1000 ticks stay,
  // and just the material draw stops.
  factory->CancelBuilding(false);
  EXPECT_EQ(factory->orders, kOrderBuildHalted);
  EXPECT_EQ(factory->state, 1);
  EXPECT_EQ(totals->material.consumption, 0);

  factory->StartBuilding();
  factory->BeginBuild();
  EXPECT_EQ(factory->orders, kOrderBuilding);
  // A job started afresh would show 3 * kTicksPerTurn here; the halted order is also gone from the
  // stack and the draw of 2 is entered again.
  EXPECT_EQ(factory->build_time, 1000);
  EXPECT_FALSE(factory->HasOrder(kOrderBuildHalted));
  EXPECT_EQ(totals->material.consumption, 2);

  // Cancelled outside order 4, the list and the work go.
  factory->ResetOrder(kOrderAwaiting, 1);
  factory->CancelBuilding(false);
  EXPECT_EQ(factory->build_list->length, 0);
  EXPECT_EQ(factory->build_time, 0);
}

TEST_F(ConstructionTest, MissingPowerWaitsInState47AndWarnsOnce) {
  // The tank plant is not what matters by itself: its values ask for 5 units of power, and the
  // team has no usable power entered until later in the test.
  world.Values(0, kTank).power = -5;
  UNITINFO* factory = UnitWorld::Place(kHeavyUnitsPlant, 0, 4, 4, world.nextUnitId++);
  factory->status |= kStatusPowerOn;
  Append(*factory, kTank);
  factory->StartBuilding();
  factory->BeginBuild();
  EXPECT_EQ(factory->orders, kOrderBuilding);
  EXPECT_EQ(factory->state, 47);
  // The second try finds the same shortage. It stays in state 47 and adds no second message, which
  // is why the log below holds just one.
  factory->BeginBuild();
  EXPECT_EQ(factory->state, 47);
  EXPECT_EQ(CallsNamed(world.calls, "AddMessageLogEntry"),
            CallLog{"AddMessageLogEntry(More power needed.  Build more power plants., 1, 4, 4)"});
  // Power found: the job starts and its draw is entered.
  totals->power_usable = 5;
  factory->BeginBuild();
  EXPECT_EQ(factory->state, 1);
  EXPECT_EQ(totals->power_consumption, 5);
  factory->CancelBuilding(false);
  EXPECT_EQ(totals->power_consumption, 0);
}

TEST_F(ConstructionTest, ABuilderAwayFromItsSiteGoesThereWithTheBuildUnderTheMove) {
  UNITINFO* engineer = UnitWorld::Place(kEngineer, 0, 2, 2, world.nextUnitId++);
  Append(*engineer, kRadarStation, 6, 6);
  engineer->StartBuilding();
  engineer->BeginBuild();
  // The move is laid over the build order, so when the engineer arrives the build comes back from
  // underneath. The entry's square (6, 6) becomes the target of the move.
  EXPECT_EQ(engineer->orders, kOrderMoving);
  EXPECT_EQ(engineer->state, 0);
  EXPECT_EQ(engineer->GetPriorOrder(), kOrderBuilding);
  EXPECT_EQ((Point{engineer->target_grid_x, engineer->target_grid_y}), (Point{6, 6}));
}

TEST_F(ConstructionTest, ASiteBlockedByOwnUnitsWaitsAndOneBlockedByOthersIsDropped) {
  UNITINFO* engineer = UnitWorld::Place(kEngineer, 0, 2, 2, world.nextUnitId++);
  Append(*engineer, kRadarStation, 6, 6);
  UNITINFO* own = UnitWorld::Place(kTank, 0, 6, 6, world.nextUnitId++);
  engineer->StartBuilding();
  engineer->BeginBuild();
  // The team's own tank may drive away, so the entry and the build order stay and BeginBuild can
  // be tried again.
  EXPECT_EQ(engineer->orders, kOrderBuilding);
  EXPECT_EQ(engineer->build_list->length, 1);
  EXPECT_NE(mapHashTable.FindAt(2, 2), nullptr);  // back in the square hash

  // Turns the same tank into another team's unit by hand, and makes it visible so that the
  // engineer's team can see what blocks the site. Now the entry is dropped and the engineer goes
  // back to awaiting.
  own->team = 1;
  own->visible_to.fill(1);
  engineer->BeginBuild();
  EXPECT_EQ(engineer->build_list->length, 0);
  EXPECT_EQ(engineer->orders, kOrderAwaiting);
  EXPECT_NE(mapHashTable.FindAt(2, 2), nullptr);
}

TEST_F(ConstructionTest, ABuilderOnItsSiteMarksItAndWorks) {
  GameScreenState().SelectedUnit = nullptr;
  UNITINFO* engineer = UnitWorld::Place(kEngineer, 0, 6, 6, world.nextUnitId++);
  Append(*engineer, kRadarStation, 6, 6);
  engineer->image_index = 2;
  engineer->StartBuilding();
  // Selected just for BeginBuild, so the one closing of the popup belongs to the start of the
  // work.
  GameScreenState().SelectedUnit = engineer;
  engineer->BeginBuild();
  GameScreenState().SelectedUnit = nullptr;
  EXPECT_EQ(engineer->orders, kOrderBuilding);
  EXPECT_EQ(engineer->state, 8);
  // The working pictures lie 8 frames after the standing ones, so frame 2 becomes 10. Cancelling
  // has to undo this shift, as the next test checks.
  EXPECT_EQ(engineer->image_index, 10);
  EXPECT_EQ(engineer->build_time, 2 * kTicksPerTurn);
  EXPECT_EQ(TapesAt(6, 6), 1);
  // The tape points at its builder, and the builder holds the unit under construction in its own
  // parent_unit, which is why that link is cleared at the end.
  EXPECT_EQ(static_cast<UNITINFO*>(ListUnit(TapeUnits.Head()))->parent_unit.Get(), engineer);
  // Two units appear on the site in this order; the second, type 8, is the small tape that marks
  // it.
  EXPECT_EQ(CallsNamed(world.calls, "CreateUnit"),
            (CallLog{"CreateUnit(12, 0, 6, 6, 0, 1)", "CreateUnit(8, 0, 6, 6, 0, 1)"}));
  EXPECT_EQ(CallsNamed(world.calls, "AddMessageLogEntry"),
            CallLog{"AddMessageLogEntry(Radar Station 1 will be available in 2 turns., 1, 6, 6)"});
  EXPECT_EQ(CallsNamed(world.calls, "CloseUnitPopup").size(), 1u);
  engineer->parent_unit = nullptr;
}

TEST_F(ConstructionTest, CancellingWithoutRemovingTapesLeavesTheOtherSitesMarked) {
  for (bool removeTapes : {false, true}) {
    SCOPED_TRACE(removeTapes ? "removing tapes" : "keeping tapes");
    UNITINFO* engineer = UnitWorld::Place(kEngineer, 0, 6, 6, world.nextUnitId++);
    Append(*engineer, kRadarStation, 6, 6);
    Append(*engineer, kRadarStation, 9, 9);
    // BeginBuild marks just the site it starts on, so the second site's tapes are set by hand.
    engineer->PlaceSiteMarkers(kRadarStation, 9, 9);
    engineer->StartBuilding();
    engineer->BeginBuild();
    ASSERT_EQ(TapesAt(6, 6), 1);
    engineer->CancelBuilding(removeTapes);
    EXPECT_EQ(TapesAt(9, 9), removeTapes ? 0 : 1);
    // Without tape removal both entries stay, along with the mark on (9, 9); with it, list and
    // marks go together. The work time is reset either way, unlike that of a halted factory.
    EXPECT_EQ(engineer->build_list->length, removeTapes ? 0 : 2);
    EXPECT_EQ(engineer->build_time, 0);
    EXPECT_EQ(engineer->orders, kOrderAwaiting);
    EXPECT_EQ(engineer->image_index, engineer->image_base + engineer->angle);
    // The next pass puts a new engineer on the same square and counts tapes again, so the marks,
    // the list and the old engineer's place in the hash must be gone by then.
    engineer->RemoveBuildListTapes();
    engineer->build_list->length = 0;
    mapHashTable.RemoveUnit(engineer);
  }
}

TEST_F(ConstructionTest, ARoadBuilderWithAPathKeepsItsEntryAndGoesOn) {
  world.Values(0, kRoad).turns = 1;
  UNITINFO* engineer = UnitWorld::Place(kEngineer, 0, 6, 6, world.nextUnitId++);
  Append(*engineer, kRoad, 6, 6);
  engineer->StartBuilding();
  engineer->BeginBuild();
  // A path still to follow is what tells a road builder to go on: with one set, finishing keeps
  // the entry, links no product and leaves the build order in place.
  engineer->path = new world_test::TestPath;
  engineer->FinishWork();
  EXPECT_EQ(Types(*engineer), std::vector<int>{kRoad});
  EXPECT_EQ(engineer->orders, kOrderBuilding);
  EXPECT_EQ(engineer->state, kStateAwaitingPlacement);
  EXPECT_EQ(engineer->parent_unit.Get(), nullptr);
  EXPECT_EQ(TapesAt(6, 6), 0);
  EXPECT_EQ(teams[0].victoryStatistics[1], 0);  // a road is ground cover: not counted
  EXPECT_EQ(ListUnit(mapHashTable.FindAt(6, 6)), engineer);  // in front of its road

  // Without a path the entry goes and the builder steps off its building.
  Append(*engineer, kRadarStation, 6, 6);
  // Takes out the road entry, leaving the radar station as the one job for the second half.
  engineer->build_list->RemoveAt(0);
  engineer->path = nullptr;
  // State 8 and the building flag are set by hand to stand for a job in progress, since BeginBuild
  // is skipped here.
  engineer->ResetOrder(kOrderBuilding, 8);
  engineer->status |= kStatusBuilding;
  engineer->FinishWork();
  EXPECT_EQ(engineer->build_list->length, 0);
  EXPECT_EQ(engineer->state, kStateAwaitingPlacement);
  auto* station = static_cast<UNITINFO*>(engineer->parent_unit.Get());
  ASSERT_NE(station, nullptr);
  // The station is kept off the map while the engineer still stands on its square.
  EXPECT_NE(station->status & kStatusOffMap, 0);
  EXPECT_EQ(teams[0].victoryStatistics[1], 1);
  // Once the station takes the square the engineer has to leave it, which shows as the activate
  // order.
  UNITINFO::PlaceOutOfBuilding(*station, *engineer);
  EXPECT_EQ(engineer->orders, kOrderActivate);
  station->parent_unit = nullptr;
  engineer->parent_unit = nullptr;
}

TEST_F(ConstructionTest, AFinishedStoreRaisesTheCapacityOfWhatItHolds) {
  struct Case {
    int type;
    int material;
    int gold;
  };
  // A Storage Unit holds raw material; a Radar Station holds nothing.
  const Case cases[] = {{kStorageUnit, 50, 0}, {kRadarStation, 0, 0}};
  int site = 2;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.type);
    world.Values(0, c.type).storage = 50;
    // The totals belong to the team and carry over from one case to the next, so they are zeroed
    // first.
    totals->material.capacity = 0;
    totals->gold.capacity = 0;
    // Stepped before use, which gives the sites (5, 5) and (8, 8), so the second job does not
    // start on the first one's square.
    site += 3;
    UNITINFO* engineer = UnitWorld::Place(kEngineer, 0, site, site, world.nextUnitId++);
    Append(*engineer, c.type, site, site);
    engineer->StartBuilding();
    engineer->BeginBuild();
    engineer->FinishWork();
    EXPECT_EQ(totals->material.capacity, c.material);
    EXPECT_EQ(totals->gold.capacity, c.gold);
    auto* store = static_cast<UNITINFO*>(engineer->parent_unit.Get());
    ASSERT_NE(store, nullptr);
    store->parent_unit = nullptr;
    engineer->parent_unit = nullptr;
    mapHashTable.RemoveUnit(store);
    mapHashTable.RemoveUnit(engineer);
  }
}

TEST_F(ConstructionTest, TheTapeCornerLeadsTowardTheSiteCornerOrTheTarget) {
  UNITINFO* constructor = UnitWorld::Place(kConstructor, 0, 5, 5, world.nextUnitId++);
  constructor->orders = kOrderTapePositioning;
  // Toward the target square's centre (5, 5): pixel (352, 352).
  struct Case {
    int x;
    int y;
    int direction;
  };
  constructor->state = 34;
  // The centre is 5 * 64 + 32 = 352 on both axes. Directions count clockwise in eighths, with 2
  // for east. From (300, 400) the centre lies right and up, so the answer is 1. A coordinate equal
  // to the centre counts as past it, which makes (352, 352) give 7 just like (400, 400).
  for (const Case& c : {Case{300, 300, 3}, Case{300, 400, 1}, Case{400, 300, 5}, Case{400, 400, 7}, Case{352, 352, 7}}) {
    constructor->x = static_cast<int16_t>(c.x);
    constructor->y = static_cast<int16_t>(c.y);
    constructor->target_grid_x = 5;
    constructor->target_grid_y = 5;
    EXPECT_EQ(constructor->TapeCornerDirection(), c.direction) << c.x << ", " << c.y;
  }
  // Moving in, toward the far corner of the team's marker.
  constructor->state = 32;
  for (const Case& c : {Case{4, 4, 3}, Case{4, 5, 1}, Case{5, 4, 5}, Case{5, 5, 7}}) {
    // The hash is keyed by square, so the constructor is taken out before its grid position is
    // overwritten.
    mapHashTable.RemoveUnit(constructor);
    constructor->grid_x = static_cast<int16_t>(c.x);
    constructor->grid_y = static_cast<int16_t>(c.y);
    // Placed on the constructor's square so that it is found there, then given (4, 4) as its
    // origin. The four cases are the four squares of a 2 x 2 marker, and each answer points at the
    // opposite one: from (4, 5) to (5, 4) is 1.
    UNITINFO* marker = UnitWorld::Place(kLargeTape, 0, c.x, c.y, 0xFFFF);
    marker->grid_x = 4;
    marker->grid_y = 4;
    EXPECT_EQ(constructor->TapeCornerDirection(), c.direction) << c.x << ", " << c.y;
  }
}

}  // namespace
}  // namespace world
