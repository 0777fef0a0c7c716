// Small moves of a unit on its squares: centring, moving to a pixel, a second square in the
// square hash, the squares it covers, and the off-map and entering bits.
#include <gtest/gtest.h>

#include "tests/world/unit_fixture.h"
#include "world/map_hash_table.h"
#include "world/unit.h"

namespace world {
namespace {

using testing_support::CallLog;
using testing_support::CallsNamed;
using world_test::Unit;
using world_test::UnitWorld;

constexpr int kFighter = 59;
constexpr int kFactory = 16;

class UnitSquareMovesTest : public ::testing::Test {
 protected:
  UnitSquareMovesTest() { world.UseLandMap(8, 8); }

  UnitWorld world;
};

// The right and bottom edges are exclusive. With 64 pixels to a square, 130 / 64 gives column 2
// and 70 / 64 gives row 1, so a tank covers {2, 1, 3, 2} and the factory, two squares wide and
// high, {2, 1, 4, 3}.
TEST_F(UnitSquareMovesTest, TheGridRectEndsBehindTheLastSquare) {
  struct Case {
    int type;
    platform::Rect expected;
  };
  for (const Case& c : {Case{kTank, {2, 1, 3, 2}}, Case{kFactory, {2, 1, 4, 3}}}) {
    core::SmartPointer held = UnitWorld::Make(c.type, 0);
    UNITINFO& unit = *Unit(held);
    unit.x = 130;
    unit.y = 70;
    platform::Rect rect;
    unit.GetGridRect(rect);
    EXPECT_EQ(rect, c.expected) << c.type;
  }
}

TEST_F(UnitSquareMovesTest, CentringMovesOnlyAUnitOffItsCentre) {
  UNITINFO* tank = UnitWorld::Place(kTank, 0, 2, 2, 1);
  // Values that centring would not produce show which fields it writes. The bobbing state and the
  // moved fractions are reset even when the position needs no change; the shadow offset is left
  // alone.
  tank->shadow_offset_x = -5;
  tank->shadow_offset_y = -5;
  tank->bobbing_state = 77;
  tank->pixel_fractions_moved = 9;
  tank->CentreOnSquare();
  EXPECT_EQ(tank->shadow_offset_x, -5);  // on its centre already: nothing moves
  EXPECT_EQ(tank->bobbing_state, 0);
  EXPECT_EQ(tank->pixel_fractions_moved, 0);

  // This moves the tank from (160, 160) to (163, 158). Now that centring has to move it, the
  // shadow offset is reset to 0 too.
  tank->MoveBy(3, -2);
  tank->CentreOnSquare();
  EXPECT_EQ(tank->x, 2 * 64 + 32);
  EXPECT_EQ(tank->y, 2 * 64 + 32);
  EXPECT_EQ(tank->shadow_offset_x, 0);

  UNITINFO* fighter = UnitWorld::Place(kFighter, 0, 4, 4, 2);
  fighter->flags |= kHovering;
  // Without this step off the centre the shadow would be left as it was. A hovering unit gets its
  // shadow 64 pixels, one square, away on both axes.
  fighter->MoveBy(1, 1);
  fighter->CentreOnSquare();
  EXPECT_EQ(fighter->shadow_offset_x, -64);
  EXPECT_EQ(fighter->shadow_offset_y, -64);
}

TEST_F(UnitSquareMovesTest, MovingToAPixelRelocatesOnlyAcrossSquares) {
  UNITINFO* tank = UnitWorld::Place(kTank, 0, 2, 2, 1);
  world.calls.clear();
  // The tank starts at (160, 160). 140 / 64 and 150 / 64 are both 2, so it stays on its square and
  // the square hash needs no update.
  MoveToPixel(*tank, 140, 150);
  EXPECT_EQ(tank->x, 140);
  EXPECT_EQ(tank->y, 150);
  EXPECT_TRUE(CallsNamed(world.calls, "RelocateUnitToPixel").empty());

  MoveToPixel(*tank, 200, 150);
  // 200 / 64 is 3, a new square. Scanning must be taken off the maps while the unit is still on
  // the old square and put back once it is on the new one; otherwise the old square's scan would
  // remain.
  const CallLog expected = {"UpdateUnitScanMaps(1, 0)", "RelocateUnitToPixel(1, 200, 150)", "UpdateUnitScanMaps(1, 1)"};
  CallLog moves;
  for (const std::string& call : world.calls) {
    // Both kinds of call are gathered in one list because their order relative to each other is
    // what is checked.
    if (call.starts_with("UpdateUnitScanMaps") || call.starts_with("RelocateUnitToPixel")) {
      moves.push_back(call);
    }
  }
  EXPECT_EQ(moves, expected);
  EXPECT_EQ(tank->grid_x, 3);
}

TEST_F(UnitSquareMovesTest, ASecondSquareGoesToTheFrontAndMovesWithTheUnit) {
  UNITINFO* first = UnitWorld::Place(kTank, 1, 3, 2, 2);
  UNITINFO* tank = UnitWorld::Place(kTank, 0, 2, 2, 1);
  tank->SetDuplicateSquare(3, 2);
  EXPECT_EQ(ListUnit(mapHashTable.FindAt(3, 2)), tank);
  EXPECT_EQ(ListUnit(mapHashTable.FindAt(3, 2)->Next()), first);
  // Setting another second square takes the unit off the first one, leaving that list to the tank
  // that was there before.
  tank->SetDuplicateSquare(2, 3);
  EXPECT_EQ(ListUnit(mapHashTable.FindAt(3, 2)), first);
  EXPECT_EQ(ListUnit(mapHashTable.FindAt(2, 3)), tank);
  EXPECT_EQ(tank->duplicate_square_x, 2);
  EXPECT_EQ(tank->duplicate_square_y, 3);
  EXPECT_EQ(ListUnit(mapHashTable.FindAt(2, 2)), tank);  // its own square stays
}

TEST_F(UnitSquareMovesTest, LeavingTheMapEndsBeingBuilt) {
  core::SmartPointer held = UnitWorld::Make(kTank, 0);
  UNITINFO& unit = *Unit(held);
  unit.SetOffMap(true);
  EXPECT_NE(unit.status & kStatusOffMap, 0);
  // The bit is set by hand so that the next call can be seen to clear it: SetOffMap(false) drops
  // being built together with off the map.
  unit.status |= kStatusBeingBuilt;
  unit.SetOffMap(false);
  EXPECT_EQ(unit.status & (kStatusOffMap | kStatusBeingBuilt), 0);
  unit.SetEntering(true);
  EXPECT_NE(unit.status & kStatusEntering, 0);
  unit.SetEntering(false);
  EXPECT_EQ(unit.status & kStatusEntering, 0);
}

}  // namespace
}  // namespace world
