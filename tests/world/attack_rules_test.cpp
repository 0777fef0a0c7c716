// The hit rule as the target finder by square uses it.
#include "world/attack_rules.h"

#include <gtest/gtest.h>

#include "tests/world/unit_fixture.h"
#include "world/point.h"
#include "world/unit.h"
#include "world/unit_orders.h"
#include "world/unit_type_ids.h"

namespace world {
namespace {

using world_test::Unit;
using world_test::UnitWorld;

// Checks the attack rules in two layers: yes/no judgements asked by type, by type flags or by
// unit, and finders that pick a unit from a square's list or a group's members. The fixture lays
// out a small map whose top row runs from land over coast to water, so a target's column decides
// its terrain. Enemies come from one helper that also makes them visible to team 0, the side most
// attackers belong to. The finder tests build up one scene step by step, so each expectation
// depends on the changes made before it.
constexpr int kFighter = 59;
constexpr int kCorvette = 53;
constexpr int kGunboat = 54;
constexpr int kPowerPlant = 21;

class AttackRulesTest : public ::testing::Test {
 protected:
  // Row 0 has land at x 0 and 1, coast at x 2 and water at x 3; rows 1 and 2 are all land. The
  // coast and inland cases below rely on these columns.
  AttackRulesTest() { world.UseMap({"..,~", "....", "...."}); }

  // A unit of team 1 on the square that team 0 sees.
  UNITINFO* Enemy(int type, int x, int y) {
    // Ids count up from 101, which keeps them apart from the small ids the tests pick by hand.
    UNITINFO* unit = UnitWorld::Place(type, 1, x, y, ++lastId_);
    unit->visible_to[0] = 1;
    return unit;
  }

  UnitWorld world;
  uint16_t lastId_ = 100;
};

TEST_F(AttackRulesTest, TheHitRuleByClassesAndItsExceptions) {
  struct Case {
    const char* what;
    int attacker;
    bool attackerFlying;
    int target;
    bool targetFlying;
    // Column of the target on row 0, which chooses the terrain under it; the attacker stands at
    // (0, 1) in each case.
    int x;
    bool hits;
  };
  const Case cases[] = {
      {"tank at a tank", kTank, false, kTank, false, 0, true},
      {"tank at a landed fighter", kTank, false, kFighter, false, 0, true},
      {"tank at a flying fighter", kTank, false, kFighter, true, 0, false},
      {"fighter at a flying fighter", kFighter, true, kFighter, true, 0, true},
      {"fighter at a landed fighter", kFighter, true, kFighter, false, 0, false},
      {"landed fighter at a flying fighter", kFighter, false, kFighter, true, 0, false},
      {"tank at a bridge", kTank, false, kBridge, false, 0, true},
      {"fighter at a bridge", kFighter, true, kBridge, false, 0, false},
      {"gunboat at a submarine", kGunboat, false, kSubmarine, false, 3, false},
      {"corvette at a submarine", kCorvette, false, kSubmarine, false, 3, true},
      {"corvette at a tank on the coast", kCorvette, false, kTank, false, 2, true},
      {"corvette at a tank inland", kCorvette, false, kTank, false, 1, false},
      {"incubator at infantry", kIncubator, false, kInfantry, false, 0, true},
      {"incubator at a tank", kIncubator, false, kTank, false, 0, false},
  };
  for (const Case& c : cases) {
    core::SmartPointer attacker = UnitWorld::Make(c.attacker, 0, 0, 1);
    core::SmartPointer target = UnitWorld::Make(c.target, 1, c.x, 0);
    // Flight is a flag on the unit, not on its type. OR-ing in 0 for a grounded unit leaves the
    // flags it was made with untouched.
    Unit(attacker)->flags |= c.attackerFlying ? kHovering : 0;
    Unit(target)->flags |= c.targetFlying ? kHovering : 0;
    EXPECT_EQ(CanUnitAttackUnitAt(*Unit(attacker), *Unit(target), PackSquare(c.x, 0)), c.hits) << c.what;
  }
  // The mask names only the classes a type may hit and is not the whole rule: a tank's mask holds
  // sea units, yet the type table below refuses it a submarine.
  EXPECT_EQ(GetTargetClassMask(kTank), kMobileSeaUnit | kMobileLandUnit | kStationary);
  EXPECT_EQ(GetTargetClassMask(kRoad), 0u);
}

TEST_F(AttackRulesTest, TheTargetOnASquareIsAnEnemyTheTeamSeesAndCanHit) {
  core::SmartPointer held = UnitWorld::Make(kTank, 0, 0, 1);
  UNITINFO* tank = Unit(held);
  EXPECT_EQ(FindAttackTargetAtSquare(tank, 0, 0, false), nullptr);
  UnitWorld::Place(kTank, 0, 0, 0, 1);  // own units are never targets
  EXPECT_EQ(FindAttackTargetAtSquare(tank, 0, 0, false), nullptr);
  UNITINFO* enemy = Enemy(kTank, 0, 0);
  // The own tank is still on this square, so the finder has to pass over it and go on to the enemy
  // instead of giving up at the first unit.
  EXPECT_EQ(FindAttackTargetAtSquare(tank, 0, 0, false), enemy);
  enemy->visible_to[0] = 0;
  EXPECT_EQ(FindAttackTargetAtSquare(tank, 0, 0, false), nullptr);
  // The last argument set to true drops the need for the team to see the target, so the enemy
  // hidden just above is found again.
  EXPECT_EQ(FindAttackTargetAtSquare(tank, 0, 0, true), enemy);
  // An exploding unit is no target even when sight is ignored.
  enemy->orders = kOrderExploding;
  EXPECT_EQ(FindAttackTargetAtSquare(tank, 0, 0, true), nullptr);
  // A square off the map and a null attacker both give null, so neither needs a check before the
  // call.
  EXPECT_EQ(FindAttackTargetAtSquare(tank, -1, 0, true), nullptr);
  EXPECT_EQ(FindAttackTargetAtSquare(nullptr, 0, 0, true), nullptr);
}

TEST_F(AttackRulesTest, ATapeIsAttackedAsItsBuildingAndGroundCoverBehindAnOwnUnitIsSpared) {
  core::SmartPointer held = UnitWorld::Make(kTank, 0, 1, 2);
  UNITINFO* tank = Unit(held);
  UNITINFO* plant = Enemy(kPowerPlant, 2, 2);
  // The tape lies on (1, 1) and its building on (2, 2). The finder follows parent_unit and returns
  // the building, a unit that is not on the square asked about.
  Enemy(kSmallTape, 1, 1)->parent_unit = plant;
  EXPECT_EQ(FindAttackTargetAtSquare(tank, 1, 1, false), plant);
  UNITINFO* road = Enemy(kRoad, 0, 2);
  EXPECT_EQ(FindAttackTargetAtSquare(tank, 0, 2, false), road);
  // The road alone was a valid target one step earlier; only the own tank sharing its square
  // changes the answer to null.
  UnitWorld::Place(kTank, 0, 0, 2, 1);  // in front of the road
  EXPECT_EQ(FindAttackTargetAtSquare(tank, 0, 2, false), nullptr);
}

TEST_F(AttackRulesTest, TheTypeFormsJudgeClassesSquaresAndTheFixedExceptions) {
  constexpr int kAntiAircraftTurret = 23;
  constexpr int kGroundAttackPlane = 60;
  constexpr int kHopperSeal = 139;
  constexpr int kSnowDevil = 140;
  const uint32_t coast = PackSquare(2, 0);
  const uint32_t inland = PackSquare(1, 0);
  // Outside the map of 4 by 3 squares.
  const uint32_t offMap = PackSquare(9, 9);
  struct Case {
    const char* what;
    int attacker;
    int target;
    bool hits;
  };
  const Case byType[] = {
      {"tank at a tank", kTank, kTank, true},
      {"tank at a fighter (type flags: in flight)", kTank, kFighter, false},
      {"fighter at a fighter", kFighter, kFighter, true},
      {"anti-aircraft turret at a tank", kAntiAircraftTurret, kTank, false},
      {"tank at a power plant", kTank, kPowerPlant, true},
      {"tank at a tape", kTank, kSmallTape, false},
      {"tank at a bridge", kTank, kBridge, true},
      {"tank at a water platform", kTank, kWaterPlatform, true},
      {"tank at a sea mine", kTank, kSeaMine, true},
      {"fighter at a bridge", kFighter, kBridge, false},
      {"gunboat at a submarine", kGunboat, kSubmarine, false},
      {"tank at a submarine", kTank, kSubmarine, false},
      {"sea mine at a submarine", kSeaMine, kSubmarine, true},
      {"ground-attack plane at a submarine", kGroundAttackPlane, kSubmarine, true},
      {"hopper seal at an alien submarine", kHopperSeal, kAlienSubmarine, true},
      {"land mine at a submarine", kLandMine, kSubmarine, false},
      {"incubator at infantry", kIncubator, kInfantry, true},
      {"incubator at a tank", kIncubator, kTank, false},
      {"incubator at a spawn", kIncubator, kSpawn, false},
      {"EW pod at a tank (electronic)", kEwPod, kTank, true},
      {"EW pod at infantry", kEwPod, kInfantry, false},
      {"knib at a power plant", kKnib, kPowerPlant, true},
      {"knib at a tank", kKnib, kTank, false},
      {"snow devil at a tank", kSnowDevil, kTank, true},
      {"road at a tank", kRoad, kTank, false},
      {"no type at a tank", -1, kTank, false},
      {"tank at no type", kTank, 141, false},
  };
  for (const Case& c : byType) {
    EXPECT_EQ(CanTypeAttackType(c.attacker, c.target), c.hits) << c.what;
    // Given the type's own flags, the flags form must agree with the type form in every row. The
    // IsUnitType test keeps the row with target 141, one past the last type, from indexing beyond
    // UnitTypes.
    EXPECT_EQ(CanTypeAttackFlags(c.attacker, c.target, IsUnitType(c.target) ? UnitTypes[c.target].flags : 0), c.hits)
        << c.what;
  }
  // A landed fighter's flags make it a land unit.
  EXPECT_TRUE(CanTypeAttackFlags(kTank, kFighter, kMobileLandUnit));
  // By type alone a fighter may hit a fighter, because the type flags say it flies. Passing land
  // flags for the same target turns the answer round, so the flags argument outweighs the type's
  // own flags.
  EXPECT_FALSE(CanTypeAttackFlags(kFighter, kFighter, kMobileLandUnit));
  // Ships that fire only on water.
  EXPECT_TRUE(CanTypeAttackTypeAt(kCorvette, kTank, coast));
  EXPECT_FALSE(CanTypeAttackTypeAt(kCorvette, kTank, inland));
  // A square off the map does not count as water, so a ship limited to water targets is refused
  // there.
  EXPECT_FALSE(CanTypeAttackTypeAt(kCorvette, kTank, offMap));
  EXPECT_TRUE(CanTypeAttackTypeAt(kTank, kTank, inland));
  EXPECT_TRUE(CanTypeAttackFlagsAt(kCorvette, kTank, kMobileLandUnit, coast));
  EXPECT_FALSE(CanTypeAttackFlagsAt(kCorvette, kTank, kMobileLandUnit, inland));
}

TEST_F(AttackRulesTest, TheUnitFormOnItsOwnSquareAndALandedAttacker) {
  constexpr int kGroundAttackPlane = 60;
  core::SmartPointer plane = UnitWorld::Make(kGroundAttackPlane, 0, 0, 1);
  core::SmartPointer corvette = UnitWorld::Make(kCorvette, 0, 3, 0);
  core::SmartPointer onCoast = UnitWorld::Make(kTank, 1, 2, 0);
  core::SmartPointer inland = UnitWorld::Make(kTank, 1, 1, 0);
  EXPECT_FALSE(CanUnitAttackUnit(*Unit(plane), *Unit(onCoast))) << "landed";
  // The same plane and target were refused one line earlier; hovering is the only thing that
  // changes.
  Unit(plane)->flags |= kHovering;
  EXPECT_TRUE(CanUnitAttackUnit(*Unit(plane), *Unit(onCoast)));
  EXPECT_TRUE(CanUnitAttackUnit(*Unit(corvette), *Unit(onCoast)));
  // This form takes no square and judges the target where it stands: the tank on (2, 0) is on the
  // coast and can be hit, the one on (1, 0) is not.
  EXPECT_FALSE(CanUnitAttackUnit(*Unit(corvette), *Unit(inland)));
  core::SmartPointer tape = UnitWorld::Make(kSmallTape, 1, 1, 1);
  // A tape is judged through its building, and with no parent unit set there is nothing to hit.
  EXPECT_FALSE(CanUnitAttackUnit(*Unit(inland), *Unit(tape))) << "a tape of no building";
}

TEST_F(AttackRulesTest, AHiddenTargetIsOneTheTeamDoesNotSee) {
  core::SmartPointer held = UnitWorld::Make(kTank, 0, 0, 1);
  UNITINFO* tank = Unit(held);
  UNITINFO* seen = Enemy(kTank, 1, 1);
  EXPECT_EQ(FindHiddenTargetAtSquare(tank, 1, 1), nullptr);
  // Placed directly and not through Enemy, so team 0 is not marked as seeing it.
  UNITINFO* mine = UnitWorld::Place(kLandMine, 1, 1, 1, 200);
  mine->status |= kStatusOffMap;  // in play or not
  EXPECT_EQ(FindHiddenTargetAtSquare(tank, 1, 1), mine);
  seen->visible_to[0] = 0;
  // Both units are now unseen by team 0, so the square's order decides, and the mine placed later
  // comes first.
  EXPECT_EQ(FindHiddenTargetAtSquare(tank, 1, 1), mine) << "the first in the square's order";
  EXPECT_EQ(FindHiddenTargetAtSquare(tank, 5, 5), nullptr);
  core::SmartPointer observerHeld = UnitWorld::Make(kTank, kNeutralTeam, 0, 1);
  EXPECT_EQ(FindHiddenTargetAtSquare(Unit(observerHeld), 1, 1), mine) << "team 6 sees all but mines";
}

TEST_F(AttackRulesTest, ASquareIsOccupiedByALandSeaOrStationaryUnitInPlay) {
  // The bridge serves mainly to name the square; the question is whether some unit there counts as
  // an occupant.
  UNITINFO* bridge = UnitWorld::Place(kBridge, 0, 3, 1, 1);
  EXPECT_FALSE(IsUnitSquareOccupied(*bridge)) << "ground cover does not count";
  UNITINFO* parked = UnitWorld::Place(kTank, 0, 3, 1, kNoUnitId);
  EXPECT_FALSE(IsUnitSquareOccupied(*bridge)) << "a unit without id";
  parked->id = 2;
  parked->status |= kStatusOffMap;
  EXPECT_FALSE(IsUnitSquareOccupied(*bridge)) << "off the map";
  // Clears the off-map bit. With the id set above, the tank now meets both conditions for
  // counting.
  parked->status = 0;
  EXPECT_TRUE(IsUnitSquareOccupied(*bridge));
  EXPECT_TRUE(IsUnitSquareOccupied(*parked)) << "the unit itself counts";
}

TEST_F(AttackRulesTest, GroupFindersAskTheMembers) {
  constexpr int kScout = 37;
  // The enemy will stand on (3, 0). The scout on (3, 2) is 2 squares away, within its range of 3,
  // while the tank on (0, 2) is too far off for its range of 1.
  world.Values(0, kTank).range = 1;
  world.Values(0, kTank).scan = 4;
  world.Values(0, kScout).range = 3;
  world.Values(0, kConstructor).scan = 7;
  UNITINFO* leader = UnitWorld::Place(kConstructor, 0, 0, 1, 1);
  UNITINFO* far = UnitWorld::Place(kTank, 0, 0, 2, 2);
  UNITINFO* near = UnitWorld::Place(kScout, 0, 3, 2, 3);
  UNITINFO* enemy = Enemy(kTank, 3, 0);
  EXPECT_EQ(FindGroupTargetAtSquare(leader, 3, 0), nullptr) << "no group";
  EXPECT_EQ(FindGroupMemberInRange(leader, *enemy), nullptr);
  EXPECT_EQ(GetGroupMaxReach(*leader), 7);
  // The leader joins itself first, which forms the group the others then join.
  leader->JoinGroup(*leader);
  far->JoinGroup(*leader);
  // A nonzero effective_attack is what makes a member count as armed in the range search.
  far->effective_attack = 4;
  EXPECT_EQ(FindGroupTargetAtSquare(leader, 3, 0), enemy) << "the tank can hit it, the constructor not";
  EXPECT_EQ(FindGroupMemberInRange(leader, *enemy), far) << "the only armed member, out of range";
  near->JoinGroup(*leader);
  near->effective_attack = 2;
  EXPECT_EQ(FindGroupMemberInRange(leader, *enemy), near) << "armed and in range";
  // Asked of the tank, whose own best is its scan of 4, the answer is still the constructor's scan
  // of 7, so the whole group is measured whichever member is asked.
  EXPECT_EQ(GetGroupMaxReach(*far), 7);
  near->effective_attack = 0;
  // Being armed outranks being in range: the scout still reaches the enemy but has no attack left,
  // so the distant tank is returned.
  EXPECT_EQ(FindGroupMemberInRange(leader, *enemy), far) << "the last armed member wins after the walk";
  far->effective_attack = 0;
  EXPECT_EQ(FindGroupMemberInRange(leader, *enemy), near) << "no armed member: the last that reaches";
  for (UNITINFO* member : {leader, far, near}) {
    member->LeaveGroup();
  }
}

}  // namespace
}  // namespace world
