// A projectile's arrival, a gas weapon's cloud, and the lightning bolt's jumps.
#include <gtest/gtest.h>

#include <map>

#include "tests/world/unit_fixture.h"
#include "world/game_flow_state.h"
#include "world/unit.h"
#include "world/unit_orders.h"
#include "world/unit_type_ids.h"

namespace world {
namespace {

using testing_support::CallLog;
using testing_support::CallsNamed;
using world_test::UnitWorld;

constexpr int kMissileCrawler = 41;
constexpr int kBiobombCrawler = 94;  // a gas weapon
constexpr int kMissile = 121;
constexpr int kPlasmaBall = 125;

// Team 0 does the shooting and team 1 supplies the victims. The game-flow callbacks are replaced
// here, so a test reads the outcome from hit, from world.calls and from the state the units are
// left in.
class UnitProjectilesTest : public ::testing::Test {
 protected:
  UnitProjectilesTest() {
    world.UseLandMap(12, 12);
    for (int type : {kTank, kMissileCrawler, kBiobombCrawler, kLightningCannon}) {
      world.Values(0, type).attack = 10;
      world.Values(1, type).hits = 200;
    }
    // Each report of damage is stored under the victim's id as the distance it came with, so the
    // list shows both how often a unit was hit and how far off each hit was counted.
    world.gameFlow.onDamage = [this](const UNITINFO&, const UNITINFO& target, int distance, int) {
      hit[target.id].push_back(distance);
    };
    // The new unit is really placed on the map, so a test can fetch it from its square afterwards.
    world.gameFlow.createUnit = [](int type, int team, int x, int y, int, bool) {
      return UnitWorld::Place(type, team, x, y, 500);
    };
    // Removal just marks the unit with orders -1, which leaves it readable for the checks that
    // follow.
    world.gameFlow.destroyUnit = [](UNITINFO& unit) { unit.orders = -1; };
    GameFlow().WindSpeed = 1;
    GameFlow().WindDirection = 4;
  }

  // A projectile of the shooter that landed on (x, y) with its victim in the second link.
  UNITINFO* Landed(int type, UNITINFO* shooter, UNITINFO* victim, int x, int y) {
    UNITINFO* projectile = UnitWorld::Place(type, 0, x, y, kNoUnitId);
    projectile->parent_unit = shooter;
    projectile->second_link = victim;
    return projectile;
  }

  UnitWorld world;
  std::map<int, std::vector<int>> hit;
};

TEST_F(UnitProjectilesTest, TheShooterResolvesTheShotWhereTheProjectileLanded) {
  UNITINFO* crawler = UnitWorld::Place(kMissileCrawler, 0, 1, 1, 1);
  UNITINFO* victim = UnitWorld::Place(kTank, 1, 5, 5, 8193);
  UNITINFO* missile = Landed(kMissile, crawler, victim, 5, 5);
  missile->ProjectileArrived();
  EXPECT_EQ(hit[victim->id], std::vector<int>{0});
  EXPECT_EQ(CallsNamed(world.calls, "DestroyUnitObject"), CallLog{"DestroyUnitObject(65535)"});
  EXPECT_TRUE(CallsNamed(world.calls, "CreateUnit").empty());

  // Emptied so that the count below covers the second missile alone.
  world.calls.clear();
  Landed(kMissile, nullptr, victim, 5, 5)->ProjectileArrived();
  EXPECT_EQ(CallsNamed(world.calls, "DestroyUnitObject").size(), 1u) << "the shooter is gone: the missile goes";
}

TEST_F(UnitProjectilesTest, AGasWeaponLeavesADriftingCloud) {
  // The same missile type left no cloud when the other crawler fired it: the shooter's type
  // decides, not the projectile's.
  UNITINFO* crawler = UnitWorld::Place(kBiobombCrawler, 0, 1, 1, 1);
  UNITINFO* victim = UnitWorld::Place(kTank, 1, 5, 5, 8193);
  Landed(kMissile, crawler, victim, 5, 5)->ProjectileArrived();
  EXPECT_EQ(CallsNamed(world.calls, "CreateUnit"), CallLog{"CreateUnit(126, 0, 5, 5, 0, 0)"});
  // Victim, missile and cloud all share this square; the cloud was placed last and so stands at
  // its front.
  UNITINFO* cloud = ListUnit(mapHashTable.FindAt(5, 5));
  ASSERT_EQ(cloud->unit_type, kGasCloud);
  EXPECT_EQ(cloud->parent_unit.Get(), crawler);
  EXPECT_EQ(cloud->orders, kOrderMoving);
  EXPECT_EQ(cloud->target_grid_y, 6) << "downwind, south";
}

TEST_F(UnitProjectilesTest, ABoltJumpsTwiceAtMostThenGoes) {
  UNITINFO* cannon = UnitWorld::Place(kLightningCannon, 0, 1, 1, 1);
  UNITINFO* first = UnitWorld::Place(kTank, 1, 5, 5, 8193);
  UNITINFO* second = UnitWorld::Place(kTank, 1, 6, 7, 8194);
  UNITINFO* third = UnitWorld::Place(kTank, 1, 8, 7, 8195);
  UNITINFO* bolt = Landed(kPlasmaBall, cannon, first, 5, 5);
  // One answer is used up per search for a target. The third is a spare: it must still be there at
  // the end, which proves that the last arrival did not search at all.
  std::vector<UNITINFO*> next = {second, third, third};
  world.gameFlow.lightningTarget = [&next](UNITINFO&) {
    UNITINFO* answer = next.front();
    next.erase(next.begin());
    return answer;
  };
  bolt->ProjectileArrived();
  EXPECT_EQ(bolt->bolt_jumps, 1);
  EXPECT_EQ(bolt->first_link.Get(), first);
  EXPECT_EQ(bolt->second_link.Get(), second);
  EXPECT_EQ(bolt->orders, kOrderMoving);
  EXPECT_EQ(bolt->target_grid_x, 6);
  EXPECT_EQ(bolt->target_grid_y, 7);

  // No movement runs in this test, so the bolt is set down by hand on the second victim's square
  // and made to wait as if it had arrived.
  bolt->grid_x = 6;
  bolt->grid_y = 7;
  bolt->orders = kOrderAwaiting;
  bolt->ProjectileArrived();
  EXPECT_EQ(bolt->bolt_jumps, 2);
  EXPECT_EQ(bolt->second_link.Get(), third);
  bolt->grid_x = 8;
  bolt->ProjectileArrived();
  EXPECT_EQ(bolt->orders, -1) << "removed after two jumps, whatever is near";
  EXPECT_EQ(next.size(), 1u);
  EXPECT_EQ(hit[first->id], std::vector<int>{0});
  // The reported distance grows by 2 for each jump already made: 0 for the first victim, 2 after
  // one jump, 4 after two.
  EXPECT_EQ(hit[second->id], std::vector<int>{2}) << "each jump weakens the bolt";
  EXPECT_EQ(hit[third->id], std::vector<int>{4});
}

TEST_F(UnitProjectilesTest, ABoltWithNobodyToJumpToFizzles) {
  UNITINFO* cannon = UnitWorld::Place(kLightningCannon, 0, 1, 1, 1);
  UNITINFO* first = UnitWorld::Place(kTank, 1, 5, 5, 8193);
  UNITINFO* bolt = Landed(kPlasmaBall, cannon, first, 5, 5);
  bolt->ProjectileArrived();
  EXPECT_EQ(bolt->orders, kOrderExploding);
  EXPECT_EQ(bolt->state, 22);
  UNITINFO* empty = Landed(kPlasmaBall, cannon, nullptr, 5, 5);
  empty->ProjectileArrived();
  EXPECT_EQ(empty->orders, -1) << "a bolt without a victim goes";

  // For a remote player's bolt the jump is counted, but the bolt then stands and waits instead of
  // fizzling for want of a target.
  teams[0].kind = kTeamRemoteHuman;
  UNITINFO* remote = Landed(kPlasmaBall, cannon, first, 5, 5);
  remote->LightningJump();
  EXPECT_EQ(remote->bolt_jumps, 1);
  EXPECT_EQ(remote->orders, kOrderAwaiting);
  EXPECT_EQ(remote->state, kStateStanding);
}

}  // namespace
}  // namespace world
