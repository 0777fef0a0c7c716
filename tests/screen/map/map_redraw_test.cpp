// The dirty-rectangle redraw: after units move, redrawing only what they marked leaves the screen
// exactly as a redraw of the whole view would; both ways of finding units draw the same; every
// drawing stays inside the rectangle being redrawn; and the flush shows what was drawn.
#include "screen/map/map_redraw.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <vector>

#include "platform/window_manager.h"
#include "screen/map/terrain_redraw.h"
#include "screen/screen_color.h"
#include "tests/screen/map/map_fixture.h"
#include "tools/sample_worlds.h"
#include "world/map_hash_table.h"
#include "world/unit_flags.h"
#include "world/unit_lists.h"
#include "world/unit_type_ids.h"

namespace screen {
namespace {

class MapRedrawTest : public test_support::MapViewTest {
 protected:
  // Sixty units of many kinds, each on its own square two squares from the next, so that no
  // picture or shadow meets another: tanks and constructors of two teams, roads and slabs, a
  // landed and two flying aircraft, a frozen factory, the bridge.
  void PlaceScene() {
    Place(world::kBridge, world::kNeutralTeam, fixture_.bridgeX, fixture_.bridgeY);
    Place(world::kHeavyUnitsPlant, 0, 6, 26)->status |= world::kStatusFrozen;
    // A factory whose shadow shows up and left of it: shadows darken what they are drawn over.
    world::UNITINFO* factory = Place(world::kHeavyUnitsPlant, 1, 20, 27);
    factory->shadow_offset_x = 8;
    factory->shadow_offset_y = 8;
    factory->UpdateScreenRects();
    const int kinds[] = {world::kTank, world::kConstructor, world::kRoad, world::kSmallSlab,
                         world::kTank};
    int placed = 0;
    for (int y = 1; y < 31 && placed < 54; y += 3) {
      for (int x = 1; x < 31 && placed < 54; x += 3) {
        if (x >= 14 && x <= 20) {
          continue;  // the river
        }
        world::UNITINFO* unit = Place(kinds[placed % 5], placed % 2, x, y, placed % 8);
        unit->shadow_offset_x = -6;
        unit->shadow_offset_y = -6;
        ++placed;
      }
    }
    Place(world::kAirTransport, 0, 17, 4);
    for (int x : {16, 18}) {
      world::UNITINFO* flying = Place(world::kAirTransport, 1, x, 25, 2);
      world::mapHashTable.RemoveUnit(flying);
      world::MobileUnits.Remove(flying);
      world::MapOrderedUnits.Remove(flying);
      flying->flags |= world::kHovering;
      world::AddUnitToLists(flying, 0);
      world::mapHashTable.AddUnit(flying, false);
      flying->shadow_offset_x = -24;
      flying->shadow_offset_y = -24;
      flying->UpdateScreenRects();
    }
  }

  world::UNITINFO* Unit(size_t i) { return static_cast<world::UNITINFO*>(units_[i].Get()); }

  // Moves the unit as the unit update does: its old and new pictures marked for redrawing.
  static void Move(world::UNITINFO* unit, int dx, int dy) {
    unit->Invalidate();
    world::mapHashTable.RemoveUnit(unit);
    unit->MoveBy(dx, dy);
    world::mapHashTable.AddUnit(unit, false);
    world::SortUnitIntoMapList(unit);
    unit->UpdateScreenRects();
    unit->Invalidate();
  }

  // Ten ground units and one aircraft a step each, chosen by a seeded generator.
  void MoveSome() {
    std::mt19937 random(7);
    std::vector<size_t> ground;
    for (size_t i = 2; i < units_.size() - 3; ++i) {
      if ((Unit(i)->flags & world::kMobileLandUnit) != 0) {
        ground.push_back(i);
      }
    }
    std::shuffle(ground.begin(), ground.end(), random);
    std::uniform_int_distribution<int> step(-24, 24);
    for (size_t k = 0; k < 10; ++k) {
      Move(Unit(ground[k]), step(random), step(random));
    }
    Move(Unit(units_.size() - 1), 40, -30);
  }

  void TurnOverlaysOn() {
    world::ScreenState& state = world::GameScreenState();
    state.HitsOverlayOn = 1;
    state.StatusOverlayOn = 1;
    state.GridOverlayOn = 1;
  }
};

TEST_F(MapRedrawTest, RedrawingWhatMovedEqualsRedrawingEverything) {
  for (int size : {8, 32}) {
    SCOPED_TRACE(size);
    LoadWorld(tools::MapFixtureWorld());
    TurnOverlaysOn();
    ShowMainView(size, 0, 16 * 64, 16 * 64);
    PlaceScene();
    RedrawAll();
    MoveSome();
    ASSERT_FALSE(MainDirtyRects().empty());
    RedrawDirty();
    const std::vector<uint16_t> dirty = MainViewPixels();
    RedrawAll();
    const std::vector<uint16_t> full = MainViewPixels();
    ASSERT_EQ(dirty.size(), full.size());
    size_t differ = 0;
    for (size_t i = 0; i < dirty.size(); ++i) {
      differ += dirty[i] != full[i] ? 1 : 0;
    }
    EXPECT_EQ(differ, 0u);
    if (size == 32) {
      WriteLook("map_redraw_32.ppm");
    }
    ForgetUnits();
  }
}

TEST_F(MapRedrawTest, TheSpyCamViewRedrawsWhatMovedAsAFullRedrawDoes) {
  LoadWorld(tools::MapFixtureWorld());
  ShowMainView(32, 0, 16 * 64, 16 * 64);
  // A pane of its own window, as the frame makes the unit-picture pane.
  const int paneWindow = platform::WindowCreate(8, 23, 146, 107, 0, platform::kWindowNeverRaise);
  const WindowRect pane{0, 0, 145, 106, 146, paneWindow, platform::WindowGetBuffer(paneWindow)};
  SetSpyCamPane(&pane);
  SetSpyCamViewShown(true);
  MapView& spy = SpyCamMapView();
  spy.width = 146;
  spy.height = 107;
  spy.clip = {0, 0, 145, 106};
  spy.offsetX = 73;
  spy.offsetY = 53;
  SetMapViewScale(spy, 16, 0);
  spy.originX = 8 * 64;
  spy.originY = 4 * 64;
  spy.worldRect = {8 * 64 - 73 * 4, 4 * 64 - 53 * 4, 8 * 64 + 72 * 4, 4 * 64 + 53 * 4};
  PlaceScene();
  // The frame's SpyCam redraw: the terrain of the whole view, then the marked rectangles.
  const auto redrawSpyCam = [&] {
    {
      const SpyCamScope spyCam;
      const platform::Rect& world = spy.worldRect;
      DrawTerrainRect(world.left, world.top, world.right, world.bottom);
      DrawSpyCamDirtyRects();
    }
    FlushMapToScreen(false);
  };
  const auto panePixels = [&] {
    std::vector<uint16_t> pixels;
    for (int y = 23; y < 23 + 107; ++y) {
      for (int x = 8; x < 8 + 146; ++x) {
        pixels.push_back(ScreenPixel(x, y));
      }
    }
    return pixels;
  };
  InvalidateMapView();
  redrawSpyCam();
  MoveSome();
  ASSERT_FALSE(SpyCamDirtyRects().empty());
  redrawSpyCam();
  const std::vector<uint16_t> dirty = panePixels();
  InvalidateMapView();
  redrawSpyCam();
  EXPECT_EQ(dirty, panePixels());
  // Units show in the pane.
  EXPECT_GT(std::count_if(dirty.begin(), dirty.end(),
                          [](uint16_t p) { return p == ScreenColours().team[0]; }),
            5);
  SetSpyCamPane(nullptr);
  platform::WindowDelete(paneWindow);
}

TEST_F(MapRedrawTest, BothWaysOfFindingUnitsDrawTheSame) {
  for (int tilt : {0, 45}) {
    SCOPED_TRACE(tilt);
    LoadWorld(tools::MapFixtureWorld());
    TurnOverlaysOn();
    ShowMainView(32, tilt, 14 * 64, 22 * 64);
    PlaceScene();
    SetUnitWalk(UnitWalk::kSquares);
    RedrawAll();
    WriteLook("walk_squares.ppm");
    const std::vector<uint16_t> squares = MainViewPixels();
    SetUnitWalk(UnitWalk::kLists);
    RedrawAll();
    const std::vector<uint16_t> lists = MainViewPixels();
    WriteLook("walk_lists.ppm");
    for (size_t i = 0, shown = 0; i < lists.size() && shown < 10; ++i) {
      if (lists[i] != squares[i]) {
        ADD_FAILURE() << "at " << i % 509 << ", " << i / 509 << " lists " << lists[i] << " squares "
                      << squares[i];
        ++shown;
      }
    }
    ForgetUnits();
  }
}

// The square walk searches the map rows under a rectangle of the projected plane. In a tilted
// view far from its centre those rows lie several squares from the rectangle's own.
TEST_F(MapRedrawTest, TheSquareWalkFindsUnitsFarFromTheCentreOfATiltedView) {
  tools::FixtureWorld continent;
  continent.rows = tools::SampleWorlds()[0].rows;
  LoadWorld(continent);
  ShowMainView(8, 45, 56 * 64, 56 * 64);
  world::UNITINFO* top = Place(world::kTank, 0, 50, 56 - 27);
  world::UNITINFO* bottom = Place(world::kTank, 0, 60, 56 + 27);
  RedrawAll();
  const std::vector<uint16_t> full = MainViewPixels();
  for (UnitWalk walk : {UnitWalk::kSquares, UnitWalk::kLists}) {
    SetUnitWalk(walk);
    top->Invalidate();
    bottom->Invalidate();
    RedrawDirty();
    EXPECT_EQ(full, MainViewPixels());
  }
}

TEST_F(MapRedrawTest, NothingIsDrawnOutsideTheRectangleBeingRedrawn) {
  LoadWorld(tools::MapFixtureWorld());
  TurnOverlaysOn();
  world::GameScreenState().NamesOverlayOn = 1;
  ShowMainView(32, 0, 10 * 64, 10 * 64);
  world::UNITINFO* tank = Place(world::kTank, 0, 10, 10);
  world::GameScreenState().SelectedUnit = tank;
  MainDirtyRects().clear();
  ClearFullRedraw();
  const WindowRect* entry = GetLayoutRect(kMapViewElement);
  const MapView& view = MainMapView();
  const uint16_t paint = ScreenColours().magenta;
  for (int y = 0; y < view.height; ++y) {
    std::fill_n(entry->pixels + y * entry->pitch, view.width, paint);
  }
  // From half a square left of the tank's square to the middle of it: its selection frame, hits
  // bar and name reach on to the right.
  const Rect half{10 * 64 - 32, 10 * 64, 10 * 64 + 32, 10 * 64 + 64};
  MainDirtyRects().push_back(half);
  DrawMainDirtyRects();
  const int left = static_cast<int>(ViewX(view, half.left));
  const int right = static_cast<int>(ViewX(view, half.right - 1)) + 1;
  const int top = static_cast<int>(ViewY(view, half.top));
  const int bottom = static_cast<int>(ViewY(view, half.bottom - 1)) + 1;
  int inside = 0;
  for (int y = 0; y < view.height; ++y) {
    for (int x = 0; x < view.width; ++x) {
      const bool in = x >= left && x < right && y >= top && y < bottom;
      const uint16_t pixel = entry->pixels[y * entry->pitch + x];
      if (!in) {
        ASSERT_EQ(pixel, paint) << x << ", " << y;
      } else {
        inside += pixel != paint ? 1 : 0;
      }
    }
  }
  EXPECT_EQ(inside, (right - left) * (bottom - top));
  world::GameScreenState().SelectedUnit = nullptr;
}

TEST_F(MapRedrawTest, TheFlushShowsEachRectangleHeldToTheView) {
  LoadWorld(tools::MapFixtureWorld());
  ShowMainView(32, 0, 10 * 64, 10 * 64);
  const MapView& view = MainMapView();
  const WindowRect* entry = GetLayoutRect(kMapViewElement);
  // Half outside the view on the left and above.
  const int worldLeft = view.originX - view.offsetX * 2;
  const int worldTop = view.originY - view.offsetY * 2;
  const platform::Rect area =
      FlushArea({worldLeft - 100, worldTop - 60, worldLeft + 100, worldTop + 60});
  EXPECT_EQ(area, (platform::Rect{entry->left, entry->top,
                                  entry->left + static_cast<int>(ViewX(view, worldLeft + 99)),
                                  entry->top + static_cast<int>(ViewY(view, worldTop + 59))}));
  EXPECT_EQ(area.right, entry->left + 50);  // world pixels left of the origin map toward it
  EXPECT_TRUE(FlushArea({worldLeft + 2000, worldTop, worldLeft + 2100, worldTop + 10}).IsEmpty());
  EXPECT_TRUE(FlushArea({worldLeft - 200, worldTop, worldLeft - 100, worldTop + 10}).IsEmpty());
  MainDirtyRects().push_back({1, 2, 3, 4});
  FlushMapToScreen(false);
  EXPECT_TRUE(MainDirtyRects().empty());
}

}  // namespace
}  // namespace screen
