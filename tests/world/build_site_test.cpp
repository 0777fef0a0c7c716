// A builder's site and a bulldozer's rubble: hidden units pushed off a large site (or left where
// no square is free), the clearing from marking to the cleared rubble's material, and the build
// turns a type takes.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "core/setting_keys.h"
#include "tests/world/unit_fixture.h"
#include "world/complex.h"
#include "world/map_hash_table.h"
#include "world/screen_services.h"
#include "world/unit.h"
#include "world/unit_flags.h"
#include "world/unit_lists.h"
#include "world/unit_orders.h"
#include "world/unit_type_ids.h"
#include "world/unit_values.h"

namespace world {
namespace {

using testing_support::CallLog;
using testing_support::CallsNamed;
using testing_support::FormatCall;
using world_test::UnitWorld;

// Runs single steps of a builder's and a bulldozer's work on small maps and checks the fields each
// step leaves behind. Most tests place units, put the worker straight into an order and state, and
// call its step methods one frame or one turn at a time. Orders nest: a step that needs movement
// sets a new order and keeps the old one as the prior order, which comes back when the movement
// ends. Two further tests compare a unit's own values with its team's current ones and check the
// build turns given for a team.
class BuildSiteTest : public ::testing::Test {
 protected:
  BuildSiteTest() {
    world.PlayUnitCreation();
  }

  // On a 12 x 12 map, a Constructor at work on the marked 2 x 2 site at (4, 4), standing on its
  // first square and already facing the far corner (no turning).
  UNITINFO* ConstructorAtWork() {
    world.UseLandMap(12, 12);
    // Ids come from the world's counter, so units placed later in the same test get different
    // ones.
    UNITINFO* constructor = UnitWorld::Place(kConstructor, 0, 4, 4, world.nextUnitId++);
    constructor->PlaceSiteMarkers(kHeavyUnitsPlant, 4, 4);
    const BuildEntry entry{kHeavyUnitsPlant, 4, 4};
    constructor->build_list->Insert(&entry, 0);
    constructor->SetAngle(3);
    // Order and state are written directly, with no step run. A later SetOrder keeps this pair as
    // the prior one, so a finished positioning has to come back to building in state 8.
    constructor->orders = kOrderBuilding;
    constructor->state = 8;
    return constructor;
  }

  UnitWorld world;
};

TEST_F(BuildSiteTest, HiddenUnitsLeaveALargeSiteForTheFirstFreeSquareOfTheRings) {
  world.UseLandMap(12, 12);
  UNITINFO* engineer = UnitWorld::Place(kEngineer, 0, 5, 5, world.nextUnitId++);
  engineer->PlaceSiteMarkers(kHeavyUnitsPlant, 4, 4);
  // The push is given a type but no position, so the engineer's own square is set to the site's
  // first square. Only the fields change here; the map's table is not told.
  engineer->grid_x = 4;
  engineer->grid_y = 4;
  UNITINFO* infiltrator = UnitWorld::Place(kInfiltrator, 1, 5, 5, world.nextUnitId++);
  // (4, 5) is one of the site's squares, 4 to 5 both ways, so this tank is in the way just as the
  // infiltrator is.
  UNITINFO* tank = UnitWorld::Place(kTank, 1, 4, 5, world.nextUnitId++);
  // The ring's first square (3, 5) is taken: the next, (3, 4), is used.
  UnitWorld::Place(kTank, 0, 3, 5, world.nextUnitId++);
  engineer->PushHiddenUnitsOffSite(kHeavyUnitsPlant);
  EXPECT_EQ((Point{infiltrator->grid_x, infiltrator->grid_y}), (Point{3, 4}));
  // Squares are 64 pixels wide, so the centre of column 3 is 3 * 64 + 32 = 224. The pixel position
  // has to move along with the grid square.
  EXPECT_EQ(infiltrator->x, 3 * 64 + 32);
  // The lookup by square must find the unit at its new place too, so the push has to register it
  // there again.
  EXPECT_EQ(ListUnit(mapHashTable.FindAt(3, 4)), infiltrator);
  EXPECT_EQ((Point{tank->grid_x, tank->grid_y}), (Point{4, 5}));  // not a hidden kind
  // A small type pushes nothing.
  infiltrator->grid_x = 5;
  engineer->PushHiddenUnitsOffSite(kRadarStation);
  EXPECT_EQ(infiltrator->grid_x, 5);
}

TEST_F(BuildSiteTest, AHiddenUnitWithNowhereToGoStays) {
  world.UseMap({"~~", "~~"});  // nothing an infiltrator may enter round the site
  UNITINFO* engineer = UnitWorld::Place(kEngineer, 0, 0, 0, world.nextUnitId++);
  // The 2 x 2 site covers the whole 2 x 2 map, so each ring round it lies off the map. The search
  // has to end without a square and leave the unit where it is.
  engineer->PlaceSiteMarkers(kHeavyUnitsPlant, 0, 0);
  UNITINFO* infiltrator = UnitWorld::Place(kInfiltrator, 1, 1, 1, world.nextUnitId++);
  engineer->PushHiddenUnitsOffSite(kHeavyUnitsPlant);
  EXPECT_EQ((Point{infiltrator->grid_x, infiltrator->grid_y}), (Point{1, 1}));
}

TEST_F(BuildSiteTest, ABulldozerMarksClearsAndBanksTheRubble) {
  world.UseLandMap(12, 12);
  // A reference to team 0's totals, so the checks below read the stock that the clearing changes.
  Complex& totals = *teamUnitValues[0].Totals();
  UNITINFO* rubble = UnitWorld::Place(kSmallRubble, kNeutralTeam, 6, 6, world.nextUnitId++);
  // The 7 units the rubble holds are what the bulldozer should bring in at the end.
  rubble->storage = 7;
  UNITINFO* bulldozer = UnitWorld::Place(kBulldozer, 0, 2, 2, world.nextUnitId++);
  const BuildEntry entry{kSmallRubble, 6, 6};
  bulldozer->build_list->Insert(&entry, 0);
  bulldozer->SetOrder(kOrderClearing, 0);
  bulldozer->ClearStep();  // away from it: it goes there
  // The target comes from the first entry of the build list. The bulldozer stands on (2, 2), so
  // the step orders a move to (6, 6) instead of starting work.
  EXPECT_EQ(bulldozer->orders, kOrderMoving);
  EXPECT_EQ((Point{bulldozer->target_grid_x, bulldozer->target_grid_y}), (Point{6, 6}));

  // Ends the move by hand and brings back the clearing order it was laid over.
  bulldozer->PopOrder();
  // The table finds units by square, so the bulldozer is taken out while its fields still name (2,
  // 2) and added again once they name (6, 6). Changing the fields first would leave them out of
  // step with its entry.
  mapHashTable.RemoveUnit(bulldozer);
  bulldozer->grid_x = 6;
  bulldozer->grid_y = 6;
  mapHashTable.AddUnit(bulldozer, false);
  bulldozer->ClearStep();
  EXPECT_EQ(bulldozer->orders, kOrderClearing);
  EXPECT_EQ(bulldozer->state, 38);
  // Small rubble takes one turn of work, against four for large rubble.
  EXPECT_EQ(bulldozer->build_time, kTicksPerTurn);
  // The entry leaves the list once work starts; from then on parent_unit is the link to the
  // rubble.
  EXPECT_EQ(bulldozer->build_list->length, 0);
  EXPECT_EQ(bulldozer->parent_unit.Get(), rubble);
  EXPECT_EQ(TapeUnits.count, 1);

  bulldozer->BeginClearing();
  EXPECT_EQ(bulldozer->state, 2);
  // While clearing, the picture is the one for the facing moved on by 8. When the work ends it
  // falls back to the facing alone.
  EXPECT_EQ(bulldozer->image_index, bulldozer->angle + 8);
  // Emptied so that the amount read after the work is the rubble's yield alone.
  totals.material.storage = 0;
  // One full turn of ticks uses up the whole build_time, so this single call finishes the job.
  bulldozer->AdvanceWorkTurn(nullptr, kTicksPerTurn);
  // The stock is kept in fractions of a unit, so 7 units of material appear as 7 * kStockScale.
  EXPECT_EQ(totals.material.storage, 7 * kStockScale);
  // The order stays at clearing with state 0, which lets the next ClearStep look for another entry
  // and go to awaiting when the list is empty.
  EXPECT_EQ(bulldozer->orders, kOrderClearing);
  EXPECT_EQ(bulldozer->state, 0);
  EXPECT_EQ(bulldozer->parent_unit.Get(), nullptr);
  EXPECT_EQ(bulldozer->image_index, bulldozer->angle);
  EXPECT_EQ(CallsNamed(world.calls, "DestroyUnitObject").size(), 3u);  // tape, cones, rubble

  bulldozer->ClearStep();  // nothing left to clear
  EXPECT_EQ(bulldozer->orders, kOrderAwaiting);
}

TEST_F(BuildSiteTest, AConstructorMovesIntoTheSiteCentreInFourFramesAndBackOut) {
  UNITINFO* constructor = ConstructorAtWork();
  constructor->turret_image_base = 40;
  constructor->SetOrder(kOrderTapePositioning, 31);
  // From the square's centre at 288 to the site's centre at 320 is 32 pixels, at 8 a frame: 296,
  // 304, 312. The fourth step arrives and gives the prior order back.
  for (int frame = 1; frame <= 3; ++frame) {
    constructor->TapePositioningStep();
    EXPECT_EQ(constructor->x, 4 * 64 + 32 + 8 * frame);
    EXPECT_EQ(constructor->orders, kOrderTapePositioning);
  }
  constructor->TapePositioningStep();
  EXPECT_EQ((Point{constructor->x, constructor->y}), (Point{4 * 64 + 64, 4 * 64 + 64}));
  EXPECT_EQ(constructor->orders, kOrderBuilding);
  EXPECT_EQ(constructor->state, 8);
  EXPECT_EQ(constructor->angle, 4);  // odd facings turn one step on
  // The picture is turret_image_base itself; the new facing of 4 is not added to it.
  EXPECT_EQ(constructor->image_index, 40);

  // Out again toward its own square's centre, then registered on the square it stands on.
  constructor->target_grid_x = 4;
  constructor->target_grid_y = 4;
  constructor->SetOrder(kOrderTapePositioning, 33);
  // The loop ends when the order changes. The limit of 12 frames keeps a step that never arrives
  // from hanging the test.
  for (int frame = 0; frame < 12 && constructor->orders == kOrderTapePositioning; ++frame) {
    constructor->TapePositioningStep();
  }
  EXPECT_EQ((Point{constructor->x, constructor->y}), (Point{4 * 64 + 32, 4 * 64 + 32}));
  EXPECT_EQ(constructor->orders, kOrderBuilding);
  EXPECT_EQ(ListUnit(mapHashTable.FindAt(4, 4)), constructor);
}

TEST_F(BuildSiteTest, AConstructorsScanCoverageStaysOnTheSquareItIsRegisteredOn) {
  UNITINFO* constructor = ConstructorAtWork();
  // Its coverage counts by square, entered where it arrived.
  std::map<std::pair<int, int>, int> coverage{{{4, 4}, 1}};
  // Remembers a count that fell below zero even for a moment. A removal on the wrong square
  // followed by an addition there would cancel out and leave no trace in the map.
  bool wrapped = false;
  world.gameFlow.scanMaps = [&](UNITINFO& unit, bool add) {
    // Counts are kept under the square the unit's fields name at the time of the call. Coverage
    // therefore has to be taken off before the fields change and added after.
    int& count = coverage[{unit.grid_x, unit.grid_y}];
    count += add ? 1 : -1;
    wrapped = wrapped || count < 0;
    // Squares back at zero are dropped, so the map can be compared whole with one that holds a
    // single square.
    if (count == 0) {
      coverage.erase({unit.grid_x, unit.grid_y});
    }
  };
  // Built afresh at each call, because the constructor's square changes during the move.
  const auto registeredSquare = [&] {
    return std::map<std::pair<int, int>, int>{{{constructor->grid_x, constructor->grid_y}, 1}};
  };
  constructor->SetOrder(kOrderTapePositioning, 31);
  for (int frame = 0; frame < 12 && constructor->orders == kOrderTapePositioning; ++frame) {
    constructor->TapePositioningStep();
    EXPECT_EQ(coverage, registeredSquare()) << "moving in, frame " << frame;
  }
  // The site's centre is at pixel 320 = 5 * 64, which already belongs to square 5, so the move in
  // changes the registered square from (4, 4) to (5, 5).
  ASSERT_EQ((Point{constructor->grid_x, constructor->grid_y}), (Point{5, 5}));
  EXPECT_EQ(ListUnit(mapHashTable.FindAt(5, 5)), constructor);

  // Out of the centre again onto the square it stands on, as a cancelled build sends it.
  constructor->target_grid_x = constructor->grid_x;
  constructor->target_grid_y = constructor->grid_y;
  constructor->SetOrder(kOrderTapePositioning, 33);
  for (int frame = 0; frame < 12 && constructor->orders == kOrderTapePositioning; ++frame) {
    constructor->TapePositioningStep();
    EXPECT_EQ(coverage, registeredSquare()) << "moving out, frame " << frame;
  }
  // This time it goes on by another 32 pixels to the centre of (5, 5) at 352, not back to (4, 4).
  EXPECT_EQ((Point{constructor->x, constructor->y}), (Point{5 * 64 + 32, 5 * 64 + 32}));
  EXPECT_EQ(coverage, registeredSquare());
  EXPECT_FALSE(wrapped);
}

TEST_F(BuildSiteTest, ABuildingIsOutdatedWhenItsTeamsValuesGrew) {
  world.UseLandMap(8, 8);
  UNITINFO* station = UnitWorld::Place(kRadarStation, 0, 2, 2, world.nextUnitId++);
  EXPECT_FALSE(station->IsOutdated());  // built with the current values
  // A separate record with equal contents. The station is still up to date, so the values are
  // compared and not the record's identity.
  teamUnitValues[0].currentValues[kRadarStation] = new UnitValues(*station->BaseValues());
  EXPECT_FALSE(station->IsOutdated());
  // A single better value is enough to make the building outdated.
  world.Values(0, kRadarStation).scan = static_cast<int16_t>(station->BaseValues()->scan + 1);
  EXPECT_TRUE(station->IsOutdated());
  UNITINFO* tank = UnitWorld::Place(kTank, 0, 3, 3, world.nextUnitId++);
  teamUnitValues[0].currentValues[kTank] = new UnitValues(*tank->BaseValues());
  world.Values(0, kTank).attack = static_cast<int16_t>(tank->BaseValues()->attack + 1);
  EXPECT_FALSE(tank->IsOutdated());  // only buildings
}

TEST_F(BuildSiteTest, ABulldozerMovesIntoLargeRubblesCentreToClearItForFourTurns) {
  world.UseLandMap(12, 12);
  UNITINFO* rubble = UnitWorld::Place(kLargeRubble, kNeutralTeam, 6, 6, world.nextUnitId++);
  UNITINFO* bulldozer = UnitWorld::Place(kBulldozer, 0, 6, 6, world.nextUnitId++);
  // Facing 1 is not the diagonal into the centre, so the move also includes turning to 3.
  bulldozer->SetAngle(1);
  const BuildEntry entry{kLargeRubble, 6, 6};
  bulldozer->build_list->Insert(&entry, 0);
  bulldozer->SetOrder(kOrderClearing, 0);
  bulldozer->ClearStep();
  EXPECT_EQ(bulldozer->build_time, 4 * kTicksPerTurn);
  EXPECT_EQ(bulldozer->orders, kOrderTapePositioning);
  // Large rubble is cleared from its centre, so the move in is laid over the clearing order. State
  // 38 waits as the prior state, where small rubble enters it at once.
  EXPECT_EQ(bulldozer->GetPriorOrder(), kOrderClearing);
  EXPECT_EQ(bulldozer->GetPriorState(), 38);
  for (int frame = 0; frame < 12 && bulldozer->orders == kOrderTapePositioning; ++frame) {
    bulldozer->TapePositioningStep();
  }
  EXPECT_EQ((Point{bulldozer->x, bulldozer->y}), (Point{6 * 64 + 64, 6 * 64 + 64}));
  EXPECT_EQ(bulldozer->orders, kOrderClearing);
  EXPECT_EQ(bulldozer->angle, 2);  // the diagonal it took (3) with its lowest bit cleared

  bulldozer->BeginClearing();
  // build_time is four turns, so the first three calls only count it down and the fourth finishes
  // the work.
  for (int turn = 0; turn < 4; ++turn) {
    bulldozer->AdvanceWorkTurn(nullptr, kTicksPerTurn);
  }
  // Done: it moves back out of the centre.
  EXPECT_EQ(bulldozer->orders, kOrderTapePositioning);
  EXPECT_EQ(bulldozer->state, 33);
  EXPECT_EQ(bulldozer->GetPriorOrder(), kOrderClearing);
  EXPECT_EQ(bulldozer->GetPriorState(), 0);
  // The rubble is the last object destroyed, after its markers.
  EXPECT_EQ(CallsNamed(world.calls, "DestroyUnitObject").back(), FormatCall("DestroyUnitObject", rubble->id));
}

TEST_F(BuildSiteTest, BuildTurnsFollowQuickBuildAndTheComputersOpponentLevel) {
  world.Values(2, kTank).turns = 10;
  ScreenServices rules;
  // Team 2 is not yet a computer team, so the type's 10 turns come back unchanged.
  EXPECT_EQ(rules.GetBuildTurns(kTank, 2), 10);
  world.SetTeam(2, kTeamComputer, 1);
  teams[2].kind = kTeamComputer;
  // Pairs of opponent level and expected turns, from a base of 10: level 0 is slower at 12, level
  // 1 leaves it alone, and levels 4 and 5 shorten it to 8 and 6.
  const int expected[][2] = {{0, 12}, {1, 10}, {4, 8}, {5, 6}};
  for (const auto& level : expected) {
    world.SetSetting(core::SettingKey::opponent, level[0]);
    EXPECT_EQ(rules.GetBuildTurns(kTank, 2), level[1]) << "opponent " << level[0];
  }
  world.SetSetting(core::SettingKey::quick_build, 1);
  // Quick build wins over the opponent level, which is still 5 from the loop and would give 6.
  EXPECT_EQ(rules.GetBuildTurns(kTank, 2), 1);
  EXPECT_EQ(rules.GetBuildTurns(999, 2), 1);
}

}  // namespace
}  // namespace world
