// The main view's redraw with its overlays: the selected unit's range and scan circles by the
// overlay toggles and the unit's state, a locked enemy's circles coming and going with its
// visibility, the message box kept darkened over what moved under it, and the selection band.
#include "screen/map/main_view_redraw.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "screen/input/map_input_state.h"
#include "screen/map/lock_list.h"
#include "screen/map/selection_band.h"
#include "screen/messages/message_box.h"
#include "screen/screen_color.h"
#include "screen/team_pause.h"
#include "tests/screen/map/map_fixture.h"
#include "world/game_flow_state.h"
#include "world/map_hash_table.h"
#include "world/unit_flags.h"
#include "world/unit_lists.h"
#include "world/unit_orders.h"
#include "world/unit_type_ids.h"
#include "world/unit_values.h"

namespace screen {
namespace {

constexpr int kSquareX = 8;
constexpr int kSquareY = 10;

class MainViewRedrawTest : public test_support::MapViewTest {
 protected:
  void SetUp() override {
    MapViewTest::SetUp();
    LoadWorld(tools::MapFixtureWorld());
    world::GameFlow().CurrentTeam = 0;
    // The view's centre on the middle of the unit's square: no perspective moves it.
    ShowMainView(32, 0, kSquareX * 64 + 32, kSquareY * 64 + 32);
    ASSERT_EQ(MainMapView().originX, kSquareX * 64 + 32);
    ASSERT_EQ(MainMapView().originY, kSquareY * 64 + 32);
  }

  void TearDown() override {
    ClearMessageArea();
    world::GameScreenState().SelectedUnit = nullptr;
    MapViewTest::TearDown();
  }

  world::UNITINFO* Standing(int type, int team) {
    world::UNITINFO* unit = Place(type, team, kSquareX, kSquareY);
    unit->orders = world::kOrderAwaiting;
    unit->state = world::kStateStanding;
    return unit;
  }

  void Frame() {
    InvalidateMapView();
    RedrawMainView();
  }

  // The screen pixel at a point of the view, relative to the view's centre.
  uint16_t AtCentre(int dx, int dy) {
    const WindowRect* entry = GetLayoutRect(kMapViewElement);
    const MapView& view = MainMapView();
    return ScreenPixel(entry->left + view.offsetX + dx, entry->top + view.offsetY + dy);
  }

  // A circle of `squares` around the view's centre shows at its right and bottom points. A scan
  // circle is a pixel wider, so that it leaves a range circle of the same size to be seen.
  bool CircleShows(int squares, uint16_t colour, int extra = 0) {
    const int r = squares * 32 + extra;
    return AtCentre(r, 0) == colour && AtCentre(0, r) == colour;
  }
};

TEST_F(MainViewRedrawTest, TheSelectedUnitsCirclesFollowTheOverlaysAndItsState) {
  struct Case {
    const char* name;
    int type;
    bool range, fog, scan, disabled, moving, paused;
    bool red, orange, yellow;
  };
  const std::vector<Case> cases = {
      {"range", world::kTank, true, false, false, false, false, false, true, false, false},
      {"range under fog", world::kTank, true, true, false, false, false, false, false, false,
       false},
      {"scan under fog", world::kTank, true, true, true, false, false, false, false, false, true},
      {"disabled", world::kTank, true, false, true, true, false, false, false, false, false},
      {"moving", world::kTank, true, false, true, false, true, false, false, false, false},
      {"moving, paused", world::kTank, true, false, true, false, true, true, true, false, true},
      {"anti-air", world::kMobileAntiAircraft, true, false, false, false, false, false, false, true,
       false},
  };
  const FixedColours& colours = ScreenColours();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    world::UNITINFO* unit = Standing(c.type, 0);
    const world::UnitValues* values = unit->BaseValues();
    ASSERT_NE(values, nullptr);
    ASSERT_GT(values->range, 0);
    ASSERT_GT(values->scan, 0);
    if (c.disabled) {
      unit->status |= world::kStatusDisabled;
    }
    if (c.moving) {
      unit->orders = world::kOrderMoving;
      unit->state = world::kStateMoving;
    }
    GamePaused() = c.paused;
    world::ScreenState& screen = world::GameScreenState();
    screen.RangeOverlayOn = c.range;
    screen.FogOverlayOn = c.fog;
    screen.ScanOverlayOn = c.scan;
    screen.SelectedUnit = unit;
    Frame();
    EXPECT_EQ(CircleShows(values->range, colours.red), c.red);
    EXPECT_EQ(CircleShows(values->range, colours.orange), c.orange);
    EXPECT_EQ(CircleShows(values->scan, colours.yellow, 1), c.yellow);
    screen.SelectedUnit = nullptr;
    GamePaused() = false;
    ForgetUnits();
  }
}

TEST_F(MainViewRedrawTest, ALockedEnemyLosesItsCirclesOutOfSightAndRegainsThemWhenSeen) {
  world::UNITINFO* enemy = Standing(world::kTank, 1);
  // The player's own unit on the move shows no circles of its own.
  world::UNITINFO* own = Place(world::kTank, 0, kSquareX - 4, kSquareY + 4);
  own->orders = world::kOrderMoving;
  own->state = world::kStateMoving;
  world::GameScreenState().SelectedUnit = own;
  world::GameScreenState().RangeOverlayOn = 1;
  LockModeOn() = true;
  LockUnit(*enemy);
  LockUnit(*enemy);
  EXPECT_EQ(LockedUnits().count, 1);
  const int range = enemy->BaseValues()->range;
  const uint16_t red = ScreenColours().red;

  Frame();
  EXPECT_TRUE(CircleShows(range, red));
  enemy->visible_to[0] = 0;
  enemy->Invalidate();
  RedrawMainView();
  EXPECT_FALSE(CircleShows(range, red));
  enemy->visible_to[0] = 1;
  enemy->Invalidate();
  RedrawMainView();
  EXPECT_TRUE(CircleShows(range, red));
  // A locked unit that died is passed over.
  enemy->hits = 0;
  enemy->Invalidate();
  RedrawMainView();
  EXPECT_FALSE(CircleShows(range, red));
}

TEST_F(MainViewRedrawTest, TheMessageBoxStaysDarkOverAUnitThatMovesUnderIt) {
  ShowMessageBox("A message over the map, long enough to cover a unit or two.");
  Rect box;
  ASSERT_TRUE(GetMessageBoxMapRect(&box));
  const int squareX = (box.left + box.right) / 2 / 64;
  const int squareY = (box.top + box.bottom) / 2 / 64;
  world::UNITINFO* tank = Place(world::kTank, 0, squareX, squareY);
  Frame();
  tank->Invalidate();
  world::mapHashTable.RemoveUnit(tank);
  tank->MoveBy(24, 0);
  world::mapHashTable.AddUnit(tank, false);
  world::SortUnitIntoMapList(tank);
  tank->UpdateScreenRects();
  tank->Invalidate();
  ASSERT_FALSE(MainDirtyRects().empty());
  RedrawMainView();
  const std::vector<uint16_t> afterMove = MainViewPixels();
  Frame();
  const std::vector<uint16_t> whole = MainViewPixels();
  EXPECT_EQ(afterMove, whole);
  // The box was there to be kept: without it the view looks otherwise.
  ClearMessageArea();
  Frame();
  EXPECT_NE(MainViewPixels(), whole);
}

TEST_F(MainViewRedrawTest, TheBandShowsItsYellowEdgesWhereTheMouseDraggedIt) {
  const WindowRect* entry = GetLayoutRect(kMapViewElement);
  MapInputState& input = GameMapInput();
  const MapPoint press = ScreenToMapPoint(MainMapView(), 100, 100);
  input.dragState = kBandDrag;
  input.bandLeft = input.bandRight = press.x;
  input.bandTop = input.bandBottom = press.y;
  input.mouseX = entry->left + 200;
  input.mouseY = entry->top + 180;
  input.bandNeedsRedraw = true;
  Frame();
  EXPECT_FALSE(input.bandNeedsRedraw);
  const uint16_t yellow = ScreenColours().yellow;
  for (int x : {100, 150, 200}) {
    EXPECT_EQ(ScreenPixel(entry->left + x, entry->top + 100), yellow) << x;
    EXPECT_EQ(ScreenPixel(entry->left + x, entry->top + 180), yellow) << x;
  }
  for (int y : {100, 140, 180}) {
    EXPECT_EQ(ScreenPixel(entry->left + 100, entry->top + y), yellow) << y;
    EXPECT_EQ(ScreenPixel(entry->left + 200, entry->top + y), yellow) << y;
  }
  EXPECT_NE(ScreenPixel(entry->left + 150, entry->top + 140), yellow);
  EXPECT_NE(ScreenPixel(entry->left + 201, entry->top + 140), yellow);
  WriteLook("selection_band.ppm");
  // Once dropped, the next redraw takes the band away.
  input.dragState = kNoDrag;
  Frame();
  EXPECT_NE(ScreenPixel(entry->left + 150, entry->top + 100), yellow);
}

}  // namespace
}  // namespace screen
