// The unit order pop-up: where it opens beside its unit, how its buttons close up in a low view,
// and a command run from one of its buttons closing the pop-up under its own click.
#include "screen/input/unit_popup.h"

#include <gtest/gtest.h>

#include "platform/mouse_cursor.h"
#include "screen/map/main_view_redraw.h"
#include "screen/screen_layout.h"
#include "tests/support/game_screen_fixture.h"
#include "world/command_set.h"
#include "world/unit_orders.h"
#include "world/unit_type_ids.h"

namespace screen {
namespace {

class UnitPopupTest : public testing_support::GameScreenFixture {
 protected:
  void SetUp() override {
    GameScreenFixture::SetUp();
    StartGame(tools::MapFixtureWorld(), 32, 0, 8 * 64, 8 * 64);
  }
  void TearDown() override {
    CloseUnitPopup(false, true);
    GameScreenFixture::TearDown();
  }

  static void Fill(world::UNITINFO& unit) {
    ASSERT_TRUE(world::FillUnitCommands(unit, world::UnitCommands()));
  }

  // The unit's screen x: its square's left edge in the map view.
  static int UnitScreenX(const world::UNITINFO& unit) {
    const MapView& view = MainMapView();
    return GetLayoutRect(kMapViewElement)->left + static_cast<int>(ViewX(view, unit.x - 32));
  }

  // Over the screen point, pressed and released, one input poll each.
  void Click(int x, int y) {
    platform::MouseShow();
    for (uint8_t buttons : {0, 0, 1, 0}) {
      int atX = 0;
      int atY = 0;
      platform::MouseGetPosition(&atX, &atY);
      backend().InjectMouse(x - atX, y - atY, buttons);
      platform::GetInput();
    }
  }

  static void Command(int, world::UNITINFO& unit) {
    CloseUnitPopup(true, true);
    unit.auto_fire = 4;
  }
};

TEST_F(UnitPopupTest, OpensRightOfTheUnitAndLeftOfItNearTheViewsRightEdge) {
  const WindowRect bounds = *GetLayoutRect(kMessageAreaElement);
  const MapView& view = MainMapView();
  world::UNITINFO* middle = Place(world::kTank, 0, 8, 8);
  world::UNITINFO* edge = Place(world::kTank, 0, view.right, 8);
  for (world::UNITINFO* unit : {middle, edge}) {
    Fill(*unit);
    OpenUnitPopup(*unit);
    ASSERT_TRUE(IsUnitPopupOpen());
    const Rect rect = UnitPopupRect();
    EXPECT_GE(rect.left, bounds.left);
    EXPECT_GE(rect.top, bounds.top);
    EXPECT_LE(rect.right - 1, bounds.right);
    EXPECT_LE(rect.bottom - 1, bounds.bottom);
    if (unit == middle) {
      EXPECT_GE(rect.left, UnitScreenX(*unit) + view.squareSize - 1);
    } else {
      EXPECT_LE(rect.right, UnitScreenX(*unit));
    }
    const WindowRect element = *GetLayoutRect(kPopupElement);
    EXPECT_EQ(element.left, rect.left);
    EXPECT_EQ(element.bottom, rect.bottom - 1);
    CloseUnitPopup(false, true);
    EXPECT_EQ(GetLayoutRect(kPopupElement)->left, -1);
    EXPECT_EQ(GetLayoutRect(kPopupElement)->bottom, -1);
  }
}

TEST_F(UnitPopupTest, TenEntriesInALowViewOverlapWithinItsHeight) {
  world::UNITINFO* tank = Place(world::kTank, 0, 8, 8);
  world::CommandSet& set = world::UnitCommands();
  set.Clear();
  for (int i = 0; i < world::kMaxCommandEntries + 2; ++i) {
    world::AddCommand(set, false, "N None", i, Command, true, true);
  }
  ASSERT_EQ(set.entryCount, world::kMaxCommandEntries);  // the extra two were dropped
  WindowRect* area = GetLayoutRect(kMapViewElement);
  const WindowRect saved = *area;
  area->bottom = area->top + 99;  // 100 rows high
  OpenUnitPopup(*tank);
  *area = saved;
  const int buttonHeight = 15;  // the sample set's UNTBTN_U
  EXPECT_EQ(UnitPopupRect().Height(), 100);
  EXPECT_EQ(UnitPopupButtonCount(), 10);
  const int step = buttonHeight - (10 * buttonHeight - 96) / 9 - 1;
  EXPECT_EQ(UnitPopupButtonStep(), step);
  EXPECT_LT(step, buttonHeight);

  // One entry in a view lower than its button: no overlap to share out.
  CloseUnitPopup(false, true);
  world::AddCommand(set, false, "I Info", 1, Command, true, true);
  area->bottom = area->top + 9;
  OpenUnitPopup(*tank);
  *area = saved;
  EXPECT_EQ(UnitPopupButtonStep(), buttonHeight + 2);
  EXPECT_EQ(UnitPopupRect().Height(), 10);
}

TEST_F(UnitPopupTest, AButtonsCommandRunsAndClosesThePopupUnderItsOwnClick) {
  world::UNITINFO* tank = Place(world::kTank, 0, 8, 8);
  world::CommandSet& set = world::UnitCommands();
  set.Clear();
  world::AddCommand(set, false, "Q Steal", 24, Command, true, true);
  OpenUnitPopup(*tank);
  const Rect rect = UnitPopupRect();
  const int x = rect.left + 20;
  const int y = rect.top + 6;
  Click(x, y);
  EXPECT_EQ(tank->auto_fire, 4);
  EXPECT_FALSE(IsUnitPopupOpen());
  // The closed pop-up takes no more clicks.
  tank->auto_fire = 0;
  Click(x, y);
  EXPECT_EQ(tank->auto_fire, 0);
}

// To look at: a tank's pop-up near the view's right edge ("unit_popup.ppm" in QOR2_LOOK_DIR when
// it is set, else in the test's own folder).
TEST_F(UnitPopupTest, LookAtATanksPopupNearTheRightEdge) {
  world::UNITINFO* tank = Place(world::kTank, 0, MainMapView().right, 8);
  tank->ResetOrder(world::kOrderAwaiting, world::kStateStanding);
  tank->effective_attack = 10;
  RedrawMainView();
  Fill(*tank);
  OpenUnitPopup(*tank);
  ASSERT_TRUE(IsUnitPopupOpen());
  ASSERT_TRUE(backend().WritePpm(LookPath("unit_popup.ppm").string()));
}

}  // namespace
}  // namespace screen
