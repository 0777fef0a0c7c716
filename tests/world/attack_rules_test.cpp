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

constexpr int kFighter = 59;
constexpr int kCorvette = 53;
constexpr int kGunboat = 54;
constexpr int kPowerPlant = 21;

class AttackRulesTest : public ::testing::Test {
 protected:
  AttackRulesTest() { world.UseMap({"..,~", "....", "...."}); }

  // A unit of team 1 on the square that team 0 sees.
  UNITINFO* Enemy(int type, int x, int y) {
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
    Unit(attacker)->flags |= c.attackerFlying ? kHovering : 0;
    Unit(target)->flags |= c.targetFlying ? kHovering : 0;
    EXPECT_EQ(CanUnitAttackUnitAt(*Unit(attacker), *Unit(target), PackSquare(c.x, 0)), c.hits) << c.what;
  }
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
  EXPECT_EQ(FindAttackTargetAtSquare(tank, 0, 0, false), enemy);
  enemy->visible_to[0] = 0;
  EXPECT_EQ(FindAttackTargetAtSquare(tank, 0, 0, false), nullptr);
  EXPECT_EQ(FindAttackTargetAtSquare(tank, 0, 0, true), enemy);
  enemy->orders = kOrderExploding;
  EXPECT_EQ(FindAttackTargetAtSquare(tank, 0, 0, true), nullptr);
  EXPECT_EQ(FindAttackTargetAtSquare(tank, -1, 0, true), nullptr);
  EXPECT_EQ(FindAttackTargetAtSquare(nullptr, 0, 0, true), nullptr);
}

TEST_F(AttackRulesTest, ATapeIsAttackedAsItsBuildingAndGroundCoverBehindAnOwnUnitIsSpared) {
  core::SmartPointer held = UnitWorld::Make(kTank, 0, 1, 2);
  UNITINFO* tank = Unit(held);
  UNITINFO* plant = Enemy(kPowerPlant, 2, 2);
  Enemy(kSmallTape, 1, 1)->parent_unit = plant;
  EXPECT_EQ(FindAttackTargetAtSquare(tank, 1, 1, false), plant);
  UNITINFO* road = Enemy(kRoad, 0, 2);
  EXPECT_EQ(FindAttackTargetAtSquare(tank, 0, 2, false), road);
  UnitWorld::Place(kTank, 0, 0, 2, 1);  // in front of the road
  EXPECT_EQ(FindAttackTargetAtSquare(tank, 0, 2, false), nullptr);
}

}  // namespace
}  // namespace world
