// Orders from the map: the cursor each square shows a selected unit, and the click on each of
// those squares giving the order the cursor announced; right clicks for the pop-up and the Lock
// list; shift-clicks building groups; a click cycling a stack; planned clearings withdrawn; the
// mining notice; the selection voices.
#include "screen/input/map_click.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "screen/input/map_cursor.h"
#include "screen/input/map_input_state.h"
#include "screen/input/selection_messages.h"
#include "screen/input/unit_click_handlers.h"
#include "screen/input/unit_popup.h"
#include "screen/map/lock_list.h"
#include "screen/messages/message_box.h"
#include "screen/mouse_cursors.h"
#include "tests/support/game_screen_fixture.h"
#include "world/game_flow_services.h"
#include "world/unit_flags.h"
#include "world/unit_orders.h"
#include "world/unit_type_ids.h"
#include "world/unit_values.h"

namespace screen {
namespace {

// Drives the map's mouse handling against a small started game and reads back the orders,
// selection, messages and logged calls that result. A test places units, selects one, and then
// either asks for the cursor over a square or sends a click through the same input state the
// handlers read. Selection, shift, mouse flags, cursor state and lock mode live outside the
// fixture object, so they have to be set before a call and put back afterwards. Some tests skip
// the click dispatcher and call the unit, build or voice handler directly.
class MapClickTest : public testing_support::GameScreenFixture {
 protected:
  void SetUp() override {
    GameScreenFixture::SetUp();
    // A map square is 64 world units wide, so the view is centred on square (8, 10), near where
    // most of the tests put their units.
    StartGame(tools::MapFixtureWorld(), 32, 0, 8 * 64, 10 * 64);
    GameMapCursor() = MapCursorState{};
  }
  void TearDown() override {
    // The pop-up is closed while the game still exists, before the base fixture takes it down.
    CloseUnitPopup(false, true);
    GameMapCursor() = MapCursorState{};
    GameScreenFixture::TearDown();
  }

  static world::UNITINFO* Selected() {
    return static_cast<world::UNITINFO*>(world::GameScreenState().SelectedUnit.Get());
  }
  static void Select(world::UNITINFO* unit) { world::GameScreenState().SelectedUnit = unit; }

  // A tank of team 0 ready for orders, with shots and movement left.
  world::UNITINFO* ReadyTank(int x, int y) {
    world::UNITINFO* tank = Place(world::kTank, 0, x, y);
    // The order is reset first so that the unit is idle; the values below then give it what an
    // attack or a move calls for. Hits come from the unit's base values, with 10 as the fallback
    // when it has none.
    tank->ResetOrder(world::kOrderAwaiting, world::kStateStanding);
    tank->effective_attack = 10;
    tank->shots = 2;
    tank->speed = 10;
    tank->hits = tank->BaseValues() != nullptr ? tank->BaseValues()->hits : 10;
    return tank;
  }

  static void Click(int x, int y, int32_t flags) {
    // The handler reads the button from the shared input state, not from an argument. The flags
    // are cleared afterwards so that one click cannot leak into the next, but shift is left as the
    // test set it.
    GameMapInput().mouseFlags = flags;
    HandleMapClick(x, y);
    GameMapInput().mouseFlags = 0;
  }
};

TEST_F(MapClickTest, TheCursorIsTheContractAndTheClickGivesTheOrderItAnnounced) {
  world::UNITINFO* tank = ReadyTank(8, 10);
  const int range = tank->BaseValues()->range;
  ASSERT_GT(range, 0);
  world::UNITINFO* near = Place(world::kTank, 1, 9, 10);
  // Three squares beyond the range in a straight line down, so the distance is out of range
  // whichever way it is measured. The near enemy stands right beside the tank.
  world::UNITINFO* far = Place(world::kTank, 1, 8, 10 + range + 3);
  world::UNITINFO* plant = Place(world::kHeavyUnitsPlant, 0, 4, 14);

  struct Row {
    const char* what;
    int x;
    int y;
    bool shift;
    int cursor;
  };
  const std::vector<Row> rows = {
      {"enemy in range", near->grid_x, near->grid_y, false, ENMY_PTR},
      {"enemy out of range", far->grid_x, far->grid_y, false, PTR_FTRG},
      {"own building", plant->grid_x, plant->grid_y, false, FRND_PTR},
      {"water", 17, 10, false, UNIT_NGO},
      {"open land", 11, 8, false, UNIT_GO},
      {"open land, shift held", 11, 8, true, WAY_PTR},
  };
  for (const Row& row : rows) {
    Select(tank);
    // Shift is written for each row because the last two rows differ in nothing else: the same
    // square gives a move cursor without it and a waypoint cursor with it.
    GameMapInput().shift = row.shift;
    EXPECT_EQ(UpdateMapCursor(row.x, row.y), row.cursor) << row.what;
  }

  // Each row clicked: the order is the one the cursor announced.
  auto reset = [&] {
    GameMapInput().shift = false;
    // Clicking the plant moves the selection away from the tank, so it has to be restored before
    // the next click.
    Select(tank);
    tank->ResetOrder(world::kOrderAwaiting, world::kStateStanding);
    // Without this the target of an earlier attack would still be linked and could pass for the
    // result of a later click.
    tank->first_link = nullptr;
  };
  reset();
  Click(near->grid_x, near->grid_y, kLeftReleased);
  EXPECT_EQ(tank->orders, world::kOrderAttacking);
  EXPECT_EQ(tank->first_link.Get(), near);

  reset();
  Click(far->grid_x, far->grid_y, kLeftReleased);
  EXPECT_EQ(tank->orders, world::kOrderAttacking);
  // The row is what tells this target apart, as the far enemy shares the tank's column.
  EXPECT_EQ(tank->target_grid_y, far->grid_y);

  reset();
  Click(plant->grid_x, plant->grid_y, kLeftReleased);
  // Clicking an own building changes the selection and gives the previously selected unit no
  // order.
  EXPECT_EQ(Selected(), plant);
  EXPECT_EQ(tank->orders, world::kOrderAwaiting);

  reset();
  Click(17, 10, kLeftReleased);
  EXPECT_EQ(Selected(), tank);
  EXPECT_EQ(tank->orders, world::kOrderAwaiting);

  reset();
  Click(11, 8, kLeftReleased);
  EXPECT_EQ(tank->orders, world::kOrderMoving);
  EXPECT_EQ(tank->target_grid_x, 11);
  EXPECT_EQ(tank->target_grid_y, 8);

  reset();
  // This has to follow the reset, which switches shift off. The order is a move either way; the
  // state is what marks it as the start of a waypoint path.
  GameMapInput().shift = true;
  Click(11, 8, kLeftReleased);
  EXPECT_EQ(tank->orders, world::kOrderMoving);
  EXPECT_EQ(tank->state, world::kStateWaypointsBegin);

  // A target that died between the cursor pass and the click is not attacked.
  reset();
  EXPECT_EQ(UpdateMapCursor(near->grid_x, near->grid_y), ENMY_PTR);
  // The unit is taken apart only after the cursor pass, so the last cursor computed still
  // announces an attack when the click arrives.
  near->ClearUnitLinks();
  near->status |= world::kStatusOffMap;
  near->hits = 0;
  near->orders = world::kOrderExploding;
  Click(near->grid_x, near->grid_y, kLeftReleased);
  // Just the link is checked: the click may do something else with the square, as long as it does
  // not target the dead unit.
  EXPECT_NE(tank->first_link.Get(), near);
}

TEST_F(MapClickTest, ABulldozerOverRubblePlansTheClearingAndASecondClickWithdrawsIt) {
  world::UNITINFO* dozer = Place(world::kBulldozer, 0, 8, 8);
  dozer->ResetOrder(world::kOrderAwaiting, world::kStateStanding);
  dozer->speed = 10;
  world::UNITINFO* rubble = Place(world::kSmallRubble, world::kNeutralTeam, 10, 8);
  ASSERT_NE(rubble, nullptr);
  Select(dozer);
  EXPECT_EQ(UpdateMapCursor(10, 8), PTR_BDOZ);
  Click(10, 8, kLeftReleased);
  EXPECT_EQ(dozer->orders, world::kOrderClearing);
  // The plan is one entry in the build list. That entry turns the cursor over the same square into
  // the delete cursor, and the second click takes it out again.
  ASSERT_EQ(dozer->build_list->length, 1);
  EXPECT_EQ(testing_support::CallsNamed(world_->calls, "CreateUnit").size(), 1u);

  EXPECT_EQ(UpdateMapCursor(10, 8), PTR_DEL);
  Click(10, 8, kLeftReleased);
  EXPECT_EQ(dozer->build_list->length, 0);
}

TEST_F(MapClickTest, RightClicksOpenAndCloseThePopupAndLockAnEnemy) {
  world::UNITINFO* tank = ReadyTank(8, 10);
  world::UNITINFO* enemy = Place(world::kTank, 1, 12, 10);
  Select(tank);
  Click(8, 10, kRightReleased);
  EXPECT_TRUE(IsUnitPopupOpen());
  // The same click on the selected unit works as a toggle.
  Click(8, 10, kRightReleased);
  EXPECT_FALSE(IsUnitPopupOpen());

  LockModeOn() = true;
  Click(12, 10, kRightReleased);
  // In lock mode a right click on an enemy both adds it to the lock list and selects it, taking
  // the selection from the tank.
  EXPECT_NE(LockedUnits().FindNode(enemy), nullptr);
  EXPECT_EQ(Selected(), enemy);
  LockModeOn() = false;
}

TEST_F(MapClickTest, AShiftClickedSixteenthUnitDoesNotJoinAGroupOfFifteen) {
  world::UNITINFO* leader = ReadyTank(2, 20);
  Select(leader);
  GameMapInput().shift = true;
  std::vector<world::UNITINFO*> tanks;
  for (int i = 1; i <= 15; ++i) {
    // The fifteen tanks get squares of their own: i = 1 to 7 fill (3, 21) to (9, 21), and i = 8 to
    // 15 fill (2, 22) to (9, 22).
    world::UNITINFO* tank = ReadyTank(2 + i % 8, 21 + i / 8);
    EXPECT_FALSE(ClickOnUnit(leader, tank, tank->grid_x, tank->grid_y));
    tanks.push_back(tank);
  }
  ASSERT_NE(leader->group_list, nullptr);
  // The count includes the leader, so the limit of 15 is reached with the fourteenth tank,
  // tanks[13]. The next one, tanks[14], is refused, and the return value is false in both cases.
  EXPECT_EQ(leader->group_list->count, 15);
  EXPECT_NE(tanks[13]->group_list, nullptr);
  EXPECT_EQ(tanks[14]->group_list, nullptr);
  GameMapInput().shift = false;
}

TEST_F(MapClickTest, ClickingTheSelectedUnitAgainCyclesTheStackOnItsSquare) {
  world::UNITINFO* first = ReadyTank(8, 10);
  world::UNITINFO* second = Place(world::kFighter, 0, 8, 10);
  second->ResetOrder(world::kOrderAwaiting, world::kStateStanding);
  Select(first);
  OpenPopupOf(*first);
  ASSERT_TRUE(IsUnitPopupOpen());
  // The clicked unit is also the selected one, which is what asks for the next unit on the square,
  // here the fighter above the tank.
  SelectOwnUnitAt(first, first, 8, 10);
  EXPECT_EQ(Selected(), second);
}

TEST_F(MapClickTest, AMiningStationOverUnsurveyedGroundGivesTheNoticeAndIsNotPlanned) {
  world::UNITINFO* builder = Place(world::kConstructor, 0, 6, 14);
  builder->ResetOrder(world::kOrderAwaiting, world::kStateStanding);
  world::UNITINFO* site = Place(world::kMiningStation, 0, 7, 15);
  // The site is what would be built, so it must be set before the call. It is cleared at the end
  // because it points to a unit of this test's game.
  world::GameScreenState().PlacementUnit = site;
  EXPECT_FALSE(BuildOrCancelAt(*builder, 7, 15, false));
  EXPECT_EQ(builder->build_list->length, 0);
  EXPECT_EQ(builder->orders, world::kOrderAwaiting);
  ASSERT_TRUE(MessageBoxShown());
  EXPECT_EQ(MessageBoxLines().front(), "Notice:");
  world::GameScreenState().PlacementUnit = nullptr;
}

TEST_F(MapClickTest, TheSelectionVoiceFollowsTheUnitsState) {
  world::UNITINFO* tank = ReadyTank(8, 10);
  world::UNITINFO* dozer = Place(world::kBulldozer, 0, 9, 10);
  // The damage rows are fractions of this value. Integer division rounds down, so they sit at or
  // just below the quarter and the half.
  const int full = tank->BaseValues()->hits;
  struct Case {
    const char* what;
    world::UNITINFO* unit;
    int hits;
    int speed;
    int32_t order;
    std::string voice;  // the call after the first, stopping one
  };
  const std::vector<Case> cases = {
      {"no speed", tank, full, 0, 0, "PlayVoice(1985, 1985, 30)"},
      {"a quarter of its hits", tank, full / 4, 5, 0, "PlayVoice(1987, 1987, 45)"},
      {"half its hits", tank, full / 2, 5, 0, "PlayVoice(1986, 1986, 40)"},
      {"attacking", tank, full, 5, world::kOrderAttacking, "PlayVoice(1995, 1995, 50)"},
      {"clearing", dozer, dozer->BaseValues()->hits, 5, world::kOrderClearing,
       "PlayVoice(1992, 1992, 10)"},
  };
  for (const Case& c : cases) {
    // Rows share the same tank, so hits, speed and order are all rewritten each time; otherwise
    // the damage of one row would decide the voice of the next.
    c.unit->hits = static_cast<uint8_t>(c.hits);
    c.unit->speed = static_cast<uint8_t>(c.speed);
    c.unit->ResetOrder(c.order, world::kStateStanding);
    // The log is emptied after the setup so that the two voice calls counted below come from this
    // row alone.
    world_->calls.clear();
    PlaySelectionVoice(*c.unit);
    const testing_support::CallLog voices = testing_support::CallsNamed(world_->calls, "PlayVoice");
    ASSERT_EQ(voices.size(), 2u) << c.what;
    EXPECT_EQ(voices[0], "PlayVoice(1982, 1996, -1)") << c.what;
    EXPECT_EQ(voices[1], c.voice) << c.what;
  }
}

}  // namespace
}  // namespace screen
