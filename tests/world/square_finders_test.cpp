// The finders by square: the order on the square, tapes standing for their buildings, the teams'
// sight, and the square list changing under a walk.
#include "world/square_finders.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/world/unit_fixture.h"
#include "world/map_hash_table.h"
#include "world/screen_state.h"
#include "world/unit.h"
#include "world/unit_list_files.h"
#include "world/unit_orders.h"
#include "world/unit_type_ids.h"

namespace world {
namespace {

using testing_support::CallsNamed;
using world_test::UnitWorld;

// These numbers are passed to On() as unit types and have to agree with the type table the world
// is built with. The other kinds used below come from the shared headers.
constexpr int kPowerPlant = 21;
constexpr int kFighter = 59;
constexpr int kGunboat = 54;
// The unsigned literal becomes -1 as an int, which has all 32 bits set, so a finder that tests a
// unit's flags against this mask rejects nothing that carries at least one flag.
constexpr int kAnyUnit = 0xFFFFFFFF;

// Each test gets its own world and its own run of ids. Units are placed with On(), the finders are
// asked about a square, and SquareIds() shows the order of the list where that order matters.
class SquareFindersTest : public ::testing::Test {
 public:
  // Valid coordinates run from 0 to 7 on both axes; the off-map test relies on 8 being the first
  // value outside.
  SquareFindersTest() { world.UseLandMap(8, 8); }

  // The counter is raised before use, so ids start at 1 and do not repeat within a test, even
  // after DestroyGameUnits(). A newly placed unit goes to the front of its square's list, so the
  // order of On() calls is part of each test's setup.
  UNITINFO* On(int type, int team, int x = 2, int y = 2) { return UnitWorld::Place(type, team, x, y, ++lastId_); }

  // The ids of the units on the square, front first.
  static std::vector<int> SquareIds(int x, int y) {
    std::vector<int> ids;
    // FindAt() gives null for a square without units, so an empty square yields an empty vector.
    for (core::ListNode* node = mapHashTable.FindAt(static_cast<int16_t>(x), static_cast<int16_t>(y)); node != nullptr;
         node = node->Next()) {
      ids.push_back(ListUnit(node)->id);
    }
    return ids;
  }

  UnitWorld world;

 private:
  uint16_t lastId_ = 0;
};

TEST_F(SquareFindersTest, ATapeStandsForTheBuildingItMarks) {
  // The plant stands at (5, 5) and only the tape is on (2, 2), so an answer of plant can come only
  // through parent_unit.
  UNITINFO* plant = On(kPowerPlant, 0, 5, 5);
  UNITINFO* tape = On(kSmallTape, 0);
  tape->parent_unit = plant;
  EXPECT_EQ(FindSelectableUnitAtSquare(2, 2, kStationary), plant);
  EXPECT_EQ(FindTeamSelectableUnitAtSquare(2, 2, 0), plant);
  EXPECT_EQ(FindTeamUnitAtSquare(2, 2, 0, kAnyUnit), plant);
  // Only the tape is marked as seen by team 1, not the plant. Sight is therefore judged on the
  // unit that stands on the square, before the building is put in its place.
  tape->visible_to[1] = 1;
  EXPECT_EQ(FindVisibleEnemyAtSquare(1, 2, 2, kAnyUnit), plant);
  // A tape without its building is passed over.
  tape->parent_unit = nullptr;
  EXPECT_EQ(FindSelectableUnitAtSquare(2, 2, kStationary), nullptr);
  EXPECT_EQ(FindTeamSelectableUnitAtSquare(2, 2, 0), nullptr);
}

TEST_F(SquareFindersTest, ATeamsTankIsFoundBeforeTheRoadUnderItAndTheRoadWhenAlone) {
  UNITINFO* tank = On(kTank, 0);
  UNITINFO* road = On(kRoad, 0);  // in front of the tank on the square
  // Confirms that the road really is first in the list. Without this, the next check could pass
  // simply because the tank came first.
  EXPECT_EQ(SquareIds(2, 2).front(), road->id);
  EXPECT_EQ(FindTeamUnitAtSquare(2, 2, 0, kAnyUnit), tank);
  EXPECT_EQ(FindTeamUnitAtSquare(2, 2, 0, kStationary), road);  // the mask leaves only the road
  EXPECT_EQ(FindTeamUnitAtSquare(2, 2, 1, kAnyUnit), nullptr);
  EXPECT_EQ(FindTeamSelectableUnitAtSquare(2, 2, 0), tank);  // a road is ground cover
  EXPECT_EQ(FindGroundCoverAtSquare(2, 2), road);
  // The tank stays on the square's list and only its status changes, so the finder has to test the
  // status to fall back to the road.
  tank->status |= kStatusOffMap;
  EXPECT_EQ(FindTeamUnitAtSquare(2, 2, 0, kAnyUnit), road);
}

TEST_F(SquareFindersTest, UnitsOutOfPlayAndDepositMarkersAreNotFound) {
  UNITINFO* tank = On(kTank, 0);
  // Losing its id does not take the tank off the square's list; the finders have to recognise the
  // missing id themselves.
  tank->id = kNoUnitId;
  EXPECT_EQ(FindSelectableUnitAtSquare(2, 2, kAnyUnit), nullptr);
  EXPECT_EQ(FindTeamSelectableUnitAtSquare(2, 2, 0), nullptr);
  On(kMaterialDeposit, kNeutralTeam);
  // With the tank and the deposit both on the square the answer is still null, so ground cover is
  // chosen by type and not by being neutral or lying underneath.
  EXPECT_EQ(FindGroundCoverAtSquare(2, 2), nullptr);
  UNITINFO* tree = On(kTree, kNeutralTeam);
  EXPECT_EQ(FindGroundCoverAtSquare(2, 2), tree);
  UNITINFO* plane = On(kFighter, 0);
  // The plane is on the list and has a valid id, so hovering is what hides it from the team
  // finder. The general finder still returns it when the mask asks for mobile air units.
  plane->flags |= kHovering;
  EXPECT_EQ(FindTeamSelectableUnitAtSquare(2, 2, 0), nullptr);  // in flight
  EXPECT_EQ(FindSelectableUnitAtSquare(2, 2, kMobileAirUnit), plane);
}

TEST_F(SquareFindersTest, EveryFinderAnswersNothingOffTheMap) {
  // The tank sits in the corner so that a bad coordinate would show: -1 clamped to 0, or 8 wrapped
  // round to 0, would lead the first two finders to it.
  On(kTank, 0, 0, 0);
  for (auto [x, y] : {std::pair{-1, 0}, {0, -1}, {8, 0}, {0, 8}}) {
    EXPECT_EQ(FindSelectableUnitAtSquare(x, y, kAnyUnit), nullptr);
    EXPECT_EQ(FindTeamUnitAtSquare(x, y, 0, kAnyUnit), nullptr);
    EXPECT_EQ(FindBridgeAtSquare(x, y), nullptr);
    EXPECT_EQ(FindClearableRubbleAtSquare(0, x, y), nullptr);
  }
}

TEST_F(SquareFindersTest, TheTeamsSightDecidesWhichEnemiesAreFound) {
  UNITINFO* enemy = On(kTank, 1);
  // The checks that follow change one condition at a time on the same tank, and each builds on the
  // state left by the one before, so their order matters.
  EXPECT_EQ(FindVisibleEnemyAtSquare(0, 2, 2, kAnyUnit), nullptr);
  EXPECT_EQ(FindVisibleEnemyAtSquare(kNeutralTeam, 2, 2, kAnyUnit), enemy);  // the observer
  EXPECT_EQ(FindVisibleEnemyAtSquare(1, 2, 2, kAnyUnit), nullptr);           // its own team
  GameScreenState().SeeAll = 1;
  EXPECT_EQ(FindVisibleEnemyAtSquare(0, 2, 2, kAnyUnit), enemy);
  // SeeAll has to be cleared again before visible_to is set, or the next check would pass without
  // the team's own sight being consulted.
  GameScreenState().SeeAll = 0;
  enemy->visible_to[0] = 1;
  EXPECT_EQ(FindVisibleEnemyAtSquare(0, 2, 2, kAnyUnit), enemy);
  EXPECT_EQ(FindVisibleEnemyAtSquare(0, 2, 2, kMobileAirUnit), nullptr);
  enemy->orders = kOrderExploding;
  EXPECT_EQ(FindVisibleEnemyAtSquare(0, 2, 2, kAnyUnit), nullptr);
  // The order is put back to a harmless one so that the final state alone accounts for the null
  // answer below.
  enemy->orders = kOrderAwaiting;
  enemy->state = kStateFinal;
  EXPECT_EQ(FindVisibleEnemyAtSquare(0, 2, 2, kAnyUnit), nullptr);

  // The mine gets a square of its own, since the tank on (2, 2) would confuse the answers. Its
  // visible_to is never set, yet FindEnemyMineAtSquare() returns it to team 0: that finder does
  // not depend on sight.
  UNITINFO* mine = On(kLandMine, 1, 3, 3);
  EXPECT_EQ(FindVisibleEnemyAtSquare(kNeutralTeam, 3, 3, kAnyUnit), nullptr);  // the observer sees no mines
  mine->status |= kStatusOffMap;
  EXPECT_EQ(FindEnemyMineAtSquare(0, 3, 3), mine);  // in play or not
  EXPECT_EQ(FindEnemyMineAtSquare(1, 3, 3), nullptr);
}

TEST_F(SquareFindersTest, MarkersAndBridges) {
  On(kTank, 0);
  // Both markers share the square with team 0's tank. The slab is in front, so finding the cone
  // for team 1 means passing over another team's marker, and the tank must not be taken for one.
  UNITINFO* cone = On(kSmallCone, 1);
  UNITINFO* slab = On(kSmallSlab, 0);
  EXPECT_EQ(FindTeamMarkerAtSquare(0, 2, 2), slab);
  EXPECT_EQ(FindTeamMarkerAtSquare(1, 2, 2), cone);
  EXPECT_EQ(FindBridgeAtSquare(2, 2), nullptr);
  UNITINFO* bridge = On(kAlienBridge, 0);
  EXPECT_EQ(FindBridgeAtSquare(2, 2), bridge);
}

TEST_F(SquareFindersTest, LargeRubbleIsClearableOnlyWhenABulldozerCanReachItsWholeFootprint) {
  UNITINFO* small = On(kSmallRubble, kNeutralTeam, 3, 3);
  EXPECT_EQ(FindClearableRubbleAtSquare(0, 3, 3), small);
  UNITINFO* large = On(kLargeRubble, kNeutralTeam, 2, 2);  // covers (2, 2) to (3, 3)
  // Both heaps now cover (3, 3). The large one is found from a square that is not its own (2, 2)
  // corner, because it is listed on all the squares it covers.
  EXPECT_EQ(FindClearableRubbleAtSquare(0, 3, 3), large);
  On(kTank, 0, 2, 3);  // stands on another square of the footprint
  // The tank is on (2, 3), not on the square asked about. One blocked square of the four is enough
  // to refuse the whole heap.
  EXPECT_EQ(FindClearableRubbleAtSquare(0, 3, 3), nullptr);
  EXPECT_EQ(FindClearableRubbleAtSquare(0, 2, 3), large);  // the square being cleared from may be taken
}

TEST_F(SquareFindersTest, GroundObjectsAreRemovedByKindWhileTheSquareListChanges) {
  // The hook unlinks the unit while RemoveGroundObjectsAtSquare() is still walking the list, so
  // the walk has to have its next node before it destroys the current one.
  world.gameFlow.destroyUnit = [](UNITINFO& unit) { mapHashTable.RemoveUnit(&unit); };
  struct Case {
    bool slabs;
    bool rubbleAndTrees;
    bool roads;
    std::vector<int> left;  // types, front first
  };
  // Units are placed tank first and tape last, so the lists read in reverse. The tape and the cone
  // go in every case; the flags add the slab, the rubble and tree, or the road. The tank always
  // stays.
  const Case cases[] = {
      {false, false, false, {kTree, kSmallRubble, kSmallSlab, kRoad, kTank}},
      {true, false, false, {kTree, kSmallRubble, kRoad, kTank}},
      {false, true, true, {kSmallSlab, kTank}},
  };
  for (const Case& c : cases) {
    for (int type : {kTank, kRoad, kSmallSlab, kSmallRubble, kSmallCone, kTree, kSmallTape}) {
      On(type, 0);
    }
    RemoveGroundObjectsAtSquare(2, 2, c.slabs, c.rubbleAndTrees, c.roads);
    std::vector<int> left;
    for (core::ListNode* node = mapHashTable.FindAt(2, 2); node != nullptr; node = node->Next()) {
      left.push_back(ListUnit(node)->unit_type);
    }
    EXPECT_EQ(left, c.left);
    // Clears the survivors, which would otherwise be counted in the next case's list.
    DestroyGameUnits();
  }
  // Removing everything of the square empties it, its entry going with its last unit.
  On(kSmallTape, 0);
  RemoveGroundObjectsAtSquare(2, 2, false, false, false);
  EXPECT_EQ(mapHashTable.FindAt(2, 2), nullptr);
  // The removals are the cone and tape (2), those and the slab (3), those with the rubble, tree
  // and road (5), and the lone tape (1), 11 in all. The cleanup between cases must not log under
  // this name.
  EXPECT_EQ(CallsNamed(world.calls, "DestroyUnitObject").size(), 2u + 3u + 5u + 1u);
}

TEST_F(SquareFindersTest, CarriersTakeTheUnitsTheirKindHolds) {
  struct Case {
    int carrier;
    int unit;
    bool takes;
  };
  const Case cases[] = {
      {kDepot, kTank, true},       {kApc, kTank, false},         {kApc, kInfantry, true},
      {kSeaTransport, kTank, true}, {kHive, kTank, true},        {kDock, kGunboat, true},
      {kDock, kTank, false},       {kSeaPen, kGunboat, true},    {kHangar, kFighter, true},
      {kNest, kFighter, true},     {kDepot, kFighter, false},    {kHangar, kInfantry, false},
  };
  for (const Case& c : cases) {
    UNITINFO* carrier = On(c.carrier, 0);
    // The unit is made for (1, 2), next to the carrier, so the carrier on (2, 2) is the one being
    // asked about.
    core::SmartPointer unit = UnitWorld::Make(c.unit, 0, 1, 2);
    EXPECT_EQ(FindCarrierAtSquare(*world_test::Unit(unit), 2, 2), c.takes ? carrier : nullptr)
        << c.carrier << " " << c.unit;
    // A unit of the same type but of team 1 is refused in all the cases, so ownership is needed as
    // well as a fitting kind.
    core::SmartPointer enemy = UnitWorld::Make(c.unit, 1, 1, 2);
    EXPECT_EQ(FindCarrierAtSquare(*world_test::Unit(enemy), 2, 2), nullptr);
    // The next carrier has to be alone on the square, or an earlier one that accepts the unit
    // could answer for it.
    DestroyGameUnits();
  }
}

TEST_F(SquareFindersTest, CyclingSelectsTheNextUnitAndKeepsALoneUnitInFront) {
  UNITINFO* first = On(kTank, 0);
  EXPECT_EQ(CycleUnitAtSquare(first, 2, 2), first);
  EXPECT_EQ(SquareIds(2, 2), (std::vector<int>{first->id}));
  UNITINFO* second = On(kTank, 0);
  // The list starts as second, first. Cycling sends the front unit to the back and returns the new
  // front, giving first, second; the call after it turns the list round again.
  EXPECT_EQ(CycleUnitAtSquare(second, 2, 2), first);
  EXPECT_EQ(SquareIds(2, 2), (std::vector<int>{first->id, second->id}));
  EXPECT_EQ(CycleUnitAtSquare(first, 2, 2), second);
  EXPECT_EQ(SquareIds(2, 2), (std::vector<int>{second->id, first->id}));
}

TEST_F(SquareFindersTest, CyclingNeverSelectsTheGroundCoverUnderAUnit) {
  UNITINFO* road = On(kRoad, 0);
  UNITINFO* tank = On(kTank, 0);
  // The road is the only other unit, and it is not a candidate. The tank is returned and has to
  // end up in front again, because a plain rotation would leave the road on top.
  EXPECT_EQ(CycleUnitAtSquare(tank, 2, 2), tank);
  EXPECT_EQ(SquareIds(2, 2), (std::vector<int>{tank->id, road->id}));
}

}  // namespace
}  // namespace world
