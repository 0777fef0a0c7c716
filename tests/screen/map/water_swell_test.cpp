// The water swell: it runs from square size 16 on and lifts only open water, turns back three
// squares before a map edge, starts where its direction says from the cosmetic generator, and
// never touches the terrain heights the game's rules read.
#include "screen/map/water_swell.h"

#include <gtest/gtest.h>

#include <tuple>
#include <vector>

#include "os/ticks.h"
#include "screen/cosmetic_random.h"
#include "screen/input/map_view_control.h"
#include "screen/map/terrain_redraw.h"
#include "tests/screen/map/map_fixture.h"
#include "world/elevation.h"
#include "world/random.h"
#include "world/unit_type_ids.h"

namespace screen {
namespace {

// Steps the one shared swell by hand under a virtual clock and looks at its position, its
// direction and the vertices it lifts. Tests that start it by zooming let Run step it only while
// it is running; the others put it somewhere with Place or Restart and call Step or read it
// directly. A world has to be loaded and the view shown first, since the swell works on that map
// and starts at that view's edges.
class WaterSwellTest : public test_support::MapViewTest {
 protected:
  static constexpr uint32_t kStepMs = 50;

  // The swell as the input pass runs it: a step every pass while it runs.
  void Run(uint32_t ms) {
    // A part step counts as a whole one: Run(120) makes three passes, at 0, 50 and 100.
    for (uint32_t t = 0; t < ms; t += kStepMs) {
      clock_.clock().Advance(kStepMs);
      if (TheWaterSwell().running()) {
        TheWaterSwell().Step();
      }
    }
  }

  // Counts a vertex moved either way, since any lift other than 0 is included. Both loops take in
  // the last row and column of corners.
  int LiftedVertices() const {
    int lifted = 0;
    for (int row = 0; row <= world::worldMap.mapHeight; ++row) {
      for (int column = 0; column <= world::worldMap.mapWidth; ++column) {
        lifted += TheWaterSwell().Lift(column, row) != 0 ? 1 : 0;
      }
    }
    return lifted;
  }

  os::ScopedVirtualClock clock_{1000};
};

TEST_F(WaterSwellTest, RunsFromSquareSize16OnAndLiftsTheSea) {
  LoadWorld(tools::SeaFixtureWorld());
  ShowMainView(32, 0, 16 * 64, 16 * 64);
  SetMapView(kMapViewZoom, 15, 0, true);
  EXPECT_FALSE(TheWaterSwell().running());
  // The peak over all passes is kept, as the swell may happen to lift nothing at the moment a
  // single look is taken.
  int mostLifted = 0;
  for (int pass = 0; pass < 200; ++pass) {
    Run(kStepMs);
    mostLifted = std::max(mostLifted, LiftedVertices());
  }
  EXPECT_EQ(mostLifted, 0);

  SetMapView(kMapViewZoom, 16, 0, true);
  EXPECT_TRUE(TheWaterSwell().running());
  // 200 passes of 50 ms are ten seconds of virtual time.
  for (int pass = 0; pass < 200; ++pass) {
    Run(kStepMs);
    mostLifted = std::max(mostLifted, LiftedVertices());
  }
  EXPECT_GT(mostLifted, 0);
  // Back below 16 every vertex comes down at once.
  SetMapView(kMapViewZoom, 12, 0, true);
  EXPECT_FALSE(TheWaterSwell().running());
  EXPECT_EQ(LiftedVertices(), 0);
}

TEST_F(WaterSwellTest, TurnsBackThreeSquaresBeforeAMapEdge) {
  struct Case {
    int direction;
    int x;
    int y;
    bool across;  // the case watches x, else y
    std::vector<int> positions;
  };
  // 32 squares each way: x turns at 3 or below, y at 29 or above.
  const std::vector<Case> cases = {
      {2, 6, 16, true, {5, 4, 5, 6, 7}},
      {0, 16, 26, false, {27, 28, 27, 26, 25}},
      {4, 16, 6, false, {5, 4, 5, 6, 7}},
  };
  LoadWorld(tools::SeaFixtureWorld());
  for (const Case& c : cases) {
    SCOPED_TRACE(c.direction);
    ShowMainView(32, 0, c.x * 64, c.y * 64);
    WaterSwell& swell = TheWaterSwell();
    swell.Place(c.direction, c.x, c.y);
    std::vector<int> seen;
    for (size_t step = 0; step < c.positions.size(); ++step) {
      swell.Step();
      clock_.clock().Advance(250);
      seen.push_back(c.across ? swell.x() : swell.y());
      EXPECT_GE(swell.area().left, 1);
      EXPECT_GE(swell.area().top, 1);
    }
    EXPECT_EQ(seen, c.positions);
    // After the turn the swell must also keep its new heading: ending at 7 after a first 5 means
    // +1, ending at 25 after 27 means -1.
    EXPECT_EQ(c.across ? swell.dx() : swell.dy(),
              c.positions.back() > c.positions.front() ? 1 : -1);
    swell.Erase();
  }
}

TEST_F(WaterSwellTest, LeavesTheWaterByABridgeAndTheTerrainHeightsAlone) {
  LoadWorld(tools::MapFixtureWorld());
  Place(world::kBridge, world::kNeutralTeam, fixture_.bridgeX, fixture_.bridgeY);
  ShowMainView(32, 0, 18 * 64, 16 * 64);
  // A copy taken before the first step. Lifts are kept apart from cornerHeights, and comparing
  // after each step would catch even a change that is later undone.
  const std::vector<int16_t> heights = world::worldMap.cornerHeights;
  WaterSwell& swell = TheWaterSwell();
  swell.SetHeightFactor(15);
  swell.Place(2, 25, 16);  // heading left over the river and its bridge
  // Without this check the test would also pass if the swell never reached the river.
  bool riverLifted = false;
  for (int step = 0; step < 10; ++step) {
    swell.Step();
    clock_.clock().Advance(250);
    // The four corners of the bridge's square touch land.
    for (int column : {17, 18}) {
      for (int row : {16, 17}) {
        EXPECT_EQ(swell.Lift(column, row), 0) << column << ", " << row << " at step " << step;
      }
    }
    // Open water at column 18, above and below the bridge. The result is gathered over all steps,
    // because the swell passes there during only some of them.
    riverLifted |= swell.Lift(18, 14) != 0 || swell.Lift(18, 19) != 0;
    EXPECT_EQ(world::worldMap.cornerHeights, heights);
  }
  EXPECT_TRUE(riverLifted);
}

TEST_F(WaterSwellTest, ARestartStartsOppositeItsDirectionAndASeededRunRepeats) {
  LoadWorld(tools::SeaFixtureWorld());
  ShowMainView(16, 0, 16 * 64, 16 * 64);
  const MapView& view = MainMapView();
  using Start = std::tuple<int, int, int>;
  const auto run = [&view](uint32_t seed) {
    CosmeticRandom().Seed(seed);
    std::vector<Start> starts;
    // The first turn is measured from the direction the swell already has, so a run depends on
    // that as well as on the seed.
    int previous = TheWaterSwell().direction();
    for (int k = 0; k < 40; ++k) {
      WaterSwell& swell = TheWaterSwell();
      swell.Restart();
      // Adding 6 keeps the remainder from going negative: from 5 to 0 gives (0 - 5 + 6) % 6 = 1.
      // So 0, 1 and 5 mean the same direction or a neighbour on either side.
      const int turn = (swell.direction() - previous + 6) % 6;
      EXPECT_TRUE(turn == 0 || turn == 1 || turn == 5) << previous << " to " << swell.direction();
      previous = swell.direction();
      const int midX = view.left + (view.right - view.left + 1) / 2;
      const int midY = view.top + (view.bottom - view.top + 1) / 2;
      // Directions 0, 2 and 4 move down, left and up, so they start at the top, right and bottom
      // edge. The odd ones start in a quarter of the view.
      switch (swell.direction()) {
        case 0:
          EXPECT_EQ(swell.y(), view.top);
          break;
        case 2:
          EXPECT_EQ(swell.x(), view.right);
          break;
        case 4:
          EXPECT_EQ(swell.y(), view.bottom);
          break;
        case 1:
          EXPECT_GE(swell.x(), midX);
          EXPECT_LT(swell.y(), midY);
          break;
        case 3:
          EXPECT_GE(swell.x(), midX);
          EXPECT_GE(swell.y(), midY);
          break;
        default:
          EXPECT_LT(swell.x(), midX);
          EXPECT_GE(swell.y(), midY);
          break;
      }
      starts.emplace_back(swell.direction(), swell.x(), swell.y());
    }
    return starts;
  };
  const uint32_t gameSeed = 99;
  world::GameRandom().Seed(gameSeed);
  const std::vector<Start> first = run(7);
  // A fresh swell brings back the starting direction; reseeding alone would leave the one the
  // first run ended with.
  TheWaterSwell() = WaterSwell{};
  EXPECT_EQ(run(7), first);
  // The game's shared sequence is not drawn from.
  world::RandomGenerator untouched;
  untouched.Seed(gameSeed);
  // A generator with the same seed that nothing has drawn from gives the same next number only if
  // the restarts took none from the game's.
  EXPECT_EQ(world::GameRandom().Next(), untouched.Next());
}

TEST_F(WaterSwellTest, ALookAtTheSeaDuringASwell) {
  LoadWorld(tools::SeaFixtureWorld());
  world::GameScreenState().GridOverlayOn = 1;
  ShowMainView(32, 30, 16 * 64, 16 * 64);
  SetMapView(kMapViewZoom, 32, 30, true);
  WaterSwell& swell = TheWaterSwell();
  swell.SetHeightFactor(15);
  swell.Place(0, 16, 9);
  swell.Step();
  // The picture written below is for looking at; this check only makes sure that there is a swell
  // in it.
  ASSERT_GT(LiftedVertices(), 0);
  RedrawAll();
  WriteLook("water_swell.ppm");
}

}  // namespace
}  // namespace screen
