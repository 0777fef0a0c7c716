// The global unit lists: which lists a unit's flags choose, and the order inside them.
#include "world/unit_lists.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "tests/world/unit_fixture.h"
#include "world/unit.h"
#include "world/unit_flags.h"
#include "world/unit_list_files.h"
#include "world/unit_path.h"

namespace world {
namespace {

using world_test::Ids;
using world_test::Unit;
using world_test::UnitWorld;

constexpr int kTank = 38;
constexpr int kRoad = 13;
constexpr int kLandMine = 29;
constexpr int kTorpedo = 122;
constexpr int kPlatform = 81;
constexpr int kExplosion = 31;
constexpr int kFighter = 59;

class UnitListsTest : public ::testing::Test {
 protected:
  // A unit of the type with its id as its name in the lists, on square (x, y).
  UNITINFO* Add(int type, uint16_t id, int x = 0, int y = 0, uint32_t flags = 0) {
    core::SmartPointer unit = UnitWorld::Make(type, 0, x, y, id);
    if (flags != 0) {
      Unit(unit)->flags = flags;
    }
    AddUnitToLists(Unit(unit), 0);
    return Unit(unit);
  }

  UnitWorld world;
};

TEST_F(UnitListsTest, FlagsChooseTheLists) {
  struct Case {
    uint32_t flags;
    std::vector<const core::SmartList*> lists;
  };
  const Case cases[] = {
      {kMobileLandUnit, {&MobileUnits, &MapOrderedUnits}},
      {kMobileSeaUnit | kGroundCover, {&MobileUnits, &MapOrderedUnits}},  // rule 1 before rule 2
      {kStationary | kGroundCover, {&GroundCoverUnits}},
      {kStationary, {&StationaryUnits, &MapOrderedUnits}},
      {kMobileAirUnit | kHovering, {&AirborneUnits}},
      {kMobileAirUnit, {&MobileUnits, &MapOrderedUnits}},
      {kMissileUnit | kGroundCover, {&GroundCoverUnits}},
      {kMissileUnit, {&ProjectileUnits}},
      {kTreeCover, {}},
  };
  const std::vector<const core::SmartList*> all = {&MobileUnits, &StationaryUnits, &GroundCoverUnits,
                                                   &AirborneUnits, &ProjectileUnits, &MapOrderedUnits};
  for (const Case& c : cases) {
    Add(kTank, 1, 0, 0, c.flags);
    for (const core::SmartList* list : all) {
      const bool wanted = std::find(c.lists.begin(), c.lists.end(), list) != c.lists.end();
      EXPECT_EQ(list->count, wanted ? 1 : 0) << std::hex << c.flags;
    }
    DestroyGameUnits();
  }
}

TEST_F(UnitListsTest, APassedFlagWordDecidesInPlaceOfTheUnitsOwnFlags) {
  core::SmartPointer plane = UnitWorld::Make(kFighter, 0, 3, 3, 9);
  Unit(plane)->flags |= kHovering;
  // Landing: the flags it will have.
  AddUnitToLists(Unit(plane), Unit(plane)->flags & ~kHovering);
  EXPECT_EQ(MobileUnits.count, 1);
  EXPECT_EQ(AirborneUnits.count, 0);
  // But a unit in flight is never sorted into the map order.
  EXPECT_EQ(MapOrderedUnits.count, 0);
}

TEST_F(UnitListsTest, TheMapOrderRunsByRowsTopDownAndRightToLeftWithinARow) {
  Add(kTank, 1, 5, 5);
  Add(kTank, 2, 2, 5);
  Add(kTank, 3, 7, 5);
  Add(kTank, 4, 0, 9);
  Add(kTank, 5, 9, 1);
  Add(kTank, 6, 5, 5);  // a second unit on square (5, 5) goes in front of the first
  Add(kExplosion, 7, 5, 5, kStationary | kExploding);  // an explosion just behind the first
  Add(kExplosion, 8, 0, 9, kStationary | kExploding);  // bottom-left: behind everything
  EXPECT_EQ(Ids(MapOrderedUnits), (std::vector<int>{5, 3, 6, 7, 1, 2, 4, 8}));
}

TEST_F(UnitListsTest, AUnitThatChangesSquareTakesItsNewPlace) {
  UNITINFO* a = Add(kTank, 1, 1, 1);
  Add(kTank, 2, 1, 2);
  a->grid_y = 3;
  SortUnitIntoMapList(a);
  EXPECT_EQ(Ids(MapOrderedUnits), (std::vector<int>{2, 1}));
  a->flags |= kHovering;
  a->grid_y = 0;
  SortUnitIntoMapList(a);  // in flight: left where it was
  EXPECT_EQ(Ids(MapOrderedUnits), (std::vector<int>{2, 1}));
}

TEST_F(UnitListsTest, TheMapOrderStaysWhatSortingFromTheHeadWouldGiveWhileUnitsMoveAndGo) {
  // The order the list must have: each sort takes the unit out and walks from the head.
  std::vector<UNITINFO*> expected;
  const auto sortExpected = [&expected](UNITINFO* unit) {
    std::erase(expected, unit);
    const auto stop = std::find_if(expected.begin(), expected.end(), [unit](const UNITINFO* other) {
      return !(other->grid_y < unit->grid_y || (other->grid_y == unit->grid_y && other->grid_x > unit->grid_x));
    });
    expected.insert((unit->flags & kExploding) != 0 && stop != expected.end() ? stop + 1 : stop, unit);
  };
  std::mt19937 random(5);
  std::vector<UNITINFO*> units;
  for (uint16_t id = 1; id <= 150; ++id) {
    units.push_back(Add(kTank, id, static_cast<int>(random() % 20), static_cast<int>(random() % 20)));
    sortExpected(units.back());
  }
  for (int move = 0; move < 3000; ++move) {
    UNITINFO* unit = units[random() % units.size()];
    switch (random() % 10) {
      case 0:  // a jump anywhere
        unit->grid_x = static_cast<int16_t>(random() % 20);
        unit->grid_y = static_cast<int16_t>(random() % 20);
        break;
      case 1:  // taken out of the list by other code
        MapOrderedUnits.Remove(unit);
        std::erase(expected, unit);
        continue;
      case 2: {  // an explosion appears
        UNITINFO* blast = Add(kExplosion, static_cast<uint16_t>(1000 + move), unit->grid_x, unit->grid_y,
                              kStationary | kExploding);
        sortExpected(blast);
        continue;
      }
      default: {  // a step to a neighbouring square
        const Point step = DirectionStep(static_cast<int>(random() % kDirections));
        unit->grid_x = static_cast<int16_t>(std::clamp(unit->grid_x + step.x, 0, 19));
        unit->grid_y = static_cast<int16_t>(std::clamp(unit->grid_y + step.y, 0, 19));
        break;
      }
    }
    SortUnitIntoMapList(unit);
    sortExpected(unit);
    ASSERT_EQ(MapOrderedUnits.count, static_cast<int16_t>(expected.size())) << "move " << move;
  }
  std::vector<int> expectedIds;
  for (const UNITINFO* unit : expected) {
    expectedIds.push_back(unit->id);
  }
  EXPECT_EQ(Ids(MapOrderedUnits), expectedIds);
}

TEST_F(UnitListsTest, AUnitTakenOutOfTheMapOrderIsHeldByNothingThere) {
  // Units come and go on squares with others standing by; one that left every list goes at once.
  UNITINFO* tank = Add(kTank, 1, 5, 5);
  Add(kTank, 2, 3, 4);
  Add(kTank, 3, 6, 6);
  for (uint16_t id = 100; id < 150; ++id) {
    for (const uint32_t flags : {kStationary | kExploding, kStationary}) {
      const int destroyed = world_test::CountedUnit::destroyed;
      UNITINFO* blast = Add(kExplosion, id, 5, 5, flags);
      StationaryUnits.Remove(blast);
      RemoveUnitFromMapList(blast);
      EXPECT_EQ(world_test::CountedUnit::destroyed, destroyed + 1)
          << "unit " << id << " flags " << flags;
    }
    tank->grid_y = static_cast<int16_t>(id % 2 == 0 ? 5 : 6);  // a neighbour moves to and fro
    SortUnitIntoMapList(tank);
  }
  EXPECT_EQ(Ids(MapOrderedUnits), (std::vector<int>{2, 3, 1}));
}

TEST_F(UnitListsTest, TheTearDownLetsGoOfEveryUnitTheMapOrderEverHeld) {
  for (uint16_t id = 1; id <= 20; ++id) {
    UNITINFO* unit = Add(kTank, id, id % 5, id % 7);
    unit->grid_y = static_cast<int16_t>(unit->grid_y + 1);
    SortUnitIntoMapList(unit);
  }
  MobileUnits.Clear();
  DestroyGameUnits();
  EXPECT_EQ(world_test::CountedUnit::destroyed, 20);
}

TEST_F(UnitListsTest, GroundCoverLiesInLayers) {
  EXPECT_EQ(GroundCoverLayer(kTorpedo), 1);
  EXPECT_EQ(GroundCoverLayer(kPlatform), 2);
  EXPECT_EQ(GroundCoverLayer(kRoad), 3);
  EXPECT_EQ(GroundCoverLayer(5), 4);
  EXPECT_EQ(GroundCoverLayer(kLandMine), 5);
  EXPECT_EQ(GroundCoverLayer(7), 6);
  Add(kRoad, 1);
  Add(kLandMine, 2);  // a mine after the road
  Add(kRoad, 3);      // a second road before the first
  Add(kPlatform, 4);
  Add(kTorpedo, 5, 0, 0, kMissileUnit | kGroundCover);  // a torpedo at the front
  EXPECT_EQ(Ids(GroundCoverUnits), (std::vector<int>{5, 4, 3, 1, 2}));
}

TEST_F(UnitListsTest, FlyingProjectilesGoAheadOfExplodingOnes) {
  Add(123, 1, 0, 0, kMissileUnit);
  Add(123, 2, 0, 0, kMissileUnit | kExploding);
  Add(123, 3, 0, 0, kMissileUnit);  // behind the flying one, ahead of the exploding one
  Add(123, 4, 0, 0, kMissileUnit | kExploding);
  EXPECT_EQ(Ids(ProjectileUnits), (std::vector<int>{1, 3, 4, 2}));
}

TEST_F(UnitListsTest, AnEmergencyStopEndsAMoveAtTheNextSquareOnlyForAUnitWithHits) {
  auto* path = new world_test::TestPath;
  struct Case {
    int32_t order;
    int32_t state;
    uint8_t hits;
    bool stops;
  };
  const Case cases[] = {{2, 3, 5, true}, {2, 2, 5, true}, {2, 1, 5, false}, {25, 3, 5, false}, {2, 3, 0, false}};
  uint16_t id = 0;
  for (const Case& c : cases) {
    core::SmartPointer unit = UnitWorld::Make(kTank, 0, 0, 0, ++id);
    Unit(unit)->path = path;
    Unit(unit)->orders = c.order;
    Unit(unit)->state = c.state;
    Unit(unit)->hits = c.hits;
    PendingUnitEvents.PushBack(new UnitEventEmergencyStop(Unit(unit)));
  }
  EXPECT_TRUE(path->blocked.empty());  // queued, not yet fired
  for (core::ListNode* node = PendingUnitEvents.Head(); node != nullptr; node = node->Next()) {
    static_cast<UnitEvent*>(node->payload.Get())->Fire();
  }
  EXPECT_EQ(path->blocked, (std::vector<int>{1, 2}));
}

}  // namespace
}  // namespace world
