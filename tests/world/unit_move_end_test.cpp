// The end of a unit's movement step, and which teams' threat maps renew their record of a unit.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/setting_keys.h"
#include "tests/world/unit_fixture.h"
#include "world/game_flow_state.h"
#include "world/map_hash_table.h"
#include "world/screen_state.h"
#include "world/team_info.h"
#include "world/unit.h"
#include "world/unit_type_ids.h"

namespace world {
namespace {

using testing_support::CallLog;
using testing_support::CallsNamed;
using world_test::UnitWorld;

class UnitMoveEndTest : public ::testing::Test {
 protected:
  // The tank has id 3, belongs to team 0 and stands on square (1, 1); these numbers return in the
  // expected calls. Clearing the log last keeps calls made during set-up out of the tests.
  UnitMoveEndTest() {
    world.UseLandMap(6, 6);
    GameScreenState().ViewingTeam = 1;  // the tank is not on screen: no redraws in the logs
    tank_ = UnitWorld::Place(kTank, 0, 1, 1, 3);
    world.calls.clear();
  }

  UnitWorld world;
  UNITINFO* tank_;
};

TEST_F(UnitMoveEndTest, TheUnitStopsItsTasksHearOfItAndItLeavesItsSecondSquare) {
  tank_->velocity = 90;
  tank_->AddTask(new world_test::RecordingTask(world.calls, 1));
  // Puts the tank in the state of a unit between two squares: a second entry in the hash at (2,
  // 1), the flag that says so, and the coordinates by which EndMove finds that entry again. The
  // entry at (1, 1) must survive.
  mapHashTable.AddAt(tank_, 2, 1, false);
  tank_->on_map_twice = 1;
  tank_->duplicate_square_x = 2;
  tank_->duplicate_square_y = 1;
  tank_->EndMove(false);
  EXPECT_EQ(tank_->velocity, 0);
  EXPECT_EQ(tank_->on_map_twice, 0);
  EXPECT_EQ(mapHashTable.FindAt(2, 1), nullptr);
  ASSERT_NE(mapHashTable.FindAt(1, 1), nullptr);
  EXPECT_EQ(ListUnit(mapHashTable.FindAt(1, 1)), tank_);
  EXPECT_EQ(CallsNamed(world.calls, "QueueMoveFinished"), (CallLog{"QueueMoveFinished(3, 0)"}));
  tank_->ClearTasks();
}

// In turns the reaction is marked as delayed and fire_delay stays 0; in real time the unit gets a
// delay of 20 and a new threat record instead. Both queue the reaction. Disabled fire, a move that
// did not arrive or a unit that is not selectable leaves the fields and the log untouched.
TEST_F(UnitMoveEndTest, HavingArrivedASelectableUnitHoldsItsFireAndMayBeFiredBack) {
  struct Case {
    const char* what;
    bool arrived;
    bool selectable;
    uint8_t playMode;
    int32_t disableFire;
    int16_t fireDelay;
    uint8_t delayedReaction;
    std::vector<std::string> calls;
  };
  const Case cases[] = {
      {"turns", true, true, kPlayModeTurns, 0, 0, 1, {"QueueUnitForReaction(3)"}},
      {"real time", true, true, kPlayModeRealTime, 0, 20, 0, {"UpdateThreatRecord(3, 1, 1, 0)", "QueueUnitForReaction(3)"}},
      {"fire disabled", true, true, kPlayModeTurns, 1, 0, 0, {}},
      {"not arrived", false, true, kPlayModeTurns, 0, 0, 0, {}},
      {"not selectable", true, false, kPlayModeTurns, 0, 0, 0, {}},
  };
  for (const Case& c : cases) {
    GameFlow().PlayMode = c.playMode;
    world.SetSetting(core::SettingKey::disable_fire, c.disableFire);
    // One tank serves all the cases, so what the previous case left in it is reset, and the
    // selectable flag is set or cleared explicitly.
    tank_->fire_delay = 0;
    tank_->delayed_reaction = 0;
    tank_->flags = c.selectable ? (tank_->flags | kSelectable) : (tank_->flags & ~kSelectable);
    world.calls.clear();
    tank_->EndMove(c.arrived);
    EXPECT_EQ(tank_->fire_delay, c.fireDelay) << c.what;
    EXPECT_EQ(tank_->delayed_reaction, c.delayedReaction) << c.what;
    // The whole log is compared, so an extra call or another order of calls fails too.
    EXPECT_EQ(world.calls, c.calls) << c.what;
  }
}

TEST_F(UnitMoveEndTest, AUnitThatWithdrawsByItselfGetsARetreatCheckUnlessItsTeamPlaysElsewhere) {
  tank_->auto_move = 1;
  tank_->EndMove(false);
  EXPECT_EQ(world.calls, (CallLog{"QueueRetreatCheck(3)"}));
  // Only the kind of the owning team changes between the two calls, and the log is cleared so that
  // the second check sees just the second EndMove.
  teams[0].kind = kTeamRemoteHuman;
  world.calls.clear();
  tank_->EndMove(false);
  EXPECT_TRUE(world.calls.empty());
}

TEST_F(UnitMoveEndTest, ThreatMapsRenewTheirRecordWhereTheTeamSeesTheUnitOrTheOpponentLevelSaysSo) {
  // Team 0 owns the unit; 1 is a computer that sees it, 2 one that does not, 3 one that recorded
  // it before; 4 is a human that does not see it, 5 a remote team that does.
  teams[1].kind = teams[2].kind = teams[3].kind = kTeamComputer;
  teams[5].kind = kTeamRemoteHuman;
  tank_->visible_to[1] = tank_->visible_to[5] = 1;
  tank_->threat_records[3].footprint.valid = 1;
  // The square is changed directly, without a move, so the expected calls must carry the unit's
  // present (4, 2) and not the (1, 1) it was placed on.
  tank_->grid_x = 4;
  tank_->grid_y = 2;
  struct Case {
    int32_t opponent;
    std::vector<int> renewed;
  };
  // The owner's map and that of the seeing computer are renewed at each level tried. From 3 the
  // computer with an earlier valid record joins, from 4 also the one that has neither sight nor
  // record. Teams 4 and 5 stay out throughout, even though 5 sees the unit.
  const Case cases[] = {{0, {0, 1}}, {2, {0, 1}}, {3, {0, 1, 3}}, {4, {0, 1, 2, 3}}, {5, {0, 1, 2, 3}}};
  for (const Case& c : cases) {
    world.SetSetting(core::SettingKey::opponent, c.opponent);
    world.calls.clear();
    tank_->UpdateThreatMaps();
    CallLog expected;
    for (int team : c.renewed) {
      expected.push_back(testing_support::FormatCall("UpdateThreatRecord", 3, 4, 2, team));
    }
    EXPECT_EQ(world.calls, expected) << c.opponent;
  }
}

TEST_F(UnitMoveEndTest, ASeenUnitIsRedrawnTheWholeViewWhenItIsSelectedOrItsShadingShows) {
  struct Case {
    const char* what;
    bool selected;
    uint8_t rangeOverlay;
    uint8_t viewingTeam;
    CallLog redraws;
  };
  // For a plain seen unit two rectangles and the minimap are redrawn. A redraw of the whole view
  // takes the place of the rectangles, but the minimap is still asked for separately.
  const CallLog own = {"InvalidateMapRect(0, 0, 0, 0, 0)", "InvalidateMapRect(0, 0, 0, 0, 0)", "InvalidateMinimap()"};
  const Case cases[] = {
      {"seen", false, 0, 0, own},
      {"selected", true, 0, 0, {"InvalidateMapView()", "InvalidateMinimap()"}},
      {"range overlay", false, 1, 0, {"InvalidateMapView()", "InvalidateMinimap()"}},
      {"unseen", false, 0, 1, {}},
  };
  for (const Case& c : cases) {
    GameScreenState().SelectedUnit = c.selected ? tank_ : nullptr;
    GameScreenState().RangeOverlayOn = c.rangeOverlay;
    GameScreenState().ViewingTeam = c.viewingTeam;
    // Reset so that the status panel flag checked below can come only from this EndMove. It is
    // expected for the selected unit alone; the range overlay does not raise it.
    GameScreenState().deferredEvents = {};
    world.calls.clear();
    tank_->EndMove(false);
    CallLog redraws;
    for (const std::string& call : world.calls) {
      // rfind from position 0 can match only at the start, so this keeps the calls that begin with
      // "Invalidate" and drops the rest of the log.
      if (call.rfind("Invalidate", 0) == 0) {
        redraws.push_back(call);
      }
    }
    EXPECT_EQ(redraws, c.redraws) << c.what;
    EXPECT_EQ((GameScreenState().deferredEvents.flags & kDeferredStatusPanel) != 0, c.selected) << c.what;
  }
  GameScreenState().SelectedUnit = nullptr;
}

TEST_F(UnitMoveEndTest, UnitsStopCentredWalkersInTheirFirstFrameAndMinelayersTellTheComputerPlayersWhereTheyAre) {
  UNITINFO* walker = UnitWorld::Place(kInfantry, 0, 3, 3, 4);
  walker->flags |= kWalkingUnit;
  walker->angle = 5;
  // Base 8 and image 21 stand for a frame in mid-stride. The base must return to 0, and the image
  // then equals the angle, 5.
  walker->image_base = 8;
  walker->image_index = 21;
  walker->EndMove(false);
  EXPECT_EQ(walker->image_base, 0);
  EXPECT_EQ(walker->image_index, 5);

  UNITINFO* layer = UnitWorld::Place(kSeaMinelayer, 0, 4, 4, 5);
  // Cleared after placing, so that the note for unit 5 must come from EndMove itself.
  world.calls.clear();
  layer->EndMove(false);
  EXPECT_EQ(CallsNamed(world.calls, "NoteAIUnitOnSquare"), CallLog{"NoteAIUnitOnSquare(5)"});
  world.calls.clear();
  // The centre of square 1 is at 96 on both axes, so EndMove has to take back the offset of 9 and
  // -5. The tank is no minelayer and must leave no note.
  tank_->MoveBy(9, -5);  // stopped short of its square's centre
  tank_->EndMove(false);
  EXPECT_TRUE(CallsNamed(world.calls, "NoteAIUnitOnSquare").empty());
  EXPECT_EQ(tank_->x, 96);
  EXPECT_EQ(tank_->y, 96);
}

}  // namespace
}  // namespace world
