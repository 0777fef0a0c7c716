// What a square costs a unit type to enter, what a square's surface counts as, and making room on
// a unit's way.
#include "world/move_cost.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "tests/world/unit_fixture.h"
#include "world/map_hash_table.h"
#include "world/square_surface.h"
#include "world/unit.h"
#include "world/unit_list_files.h"
#include "world/unit_orders.h"
#include "world/unit_type_ids.h"

namespace world {
namespace {

using world_test::UnitWorld;

constexpr int kGunboat = 54;
constexpr int kFighter = 59;
constexpr int kPowerPlant = 21;
constexpr int kGunTurret = 22;

// The helpers are public because the case table's lambdas call them through a MoveCostTest
// reference; from a test class derived from this one, protected members could not be reached that
// way.
class MoveCostTest : public ::testing::Test {
 public:
  // Each string is a row and x counts along it. That gives land at (0, 0) and (1, 0), water at (0,
  // 1), coast at (1, 1), rough ground at (0, 2) and walkers-only ground at (1, 2).
  MoveCostTest() { world.UseMap({"..", "~,", "^w"}); }

  // A unit of the team on square (x, y), in play.
  UNITINFO* On(int type, int team, int x = 0, int y = 0) { return UnitWorld::Place(type, team, x, y, ++lastId_); }
  // The same, seen by team 0.
  UNITINFO* Seen(int type, int team, int x = 0, int y = 0) {
    UNITINFO* unit = On(type, team, x, y);
    // Team 0 is the team the costs are asked for, so this flag decides whether an enemy unit
    // counts for it.
    unit->visible_to[0] = 1;
    return unit;
  }

  UnitWorld world;

 private:
  // Raised before each use, so every unit made in a test gets its own id, starting at 1.
  uint16_t lastId_ = 0;
};

TEST_F(MoveCostTest, CostsBySurfaceUnitKindAndWhatStandsOnTheSquare) {
  struct Case {
    const char* what;
    int x;
    int y;
    std::function<void(MoveCostTest&, int x, int y)> setup;
    int type;
    uint32_t flags;
    int cost;
  };
  auto nothing = [](MoveCostTest&, int, int) {};
  auto bridge = [](bool raised) {
    return [raised](MoveCostTest& test, int x, int y) {
      UNITINFO* unit = test.On(kBridge, 0, x, y);
      // A bridge shows its state through its image: the base image means lowered, the one after it
      // raised. Only kMoveBridgeState makes the cost depend on it.
      unit->image_index = static_cast<int16_t>(unit->image_base + (raised ? 1 : 0));
    };
  };
  auto enemyMine = [](bool spotted) {
    // The mine is not marked as seen, so the spotted value alone decides whether team 0 knows
    // about it: 900 blocks the square, 0 leaves it at the cost of land.
    return [spotted](MoveCostTest& test, int x, int y) { test.On(kLandMine, 1, x, y)->spotted_by[0] = spotted ? 900 : 0; };
  };
  auto unit = [](int type, int team, bool seen) {
    // The values are captured by copy because the returned lambda is run later from the table,
    // when the parameters of this call are gone.
    return [type, team, seen](MoveCostTest& test, int x, int y) { seen ? test.Seen(type, team, x, y) : test.On(type, team, x, y); };
  };
  // A cost of 0 means the unit cannot enter; otherwise lower is faster. A road replaces the cost
  // of the ground below it, so a tank pays 6 on rough ground but 2 on a road across it. Cases that
  // differ only in flags, or only in whether the unit is seen, belong together and show what that
  // one input changes.
  const Case cases[] = {
      {"tank on land", 0, 0, nothing, kTank, 0, 4},
      {"tank on rough", 0, 2, nothing, kTank, 0, 6},
      {"tank on a road on rough", 0, 2, unit(kRoad, 0, false), kTank, 0, 2},
      {"tank in water", 0, 1, nothing, kTank, 0, 0},
      {"tank on coast", 1, 1, nothing, kTank, 0, 0},
      {"amphibious APC in water", 0, 1, nothing, kApc, 0, 12},
      {"walker on rough", 0, 2, nothing, kInfantry, 0, 4},
      {"walker on walkers-only", 1, 2, nothing, kInfantry, 0, 4},
      {"tank on walkers-only", 1, 2, nothing, kTank, 0, 0},
      {"ship in water", 0, 1, nothing, kGunboat, 0, 4},
      {"tank on a bridge", 0, 1, bridge(false), kTank, 0, 2},
      {"ship under a bridge", 0, 1, bridge(false), kGunboat, 0, 4},
      {"tank on a raised bridge, by its state", 0, 1, bridge(true), kTank, kMoveBridgeState, 0},
      {"ship under a raised bridge, by its state", 0, 1, bridge(true), kGunboat, kMoveBridgeState, 4},
      {"tank on a raised bridge, state not counted", 0, 1, bridge(true), kTank, 0, 2},
      {"ship under a lowered bridge, by its state", 0, 1, bridge(false), kGunboat, kMoveBridgeState, 0},
      {"tank on a platform in water", 0, 1, unit(kPlatform, 0, false), kTank, 0, 4},
      {"enemy mine neither spotted nor seen", 0, 0, enemyMine(false), kTank, 0, 4},
      {"enemy mine spotted", 0, 0, enemyMine(true), kTank, 0, 0},
      {"own mine", 0, 0, unit(kLandMine, 0, false), kTank, 0, 4},
      {"unknown enemy mine, every unit counted", 0, 0, enemyMine(false), kTank, kMoveCountUnknown, 4},
      {"aircraft over a turret and a tank", 0, 0,
       [](MoveCostTest& test, int x, int y) {
         // Both enemies are seen and every team blocks, yet the cost stays 4: units on the ground
         // do not stop an aircraft.
         test.Seen(kGunTurret, 1, x, y);
         test.Seen(kTank, 1, x, y);
       },
       kFighter, kMoveEveryTeamBlocks, 4},
      {"aircraft under an own aircraft, every team blocking", 0, 0, unit(kFighter, 0, false), kFighter,
       kMoveEveryTeamBlocks, 0},
      {"aircraft under an own aircraft, other teams blocking", 0, 0, unit(kFighter, 0, false), kFighter,
       kMoveOtherTeamsBlock, 4},
      {"aircraft under a seen enemy aircraft, other teams blocking", 0, 0, unit(kFighter, 1, true), kFighter,
       kMoveOtherTeamsBlock, 0},
      {"aircraft under an enemy aircraft, nothing blocking", 0, 0, unit(kFighter, 1, true), kFighter, 0, 4},
      {"seen enemy tank, other teams blocking", 0, 0, unit(kTank, 1, true), kTank, kMoveOtherTeamsBlock, 0},
      {"seen enemy tank on a road, other teams blocking", 0, 0,
       [](MoveCostTest& test, int x, int y) {
         // The order of these calls matters. The tank placed second is met first, giving 0, and
         // the road's cost of 2 that follows must not replace it.
         test.On(kRoad, 0, x, y);
         test.Seen(kTank, 1, x, y);  // in front of the road: a block is not undone by what follows
       },
       kTank, kMoveOtherTeamsBlock, 0},
      {"own tank, other teams blocking", 0, 0, unit(kTank, 0, false), kTank, kMoveOtherTeamsBlock, 4},
      {"own tank, every team blocking", 0, 0, unit(kTank, 0, false), kTank, kMoveEveryTeamBlocks, 0},
      {"unseen enemy tank", 0, 0, unit(kTank, 1, false), kTank, kMoveEveryTeamBlocks, 4},
      {"unseen enemy tank, every unit counted", 0, 0, unit(kTank, 1, false), kTank,
       kMoveEveryTeamBlocks | kMoveCountUnknown, 0},
      {"a building being placed on rubble", 0, 0, unit(kSmallRubble, 0, false), kPowerPlant, 0, 0},
      {"a building being placed on land", 0, 0, nothing, kPowerPlant, 0, 4},
      {"tank on rubble", 0, 0, unit(kSmallRubble, 0, false), kTank, 0, 4},
      {"a road being built on a road", 0, 0, unit(kRoad, 0, false), kRoad, 0, 0},
      {"tank beside a tree", 0, 0, unit(kTree, kNeutralTeam, true), kTank, 0, 4},
      {"tank at an own flag", 0, 0, unit(kMobileFlag, 0, false), kTank, 0, 4},
      {"tank at a seen enemy flag", 0, 0, unit(kMobileFlag, 1, true), kTank, 0, 0},
      {"tank at a seen enemy turret", 0, 0, unit(kGunTurret, 1, true), kTank, 0, 0},
      {"any map square asked for", 0, 1, bridge(true), kTank, kMoveAnyMapSquare | kMoveBridgeState, 4},
      {"off the map", 2, 0, nothing, kTank, 0, 0},
      {"off the map, any map square asked for", -1, 0, nothing, kTank, kMoveAnyMapSquare, 0},
  };
  for (const Case& c : cases) {
    c.setup(*this, c.x, c.y);
    EXPECT_EQ(GetSquareMoveCost(c.type, 0, c.x, c.y, c.flags), c.cost) << c.what;
    // Many cases use the same square, so its units have to be gone before the next setup, or they
    // would change that case's cost.
    DestroyGameUnits();
  }
}

TEST_F(MoveCostTest, UnitsWithoutAnIdBlockOnlyWhenAskedFor) {
  UNITINFO* marker = Seen(kTank, 1);
  // The unit is taken out of the table while its id changes and then put back at the front. It is
  // seen and every team blocks, so the missing id is the only reason the first cost is 4 and not
  // 0.
  mapHashTable.RemoveUnit(marker);
  marker->id = kNoUnitId;
  mapHashTable.AddUnit(marker, false);
  EXPECT_EQ(GetSquareMoveCost(kTank, 0, 0, 0, kMoveEveryTeamBlocks), 4);
  EXPECT_EQ(GetSquareMoveCost(kTank, 0, 0, 0, kMoveEveryTeamBlocks | kMoveCountIdless), 0);
}

TEST_F(MoveCostTest, AnUnknownTypeOrTeamCannotEnter) {
  // Types are tried just outside both ends, -1 and kUnitTypeCount, since either would index past a
  // table of types. Teams get the same treatment with -1 and 7.
  EXPECT_EQ(GetSquareMoveCost(-1, 0, 0, 0, 0), 0);
  EXPECT_EQ(GetSquareMoveCost(kUnitTypeCount, 0, 0, 0, 0), 0);
  EXPECT_EQ(GetSquareMoveCost(kTank, 7, 0, 0, 0), 0);
  EXPECT_EQ(GetSquareMoveCost(kTank, -1, 0, 0, 0), 0);
}

TEST_F(MoveCostTest, PlatformsAndBridgesMakeWaterLandUntilTheFirstUnitWithoutAnId) {
  EXPECT_EQ(GetEffectiveSurface(0, 1), kSurfaceWater);
  UNITINFO* platform = On(kPlatform, 0, 0, 1);
  EXPECT_EQ(GetEffectiveSurface(0, 1), kSurfaceLand);
  On(kBridge, 0, 1, 1);
  // Square (1, 1) is coast, so a bridge turns more than open water into land.
  EXPECT_EQ(GetEffectiveSurface(1, 1), kSurfaceLand);  // coast too
  // A unit without an id in front of the platform ends the walk before it.
  UNITINFO* marker = On(kTank, 0, 0, 1);
  mapHashTable.RemoveUnit(marker);
  marker->id = kNoUnitId;
  // Passing false puts the marker in front of the platform, which is what ends the walk early. At
  // the back, the platform would be found first and the answer would still be land.
  mapHashTable.AddUnit(marker, false);
  EXPECT_EQ(GetEffectiveSurface(0, 1), kSurfaceWater);
  // The plain surface looks at the map alone, so it is water with or without the platform.
  EXPECT_EQ(GetSquareSurface(0, 1), kSurfaceWater);
  // The platform is still on its row, so the answer of water above comes from the walk ending
  // early and not from the platform having gone.
  EXPECT_EQ(platform->grid_y, 1);
}

TEST_F(MoveCostTest, SurfacesOffTheMapAreNone) {
  // The map is 2 wide and 3 high, so these are the squares just beyond its left, top, right and
  // bottom edges.
  for (auto [x, y] : {std::pair{-1, 0}, {0, -1}, {2, 0}, {0, 3}}) {
    EXPECT_EQ(GetSquareSurface(x, y), 0) << x << "," << y;
    EXPECT_EQ(GetEffectiveSurface(x, y), 0) << x << "," << y;
  }
}

TEST_F(MoveCostTest, ALandSiteOfTwoByTwoNeedsAllFourSquares) {
  // Replaces the fixture's map with one 4 wide and 3 high: water at (3, 0), coast at (3, 1), rough
  // ground at (0, 2) and land elsewhere.
  world.UseMap({"...~", "...,", "^..."});
  EXPECT_TRUE(IsLandSite(0, 0, 0));
  // With kBuilding the square given is the top left of four, so (0, 0) also needs (1, 0), (0, 1)
  // and (1, 1). Without it the one square decides, which is why (2, 0) passes above and fails
  // below.
  EXPECT_TRUE(IsLandSite(0, 0, kBuilding));
  EXPECT_TRUE(IsLandSite(2, 0, 0));
  EXPECT_FALSE(IsLandSite(2, 0, kBuilding));  // water to the right
  EXPECT_FALSE(IsLandSite(0, 1, kBuilding));  // rough below
  EXPECT_FALSE(IsLandSite(2, 2, kBuilding));  // the last row has nothing below
  EXPECT_FALSE(IsLandSite(0, 2, 0));
}

class RequestSquareClearTest : public MoveCostTest {
 protected:
  // A tank of team 1 on (1, 0) with a move order and a path.
  UNITINFO* Mover(int32_t order, int32_t state) {
    UNITINFO* unit = On(kTank, 1, 1, 0);
    // The test keeps this pointer to change where the path leads after the tank has it. Each call
    // replaces it, so it refers to the path of the latest mover only.
    path_ = new world_test::TestPath;
    unit->path = path_;
    unit->orders = order;
    unit->state = state;
    return unit;
  }

  world_test::TestPath* path_ = nullptr;
};

TEST_F(RequestSquareClearTest, AMovingUnitMakesRoomUnlessItsWayLeadsOntoTheAsker) {
  struct Case {
    int32_t order;
    int32_t state;
    bool towardAsker;
    int answer;
  };
  // Giving way takes three things together: an order that moves the unit, a state other than
  // standing, and a path that does not lead onto the asker's square. The last three rows each
  // break one of them.
  const Case cases[] = {
      {kOrderMoving, 3, false, 1}, {kOrderTaskMove, 2, false, 1}, {kOrderAttacking, 0, false, 1},
      {kOrderMoving, 3, true, 0},  {kOrderMoving, kStateStanding, false, 0}, {kOrderAwaiting, 3, false, 0},
  };
  for (const Case& c : cases) {
    Mover(c.order, c.state);
    if (c.towardAsker) {
      // The path is described by its step from the unit's own square: from (1, 0) to (0, 0) is -1
      // in x and 0 in y. Both units would then want each other's square, so the answer is 0.
      path_->throughX = -1;  // the asker comes from (0, 0), west of the square
      path_->throughY = 0;
    }
    EXPECT_EQ(RequestSquareClear(0, 0, 1, 0, false), c.answer) << c.order << "/" << c.state;
    DestroyGameUnits();
  }
}

TEST_F(RequestSquareClearTest, AUnitWithoutAPathOrOnAnotherSquareStaysInTheWay) {
  // Order and state are those of the first case above, which answers 1, so the missing path alone
  // turns the answer into 0.
  Mover(kOrderMoving, 3)->path = nullptr;
  EXPECT_EQ(RequestSquareClear(0, 0, 1, 0, false), 0);
  DestroyGameUnits();
  UNITINFO* unit = Mover(kOrderMoving, 3);
  unit->grid_x = 0;  // listed on (1, 0) but standing elsewhere
  EXPECT_EQ(RequestSquareClear(0, 0, 1, 0, false), 0);
}

TEST_F(RequestSquareClearTest, AnIdleBridgeIsRaisedOrLoweredToLetTheUnitBy) {
  EXPECT_EQ(RequestSquareClear(0, 0, 0, 1, false), 0);  // nothing there
  UNITINFO* bridge = On(kBridge, 0, 0, 1);
  // The last argument picks the direction: false raises the bridge and true lowers it. The answer
  // is 1 as soon as the order is given, before the bridge has finished moving.
  EXPECT_EQ(RequestSquareClear(0, 0, 0, 1, false), 1);
  EXPECT_EQ(bridge->orders, kOrderMoving);
  EXPECT_EQ(bridge->state, kStateRaiseBridge);
  // The opposite direction is asked for while the bridge is still being raised. The answer stays
  // 1, but the running order is kept, as the state below shows.
  EXPECT_EQ(RequestSquareClear(0, 0, 0, 1, true), 1);  // already busy: no new order
  EXPECT_EQ(bridge->state, kStateRaiseBridge);
  // Makes the bridge idle again, because only an idle one takes a new order; without this the
  // lowering request would leave its state unchanged.
  bridge->ResetOrder(kOrderAwaiting, kStateStanding);
  EXPECT_EQ(RequestSquareClear(0, 0, 0, 1, true), 1);
  EXPECT_EQ(bridge->state, kStateLowerBridge);
  EXPECT_EQ(RequestSquareClear(0, 0, 5, 5, false), 0);  // off the map
}

}  // namespace
}  // namespace world
