// Where a lightning bolt jumps: the nearest enemy within 3 squares that the cannon could hit.
#include "game/sight/lightning_target.h"

#include <gtest/gtest.h>

#include <functional>

#include "game/world_game_flow_services.h"
#include "tests/game/sight/sight_fixture.h"
#include "world/unit_flags.h"
#include "world/unit_type_ids.h"

namespace game {
namespace {

using game_test::SightWorld;

constexpr int kLightningCannon = 92;

// A bolt is a unit of its own, tied to the cannon that fired it through parent_unit. The finder is
// given only the bolt, so that link has to be set for a search to find anything.
struct Bolt {
  world::UNITINFO* cannon;
  core::SmartPointer bolt;
};

// A cannon of team 0 far away and its bolt on (x, y).
Bolt MakeBolt(SightWorld& world, int x, int y) {
  Bolt made;
  made.cannon = SightWorld::Place(kLightningCannon, 0, 0, 0, world.nextUnitId++);
  made.bolt = SightWorld::Make(world::kTank, 0, x, y, world.nextUnitId++);
  world_test::Unit(made.bolt)->parent_unit = made.cannon;
  return made;
}

world::UNITINFO* Enemy(SightWorld& world, int x, int y) {
  world::UNITINFO* enemy = SightWorld::Place(world::kTank, 1, x, y, world.nextUnitId++);
  // A unit with no hits left is passed over, so an enemy must be given some before it can be a
  // target.
  enemy->hits = 10;
  return enemy;
}

world::UNITINFO* Search(const Bolt& bolt) {
  // A new finder is built for each search, so a test can change units between two calls without
  // results carrying over.
  return LightningTargetFinder(*world_test::Unit(bolt.bolt)).Search();
}

TEST(LightningTarget, TheNearestEnemyWinsAndATieKeepsTheSquareScannedFirst) {
  SightWorld world;
  world.UseLandMap(16, 16);
  const Bolt bolt = MakeBolt(world, 8, 8);
  Enemy(world, 10, 8);                         // 4
  world::UNITINFO* east = Enemy(world, 9, 8);  // 1
  EXPECT_EQ(Search(bolt), east);
  // West is placed after east and is just as near, yet it wins: a tie is settled by the order in
  // which squares are scanned, not by the age of the units.
  world::UNITINFO* west = Enemy(world, 7, 8);  // 1, west comes first in the scan
  EXPECT_EQ(Search(bolt), west);
  WorldGameFlowServices services;
  EXPECT_EQ(services.FindLightningTarget(*world_test::Unit(bolt.bolt)), west);
}

TEST(LightningTarget, UnitsThatCannotBeStruckArePassedOver) {
  // Each entry makes a unit unfit in one way only. It is applied to the front unit and then to the
  // one behind it, and it also receives the bolt because one of the cases lies in the bolt's links
  // and not in the unit.
  const std::function<void(world::UNITINFO&, Bolt&)> exclusions[] = {
      [](world::UNITINFO& unit, Bolt&) { unit.team = 0; },
      [](world::UNITINFO& unit, Bolt&) { unit.flags &= ~world::kSelectable; },
      [](world::UNITINFO& unit, Bolt&) { unit.flags |= world::kGroundCover; },
      [](world::UNITINFO& unit, Bolt&) { unit.flags |= world::kTreeCover; },
      [](world::UNITINFO& unit, Bolt&) { unit.damage_pending = 1; },
      [](world::UNITINFO& unit, Bolt& bolt) {  // the bolt's current target, then its previous one
        // On the first call second_link is empty and takes the front unit. On the second call it
        // is taken, so first_link gets the unit behind, and both are held when the last search
        // runs.
        world::UNITINFO& held = *world_test::Unit(bolt.bolt);
        (held.second_link == 0 ? held.second_link : held.first_link) = &unit;
      },
      [](world::UNITINFO& unit, Bolt&) { unit.hits = 0; },
      [](world::UNITINFO& unit, Bolt&) { unit.status |= world::kStatusOffMap; },
      [](world::UNITINFO& unit, Bolt&) { unit.id = world::kNoUnitId; },
      [](world::UNITINFO& unit, Bolt&) { unit.status |= world::kStatusFrozen; },
      [](world::UNITINFO& unit, Bolt&) {  // the cannon hits no aircraft
        unit.flags =
            (unit.flags & ~world::kMobileUnitFlags) | world::kMobileAirUnit | world::kHovering;
      },
  };
  int index = 0;
  for (const auto& exclude : exclusions) {
    SCOPED_TRACE(index++);
    SightWorld world;
    world.UseLandMap(16, 16);
    Bolt bolt = MakeBolt(world, 8, 8);
    world::UNITINFO* behind = Enemy(world, 9, 8);
    world::UNITINFO* excluded = Enemy(world, 9, 8);  // in front of it on the square
    // This one is at 4 squared against 1 for the two on (9, 8), so it can win only when neither of
    // them qualifies.
    world::UNITINFO* farther = Enemy(world, 8, 10);
    exclude(*excluded, bolt);
    EXPECT_EQ(Search(bolt), behind) << "the next unit on the square";
    exclude(*behind, bolt);
    EXPECT_EQ(Search(bolt), farther);
    // The links may point at units of this pass's world, so they are emptied before that world
    // ends.
    world_test::Unit(bolt.bolt)->first_link = nullptr;
    world_test::Unit(bolt.bolt)->second_link = nullptr;
  }
}

TEST(LightningTarget, ThreeSquaresAtMostAndNothingWithoutACannon) {
  SightWorld world;
  world.UseLandMap(16, 16);
  Bolt bolt = MakeBolt(world, 8, 8);
  // Straight down, but 4 squares away: 16 > 9.
  Enemy(world, 8, 12);
  Enemy(world, 11, 10);  // 9 + 4 = 13 > 9
  EXPECT_EQ(Search(bolt), nullptr);
  // Exactly 3 squares away, 9 against a limit of 9, so the limit itself still counts as in reach.
  world::UNITINFO* edge = Enemy(world, 8, 5);
  EXPECT_EQ(Search(bolt), edge);
  world_test::Unit(bolt.bolt)->parent_unit = nullptr;
  EXPECT_EQ(Search(bolt), nullptr);
}

TEST(LightningTarget, HigherGroundHidesAnEnemyOnlyFromACannonThatNeedsAClearLine) {
  SightWorld world;
  // The hill of 200 is on square 2, between the bolt on 0 and the enemy on 3. The enemy is at the
  // edge of the reach, so only the hill can rule it out.
  world.UseHeightRow({0, 0, 200, 0});
  Bolt bolt = MakeBolt(world, 0, 0);
  world::UNITINFO* hidden = Enemy(world, 3, 0);
  EXPECT_EQ(Search(bolt), hidden);
  bolt.cannon->flags |= world::kDirectFire;
  EXPECT_EQ(Search(bolt), nullptr);
  world.SetSetting(core::SettingKey::line_of_sight, 0);  // the cannon's flag alone decides
  EXPECT_EQ(Search(bolt), nullptr);
}

}  // namespace
}  // namespace game
