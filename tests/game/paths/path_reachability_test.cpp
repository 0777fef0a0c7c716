// Which squares a unit can reach at all: the flood fill from its square over its cost map, with
// a carrier's help when asked.
#include "game/paths/path_reachability.h"

#include <gtest/gtest.h>

#include "tests/game/paths/path_fixture.h"
#include "world/unit_flags.h"
#include "world/unit_type_ids.h"

namespace game {
namespace {

using game_test::PathWorld;
using world::PackSquare;
using world::UNITINFO;

// Passed as the last argument of PathReachability to lend the unit a carrier of this type; the
// tests pass -1 there for no carrier.
constexpr int kAirTransport = 61;

TEST(PathReachabilityTest, ASquareAtTheEndOfACorridorReachesEverythingTheCorridorLeadsTo) {
  PathWorld world;
  // The unit stands at the closed end of a corridor that runs south.
  world.UseMap({
      "#.#",
      "#.#",
      "#.#",
      "...",
      "##.",
  });
  UNITINFO& tank = *world.Mover(world::kTank, 0, 1, 0);
  PathReachability reach(tank, 0, 0, -1);
  // The squares cover the corridor, both sides of the open row below it and the exit at (2, 4), so
  // the fill has to turn and spread and not just run south.
  for (const world::Point square : {world::Point{1, 0}, {1, 1}, {1, 2}, {0, 3}, {2, 3}, {2, 4}}) {
    EXPECT_TRUE(reach.IsReachable(PackSquare(square.x, square.y))) << square.x << "," << square.y;
  }
  EXPECT_FALSE(reach.IsReachable(PackSquare(0, 0)));
  EXPECT_FALSE(reach.IsReachable(PackSquare(0, 4)));
  EXPECT_FALSE(reach.IsReachable(PackSquare(7, 7))) << "off the map";
}

TEST(PathReachabilityTest, ACarrierTypeTakesALandUnitAcrossWaterButNeverLeavesItThere) {
  PathWorld world;
  world.UseMap({
      "..~~..",
      "..~~..",
  });
  UNITINFO& tank = *world.Mover(world::kTank, 0, 0, 0);
  PathReachability alone(tank, 0, 0, -1);
  EXPECT_TRUE(alone.IsReachable(PackSquare(1, 1)));
  EXPECT_FALSE(alone.IsReachable(PackSquare(4, 0)));
  // The same tank and map as before, with the carrier type as the one difference. The far bank
  // becomes reachable, while the water crossed on the way must still answer no.
  PathReachability carried(tank, 0, 0, kAirTransport);
  EXPECT_TRUE(carried.IsReachable(PackSquare(4, 0)));
  EXPECT_TRUE(carried.IsReachable(PackSquare(5, 1)));
  EXPECT_FALSE(carried.IsReachable(PackSquare(2, 0))) << "only the carrier stands on water";
}

TEST(PathReachabilityTest, AUnitInsideACarrierSetsOutFromTheCarriersSquares) {
  PathWorld world;
  world.UseMap({
      "......",
      "......",
      "##....",
  });
  UNITINFO& depot = *world.Mover(world::kDepot, 0, 0, 0);
  UNITINFO& tank = *world.Mover(world::kTank, 0, 5, 2);
  // The tank keeps its own square (5, 2), but its status and parent put it inside the depot placed
  // at (0, 0). The depot's squares (0, 0) and (1, 1) must count as reached, while the rock at (0,
  // 2) stays out.
  tank.status |= world::kStatusOffMap;
  tank.parent_unit = &depot;
  PathReachability reach(tank, 0, 0, -1);
  EXPECT_TRUE(reach.IsReachable(PackSquare(0, 0)));
  EXPECT_TRUE(reach.IsReachable(PackSquare(1, 1)));
  EXPECT_TRUE(reach.IsReachable(PackSquare(5, 0)));
  EXPECT_FALSE(reach.IsReachable(PackSquare(0, 2)));
}

}  // namespace
}  // namespace game
