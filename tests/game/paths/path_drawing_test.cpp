// The selected unit's way ahead on the map: arrows in the colour of the squares its points reach
// and the other colour beyond, the shots it keeps where the points run out when the squares are
// wide enough for them, the waypoint legs that follow (round a patrol, short of the leg under
// way), and an arrow per step of a flight.
#include "game/paths/path_drawing.h"

#include <gtest/gtest.h>

#include "core/smart_object.h"
#include "game/paths/air_path.h"
#include "game/paths/ground_path.h"
#include "screen/map/main_view_redraw.h"
#include "screen/map/map_invalidation.h"
#include "screen/map/map_view.h"
#include "screen/map/path_marks.h"
#include "screen/screen_color.h"
#include "screen/screen_layout.h"
#include "tests/screen/map/map_fixture.h"
#include "world/game_flow_state.h"
#include "world/screen_state.h"
#include "world/unit.h"
#include "world/unit_orders.h"
#include "world/unit_type_ids.h"

namespace game {
namespace {

constexpr int kCentreX = 8;  // the view's centre square
constexpr int kCentreY = 10;

class PathDrawingTest : public screen::test_support::MapViewTest {
 protected:
  void SetUp() override {
    MapViewTest::SetUp();
    LoadWorld(tools::MapFixtureWorld());
    world::GameFlow().CurrentTeam = 0;
    world::GameFlow().PlayMode = world::kPlayModeTurns;
    ShowMainView(32, 0, kCentreX * 64 + 32, kCentreY * 64 + 32);
  }
  void TearDown() override {
    world::GameScreenState().SelectedUnit = nullptr;
    MapViewTest::TearDown();
  }

  // A standing unit of team 0, selected, with `speed` points left.
  world::UNITINFO* Selected(int type, int x, int y, int speed) {
    world::UNITINFO* unit = Place(type, 0, x, y);
    unit->orders = world::kOrderMoving;
    unit->state = world::kStateStanding;
    unit->speed = static_cast<uint8_t>(speed);
    unit->move_fraction = 0;
    unit->shots = 0;
    world::GameScreenState().SelectedUnit = unit;
    return unit;
  }

  void Frame() {
    screen::InvalidateMapView();
    screen::RedrawMainView();
  }

  // The screen pixel at (dx, dy) from the centre of square (x, y).
  uint16_t At(int x, int y, int dx = 0, int dy = 0) {
    const screen::WindowRect* entry = screen::GetLayoutRect(screen::kMapViewElement);
    const screen::MapView& view = screen::MainMapView();
    return ScreenPixel(entry->left + view.offsetX + (x - kCentreX) * 32 + dx,
                       entry->top + view.offsetY + (y - kCentreY) * 32 + dy);
  }

  static GroundPath* Path(int xEnd, int yEnd, std::initializer_list<world::Point> steps) {
    auto* path = new GroundPath(xEnd, yEnd);
    for (const world::Point step : steps) {
      path->AddStep(step.x, step.y);
    }
    return path;
  }
};

TEST_F(PathDrawingTest, SquaresThePointsReachAreDrawnInOneColourAndThoseBeyondInTheOther) {
  world::UNITINFO* tank = Selected(world::kTank, 8, 10, 2);
  tank->path = Path(12, 10, {{1, 0}, {1, 0}, {1, 0}, {1, 0}});
  Frame();
  const uint16_t reached = screen::AffordablePathColour();
  const uint16_t beyond = screen::UnaffordablePathColour();
  ASSERT_NE(reached, beyond);
  // Two points: two squares of 4 quarter points each, the second leaving nothing.
  EXPECT_EQ(At(9, 10), reached);
  EXPECT_EQ(At(10, 10), reached);
  EXPECT_EQ(At(11, 10), beyond);
  EXPECT_EQ(At(12, 10), beyond);
  EXPECT_NE(At(13, 10), beyond) << "nothing past the path's end";

  // A quarter point carried over from the last step does not buy the third square.
  tank->move_fraction = 3;
  Frame();
  EXPECT_EQ(At(11, 10), beyond);
  tank->move_fraction = 4;
  Frame();
  EXPECT_EQ(At(11, 10), reached);

  // The step under way is on the unit's square already: the path goes on from there.
  tank->move_fraction = 0;
  auto* path = static_cast<GroundPath*>(tank->path.Get());
  path->StepAt(0) = {0, 0};
  Frame();
  EXPECT_EQ(At(9, 10), reached);
  EXPECT_EQ(At(10, 10), reached);
  EXPECT_EQ(At(11, 10), beyond);
}

TEST_F(PathDrawingTest, TheShotsKeptShowAboveTheSquareWhereThePointsRunOutWhenThereIsRoom) {
  // Three points: east (4), east (4), then a diagonal of 6 that the 4 left cannot pay.
  world::UNITINFO* tank = Selected(world::kTank, 8, 10, 3);
  tank->move_and_fire = 1;
  tank->path = Path(11, 11, {{1, 0}, {1, 0}, {1, 1}});
  // The icons' row stands on the top edge of square (10, 10): 11 pixels each, centred, with a
  // white cross through their middles.
  const auto icon = [&](int i, int count) {
    return At(10, 10, -count * 11 / 2 + i * 11 + 5, -16 - 11 + 5);
  };
  const uint16_t white = screen::ScreenColours().white;
  tank->shots = 2;
  Frame();
  EXPECT_EQ(icon(0, 2), white);
  EXPECT_EQ(icon(1, 2), white);
  EXPECT_EQ(At(11, 11), screen::UnaffordablePathColour());
  // Three icons are wider than a square of 32 pixels: none.
  tank->shots = 3;
  Frame();
  for (int i = 0; i < 3; ++i) {
    EXPECT_NE(icon(i, 3), white) << i;
  }
  // Without shots, or with points for the whole way, nothing.
  tank->shots = 0;
  Frame();
  EXPECT_NE(icon(0, 2), white);
  tank->shots = 2;
  tank->speed = 10;
  Frame();
  EXPECT_NE(icon(0, 2), white);
  EXPECT_EQ(At(11, 11), screen::AffordablePathColour());
}

TEST_F(PathDrawingTest, TheFollowingLegsAreDrawnRoundAPatrolButNotIntoTheLegUnderWay) {
  // A loop A (8, 10) -> B (11, 10) -> C (11, 13) -> A; the unit is two steps into the leg B-C.
  world::UNITINFO* tank = Selected(world::kTank, 11, 12, 40);
  const core::SmartPointer legs[] = {
      Path(11, 10, {{1, 0}, {1, 0}, {1, 0}}),
      Path(11, 13, {{0, 1}, {0, 1}, {0, 1}}),
      Path(8, 10, {{-1, 0}, {-1, 0}, {-1, 0}, {0, -1}, {0, -1}, {0, -1}}),
  };
  for (const core::SmartPointer& leg : legs) {
    tank->waypoints.PushBack(leg.Get());
  }
  static_cast<GroundPath*>(legs[1].Get())->index = 2;
  tank->path = legs[1];
  tank->next_waypoint = 1;
  const uint16_t reached = screen::AffordablePathColour();

  tank->on_patrol = 0;
  Frame();
  EXPECT_EQ(At(11, 13), reached);  // the rest of the leg under way
  EXPECT_EQ(At(10, 13), reached);  // the last leg
  EXPECT_EQ(At(8, 11), reached);
  EXPECT_NE(At(10, 10), reached) << "no patrol: the first leg is not taken again";

  tank->on_patrol = 1;
  Frame();
  EXPECT_EQ(At(10, 13), reached);
  EXPECT_EQ(At(10, 10), reached) << "round the patrol to the first leg";
  EXPECT_NE(At(11, 11), reached) << "but not on into the leg under way";
  WriteLook("path_patrol.ppm");
}

TEST_F(PathDrawingTest, AFlightShowsAnArrowAtEachOfItsSteps) {
  world::UNITINFO* fighter = Selected(world::kFighter, 8, 10, 1);
  fighter->z = 0;
  fighter->path = new AirPath(*fighter, 3 * 65536, 0, 3, fighter->x, fighter->y, 11, 10);
  Frame();
  // One point: the first step of the flight.
  EXPECT_EQ(At(9, 10), screen::AffordablePathColour());
  EXPECT_EQ(At(10, 10), screen::UnaffordablePathColour());
  EXPECT_EQ(At(11, 10), screen::UnaffordablePathColour());
  EXPECT_NE(At(12, 10), screen::UnaffordablePathColour());
}

}  // namespace
}  // namespace game
