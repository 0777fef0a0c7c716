// Game flow's list removal by a unit's kind, and moving a unit to a pixel on another square.
#include <gtest/gtest.h>

#include "game/unit_placement.h"
#include "tests/support/game_world.h"
#include "tests/world/unit_fixture.h"
#include "world/map_hash_table.h"
#include "world/move_cost.h"
#include "world/unit.h"
#include "world/unit_lists.h"

namespace game {
namespace {

using world_test::UnitWorld;

constexpr int kTank = 38;
constexpr int kFighter = 59;
constexpr int kFactory = 16;
constexpr int kRoad = 13;

bool Holds(const core::SmartList& list, world::UNITINFO* unit) { return list.FindNode(unit) != nullptr; }

TEST(UnitPlacementTest, EachKindLeavesTheListsItWasPutIn) {
  UnitWorld world;
  world.UseLandMap(8, 8);
  struct Case {
    int type;
    uint32_t extraFlags;
  };
  uint16_t id = 0;
  // The fighter comes twice, without and with the hovering flag, since that flag can change which
  // lists an aircraft is put in. The removal has to undo whatever AddUnitToLists chose.
  for (const Case& c : {Case{kTank, 0}, Case{kFactory, 0}, Case{kRoad, 0}, Case{kFighter, 0},
                        Case{kFighter, world::kHovering}}) {
    SCOPED_TRACE(c.type);
    // This pointer dies at the end of each pass. Once the lists have let go it is the last
    // reference, so the unit is destroyed there, and five passes give the count of 5 checked
    // below.
    core::SmartPointer held = UnitWorld::Make(c.type, 0, 2, 2, ++id);
    auto* unit = world_test::Unit(held);
    unit->flags |= c.extraFlags;
    world::AddUnitToLists(unit, 0);
    RemoveUnitFromKindLists(*unit);
    for (const core::SmartList* list : {&world::MobileUnits, &world::StationaryUnits, &world::GroundCoverUnits,
                                        &world::AirborneUnits, &world::MapOrderedUnits}) {
      EXPECT_FALSE(Holds(*list, unit));
    }
  }
  EXPECT_EQ(world_test::CountedUnit::destroyed, 5) << "nothing of the lists holds a removed unit";
}

TEST(UnitPlacementTest, RelocatingMovesTheSquareHashEntryAndLeavesTheSecondSquare) {
  UnitWorld world;
  world.UseLandMap(8, 8);
  world::UNITINFO* tank = UnitWorld::Place(kTank, 0, 2, 2, 1);
  // A unit can be entered on two squares at once. The move has to clear both (2, 2) and (3, 2), or
  // a stale entry would still point to the tank.
  tank->SetDuplicateSquare(3, 2);
  // Squares are 64 pixels wide, so pixel (330, 296) lies in square (5, 4).
  RelocateUnitToPixel(*tank, 5 * 64 + 10, 4 * 64 + 40);
  EXPECT_EQ(tank->grid_x, 5);
  EXPECT_EQ(tank->grid_y, 4);
  EXPECT_EQ(tank->on_map_twice, 0);
  EXPECT_EQ(world::mapHashTable.FindAt(2, 2), nullptr);
  EXPECT_EQ(world::mapHashTable.FindAt(3, 2), nullptr);
  EXPECT_EQ(world::ListUnit(world::mapHashTable.FindAt(5, 4)), tank);
  EXPECT_TRUE(Holds(world::MapOrderedUnits, tank));
}

TEST(UnitPlacementTest, PlacingAtASquareCentresTheUnitThereWithoutTouchingCoverage) {
  testing_support::GameWorld world;
  world::UNITINFO* tank = world.Create(kTank, 0, 2, 2);
  world::UNITINFO* plant = world.Create(kFactory, 0, 6, 6);
  world.calls.clear();
  PlaceUnitAtSquare(*tank, 2, 2);
  EXPECT_TRUE(world.calls.empty()) << "already there: nothing, not even a redraw";
  PlaceUnitAtSquare(*tank, 5, 3);
  // A one-square unit stands at its square's middle: 5 * 64 + 32 = 352.
  EXPECT_EQ(tank->x, 5 * 64 + 32);
  EXPECT_EQ(tank->y, 3 * 64 + 32);
  EXPECT_EQ(world::mapHashTable.FindAt(2, 2), nullptr);
  EXPECT_EQ(world::ListUnit(world::mapHashTable.FindAt(5, 3)), tank);
  EXPECT_FALSE(testing_support::CallsNamed(world.calls, "InvalidateMapRect").empty());
  EXPECT_TRUE(testing_support::CallsNamed(world.calls, "UpdateUnitScanMaps").empty());
  PlaceUnitAtSquare(*plant, 8, 9);
  // The plant covers pixels 512 to 639 across, which puts its centre at 575.
  EXPECT_EQ(plant->x, 8 * 64 + 32 + 31) << "a 2 x 2 unit stands at its footprint's centre";
  EXPECT_EQ(plant->y, 9 * 64 + 32 + 31);
  // The hash must find a 2 x 2 unit from its far corner too, not just from the square it was
  // placed at.
  EXPECT_EQ(world::ListUnit(world::mapHashTable.FindAt(9, 10)), plant);
}

TEST(UnitPlacementTest, APlacementTestDoesNotCountTheUnitOrItsParentInTheWay) {
  testing_support::GameWorld world;
  world::UNITINFO* builder = world.Create(world::kConstructor, 0, 3, 3);
  world::UNITINFO* marker = world.Create(kTank, 0, 3, 3);
  // The parent link is what excuses the builder on (3, 3). The tank on (4, 3) has no such tie to
  // the marker and blocks it.
  marker->SetParent(builder);
  world.Create(kTank, 0, 4, 3);
  EXPECT_TRUE(CanPlaceUnitAt(*marker, 3, 3, world::kMoveEveryTeamBlocks));
  EXPECT_FALSE(CanPlaceUnitAt(*marker, 4, 3, world::kMoveEveryTeamBlocks));
  // Both are back, the unit in front of its parent.
  core::ListNode* square = world::mapHashTable.FindAt(3, 3);
  ASSERT_NE(square, nullptr);
  // The test takes both units out of the square and puts them back, so the order of return
  // matters: the marker must head the chain again, as it did before.
  EXPECT_EQ(world::ListUnit(square), marker);
  ASSERT_NE(square->Next(), nullptr);
  EXPECT_EQ(world::ListUnit(square->Next()), builder);
}

}  // namespace
}  // namespace game
