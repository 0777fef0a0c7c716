// The damage of one hit: falloff with distance, shields first, armor in proportion to the roll.
#include "game/damage.h"

#include <gtest/gtest.h>

#include "tests/world/unit_fixture.h"
#include "world/unit.h"
#include "world/unit_type_ids.h"

namespace game {
namespace {

using world_test::Unit;
using world_test::UnitWorld;

// Feeds ComputeDamage one attacker, target, distance and roll at a time and compares the returned
// points. The rows fit one path: attack times roll over 50, cut by distance, then shields, then
// armor. What the shields absorb is part of the result, so a hit of 10 on 12 points of shields
// still returns 10. Integer division drops fractions.
constexpr int kGroundAttackPlane = 60;
constexpr int kAlienGroundAttackPlane = 105;

TEST(ComputeDamageTest, ShieldsAbsorbFirstAndArmorTurnsAwayPartOfTheRest) {
  struct Case {
    const char* what;
    int attackerType;
    int attack;
    int targetType;
    int shields;
    int armor;
    int distance;
    int roll;
    // Points taken from shields and hits together: 9 shields and armor 20 against a hit of 10 give
    // 9 + 1 = 10.
    int damage;
  };
  // Armor shrinks with the roll: 20 against armor 4 gives 20 - 4 = 16 at roll 50, and a halved
  // roll gives 10 - 2 = 8. At three squares a roll of 150 makes 30, and 67 percent of it is 20.1,
  // so 20, where 66 percent would give 19. The last row multiplies 255 by 150, which is 38250 and
  // more than a signed 16-bit number holds.
  const Case cases[] = {
      {"plain hit at full strength", world::kTank, 10, world::kTank, 0, 0, 0, 50, 10},
      {"lowest roll", world::kTank, 10, world::kTank, 0, 0, 0, 25, 5},
      {"highest roll", world::kTank, 10, world::kTank, 0, 0, 0, 150, 30},
      {"all taken by the shields", world::kTank, 10, world::kTank, 12, 0, 0, 50, 10},
      {"armor never stops more than all but a point", world::kTank, 10, world::kTank, 9, 20, 0, 50, 10},
      {"armor floor on an open target", world::kTank, 10, world::kTank, 0, 100, 0, 50, 1},
      {"armor takes its share of the roll", world::kTank, 20, world::kTank, 0, 4, 0, 50, 16},
      {"plane against a submarine halves the roll", kGroundAttackPlane, 20, world::kSubmarine, 0, 4, 0, 50, 8},
      {"alien plane against an alien submarine", kAlienGroundAttackPlane, 20, world::kAlienSubmarine, 0, 4, 0, 50, 8},
      {"plane against a tank rolls in full", kGroundAttackPlane, 20, world::kTank, 0, 4, 0, 50, 16},
      {"one square off", world::kTank, 10, world::kTank, 0, 0, 1, 100, 16},
      {"two squares off", world::kTank, 10, world::kTank, 0, 0, 2, 100, 15},
      {"three squares off", world::kTank, 10, world::kTank, 0, 0, 3, 100, 13},
      {"three squares off at 67 percent, not 66", world::kTank, 10, world::kTank, 0, 0, 3, 150, 20},
      {"four squares off", world::kTank, 10, world::kTank, 0, 0, 4, 100, 10},
      {"five squares off", world::kTank, 10, world::kTank, 0, 0, 5, 100, 0},
      {"far off", world::kTank, 10, world::kTank, 0, 0, 40, 100, 0},
      {"attack beyond 16 bits of product", world::kTank, 255, world::kTank, 0, 0, 0, 150, 765},
  };
  UnitWorld world;
  for (const Case& c : cases) {
    // A new pair for each row keeps the strengths set for one row out of the next.
    core::SmartPointer attacker = UnitWorld::Make(c.attackerType, 0);
    core::SmartPointer target = UnitWorld::Make(c.targetType, 1);
    Unit(attacker)->effective_attack = static_cast<int16_t>(c.attack);
    Unit(target)->shield_strength = static_cast<int16_t>(c.shields);
    Unit(target)->armor = static_cast<int16_t>(c.armor);
    EXPECT_EQ(ComputeDamage(*Unit(attacker), *Unit(target), c.distance, c.roll), c.damage) << c.what;
  }
}

}  // namespace
}  // namespace game
