// A shot as order 3: what it costs, how long its recoil lasts, the projectile it launches or the
// hit it resolves at its end; the real-time reload; the gas cloud's and the burning tree's damage;
// the threat range and the training level.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "tests/world/unit_fixture.h"
#include "world/game_flow_state.h"
#include "world/screen_state.h"
#include "world/unit.h"
#include "world/unit_orders.h"
#include "world/unit_type_ids.h"

namespace world {
namespace {

using testing_support::CallsNamed;
using world_test::UnitWorld;

constexpr int kAntiAircraftTurret = 23;
constexpr int kRocketLauncher = 40;
constexpr int kCorvette = 53;
constexpr int kBiobombCrawler = 94;  // a gas weapon
constexpr int kConcordTank = 109;
// The recoil that follows is state 6, which one test sets directly.
constexpr int32_t kStateShotBegins = 5;

// A test places units, gives them a target with Aim and drives FireStep by hand. Damage and new
// units go to the two hooks set here, so that hits are recorded by target id and the projectile
// last made can be examined. All listed types get the same plain values, and a test that needs
// others sets them before it places the unit.
class UnitFiringTest : public ::testing::Test {
 protected:
  UnitFiringTest() {
    world.UseLandMap(12, 12);
    for (int team : {0, 1, kNeutralTeam}) {
      for (int type : {kTank, kInfantry, kAntiAircraftTurret, kRocketLauncher, kCorvette, kLightningCannon,
                       kStasisProjector, kBiobombCrawler, kConcordTank, kIncubator, kTree, kGasCloud}) {
        world.Values(team, type).attack = 10;
        world.Values(team, type).hits = 50;
        world.Values(team, type).range = 4;
        world.Values(team, type).rounds = 2;
      }
    }
    // Only the target and the distance are kept. A distance of 0 is a hit on the square itself,
    // and a larger one stands for a weaker hit.
    world.gameFlow.onDamage = [this](const UNITINFO&, const UNITINFO& target, int distance, int) {
      hit[target.id].push_back(distance);
    };
    world.gameFlow.createUnit = [this](int type, int team, int x, int y, int, bool) {
      // Ids of made units start at 901, away from the low numbers At gives to team 0; two units
      // with one id would share an entry in the hit map.
      lastMade = UnitWorld::Place(type, team, x, y, static_cast<uint16_t>(900 + ++made_));
      return lastMade;
    };
  }

  UNITINFO* At(int type, int team, int x, int y) {
    UNITINFO* unit = UnitWorld::Place(type, team, x, y, static_cast<uint16_t>(team * 8192 + ++serial_));
    // Each unit is in sight of all teams, so sight plays no part in these tests.
    unit->visible_to.fill(1);
    return unit;
  }

  // The unit begins a shot at the square (order 3, state 5) from standing (order 0, state 1).
  static void Aim(UNITINFO& unit, int x, int y) {
    unit.target_grid_x = static_cast<int16_t>(x);
    unit.target_grid_y = static_cast<int16_t>(y);
    // SetOrder keeps the order in force until now as the prior one, and the end of the shot goes
    // back to it. That return is what FireToTheEnd waits for.
    unit.SetOrder(kOrderFiring, kStateShotBegins);
  }

  // FireStep until the shot is over; answers the frames spent in the recoil.
  static int FireToTheEnd(UNITINFO& unit) {
    // The first step begins the shot and is not counted, so the result is the recoil alone. The
    // limit of 1000 keeps a shot that never ends from hanging the test.
    unit.FireStep();
    int frames = 0;
    while (unit.orders == kOrderFiring && frames < 1000) {
      unit.FireStep();
      ++frames;
    }
    return frames;
  }

  UnitWorld world;
  std::map<int, std::vector<int>> hit;  // distances each unit was hit at, by id
  UNITINFO* lastMade = nullptr;         // the unit game flow made last

 private:
  int made_ = 0;
  // One counter serves all teams, so no two units placed in a test share an id: a unit of team 1
  // placed third gets 8192 + 3.
  int serial_ = 0;
};

TEST_F(UnitFiringTest, EachShotCostsAnEqualShareOfTheTurnsMovement) {
  struct Case {
    int16_t movement;
    int16_t rounds;
    std::vector<int> costs;
  };
  // The costs of a turn add up to the whole movement, with the larger shares first: 10 points over
  // 3 rounds go as 4, 3 and 3, and 7 over 4 as 2, 2, 2 and 1. Equal shares of 10 / 3 = 3 would
  // leave a point over after the last shot.
  const Case cases[] = {
      {12, 2, {6, 6}},
      {10, 3, {4, 3, 3}},
      {7, 4, {2, 2, 2, 1}},
      {8, 0, {8}},  // no rounds: one shot takes all, rather than a division by zero
  };
  for (const Case& c : cases) {
    world.Values(0, kTank).rounds = c.rounds;
    UNITINFO* tank = At(kTank, 0, 2, 2);
    tank->effective_speed = c.movement;
    tank->speed = static_cast<uint8_t>(c.movement);
    // The shots come from the expected list and not from the rounds, so that the unit with 0
    // rounds still has one to fire.
    tank->shots = static_cast<uint8_t>(c.costs.size());
    std::vector<int> costs;
    for (size_t shot = 0; shot < c.costs.size(); ++shot) {
      const int before = tank->speed;
      Aim(*tank, 5, 2);
      FireToTheEnd(*tank);
      costs.push_back(before - tank->speed);
    }
    EXPECT_EQ(costs, c.costs) << c.movement << " points, " << c.rounds << " rounds";
    EXPECT_EQ(tank->shots, 0);
  }

  world.Values(0, kTank).rounds = 2;
  world.Values(0, kTank).move_and_fire = 1;
  UNITINFO* mover = At(kTank, 0, 2, 2);
  mover->effective_speed = 12;
  mover->speed = 12;
  Aim(*mover, 5, 2);
  FireToTheEnd(*mover);
  EXPECT_EQ(mover->speed, 12) << "a move-and-fire unit keeps its movement";
  EXPECT_EQ(mover->shots, 1);
}

TEST_F(UnitFiringTest, AShotWithoutShotsOrMovementLeftTakesNothingBelowZero) {
  UNITINFO* tank = At(kTank, 0, 2, 2);
  // Shots and speed are bytes: taking 1 from 0 would leave 255 shots, and taking 6 from 2 would
  // leave 252 points.
  tank->shots = 0;
  tank->speed = 2;
  tank->effective_speed = 12;
  Aim(*tank, 5, 2);
  tank->FireStep();
  EXPECT_EQ(tank->shots, 0);
  EXPECT_EQ(tank->speed, 0) << "a share of 6 from 2 points";

  // A unit loaded in the recoil state with no recoil left ends its shot at once.
  UNITINFO* loaded = At(kTank, 0, 3, 3);
  loaded->SetOrder(kOrderFiring, 6);
  loaded->recoil_delay = 0;
  loaded->FireStep();
  EXPECT_EQ(loaded->orders, kOrderAwaiting);
}

TEST_F(UnitFiringTest, TheRecoilLastsByTheFiringFramesAndTheType) {
  struct Case {
    int type;
    int firingFrames;  // frames a direction
    int recoil;
  };
  const Case cases[] = {
      {kTank, 2, 6},                 // 3 f
      {kTank, 0, 3},                 // f is at least 1
      {kInfantry, 2, 2},             // a walker: f
      {kAntiAircraftTurret, 1, 6},  // 6 f
      {kIncubator, 2, 12},          // 6 f
  };
  for (const Case& c : cases) {
    UNITINFO* unit = At(c.type, 0, 2, 2);
    unit->firing_image_base = 16;
    // The number of firing frames is not stored but follows from the gap between the two picture
    // bases, with eight directions to a frame: (32 - 16) / 8 = 2, which gives a tank a recoil of 3
    // * 2 = 6. With equal bases the gap is 0, and a frame count of 1 is used.
    unit->death_image_base = static_cast<int16_t>(16 + 8 * c.firingFrames);
    Aim(*unit, 2, 5);
    EXPECT_EQ(FireToTheEnd(*unit), c.recoil) << "type " << c.type;
    EXPECT_EQ(unit->orders, kOrderAwaiting) << "the prior order is back";
    EXPECT_EQ(unit->state, kStateStanding);
  }
}

TEST_F(UnitFiringTest, TheFiringFramesStepAndThePlainFrameComesBack) {
  UNITINFO* tank = At(kTank, 0, 2, 2);  // turret pictures
  tank->turret_angle = 3;
  tank->turret_image_base = 8;
  tank->firing_image_base = 16;
  tank->death_image_base = 40;  // 3 frames a direction: a recoil of 9 frames
  Aim(*tank, 2, 6);
  tank->FireStep();
  EXPECT_EQ(tank->turret_image_index, 19);
  std::vector<int> frames;
  while (tank->orders == kOrderFiring) {
    tank->FireStep();
    frames.push_back(tank->turret_image_index);
  }
  // Each picture is the firing base plus the turret's angle, and the next frame lies 8 further on:
  // 16 + 3 = 19, then 27 and 35. Each is shown for three steps; the first 19 was checked above, so
  // two remain here. The last step restores the plain picture, 8 + 3 = 11.
  EXPECT_EQ(frames, (std::vector<int>{19, 19, 27, 27, 27, 35, 35, 35, 11}));

  UNITINFO* turret = At(kAntiAircraftTurret, 0, 4, 4);  // body pictures, a flashing gun
  turret->angle = 2;
  turret->firing_image_base = 16;
  turret->death_image_base = 24;
  Aim(*turret, 4, 6);
  turret->FireStep();
  frames.clear();
  while (turret->orders == kOrderFiring) {
    turret->FireStep();
    frames.push_back(turret->image_index);
  }
  // The gun flashes by switching between the pictures 10 and 18, where 18 is the firing base 16
  // plus the angle 2. One frame a direction gives a recoil of six steps, and the last of them puts
  // the resting picture 2 back.
  EXPECT_EQ(frames, (std::vector<int>{10, 18, 10, 18, 10, 2}));
}

TEST_F(UnitFiringTest, InRealTimeAShotReloadsInsteadOfCostingShotsOrMovement) {
  GameFlow().PlayMode = kPlayModeRealTime;
  struct Case {
    int type;
    int16_t rounds;
    int16_t fireDelay;
  };
  // In these notes, 2 rounds in brackets means twice the rounds: the tank waits 1280 / (2 * 2) =
  // 320, and with its rounds counted as one 1280 / 2 = 640. Stasis and gas weapons divide by the
  // rounds alone and so wait twice as long.
  const Case cases[] = {
      {kTank, 2, 320},             // 1280 / (2 rounds)
      {kStasisProjector, 2, 640},  // stasis: 1280 / rounds
      {kBiobombCrawler, 4, 320},   // gas: 1280 / rounds
      {kTank, 0, 640},             // no rounds count as one
  };
  for (const Case& c : cases) {
    world.Values(0, c.type).rounds = c.rounds;
    UNITINFO* unit = At(c.type, 0, 2, 2);
    unit->shots = 3;
    unit->speed = 9;
    unit->effective_speed = 9;
    Aim(*unit, 2, 5);
    // One step is enough, since the reload is set when the shot begins and not when its recoil
    // ends.
    unit->FireStep();
    EXPECT_EQ(unit->fire_delay, c.fireDelay) << "type " << c.type;
    EXPECT_EQ(unit->shots, 3);
    EXPECT_EQ(unit->speed, 9);
  }
}

TEST_F(UnitFiringTest, AMissileUnitLaunchesItsProjectileHalfwayThroughTheRecoil) {
  struct Case {
    int type;
    int targetX;
    int targetY;
    std::string created;
  };
  // Shooters on (5, 5). Facings come from game flow's direction rule.
  const Case cases[] = {
      {kRocketLauncher, 5, 1, "CreateUnit(121, 0, 5, 4, 0, 1)"},  // a missile leaves a square ahead
      {kRocketLauncher, 6, 8, "CreateUnit(121, 0, 5, 6, 7, 1)"},  // on the far axis only
      {kBiobombCrawler, 8, 8, "CreateUnit(123, 0, 6, 6, 12, 1)"},
      {kCorvette, 5, 9, "CreateUnit(122, 0, 5, 5, 8, 1)"},  // a torpedo leaves from the ship
      {kConcordTank, 9, 5, "CreateUnit(124, 0, 5, 5, 0, 1)"},
      {kLightningCannon, 1, 5, "CreateUnit(125, 0, 5, 5, 0, 1)"},
  };
  for (const Case& c : cases) {
    world.calls.clear();
    UNITINFO* shooter = At(c.type, 0, 5, 5);
    shooter->firing_image_base = 16;
    shooter->death_image_base = 24;  // f = 1: launched at recoil 2
    UNITINFO* victim = At(kTank, 1, c.targetX, c.targetY);
    shooter->second_link = victim;
    Aim(*shooter, c.targetX, c.targetY);
    shooter->FireStep();
    // The first step only begins the shot and the second launches the projectile. The rest of the
    // recoil, run below, must not launch another.
    EXPECT_TRUE(CallsNamed(world.calls, "CreateUnit").empty());
    shooter->FireStep();
    ASSERT_EQ(CallsNamed(world.calls, "CreateUnit"), std::vector<std::string>{c.created}) << c.type;
    EXPECT_EQ(shooter->second_link.Get(), nullptr) << "the projectile took the victim over";
    EXPECT_EQ(CallsNamed(world.calls, "QueueUnitForReaction").size(), 1u);
    FireToTheEnd(*shooter);
    EXPECT_EQ(CallsNamed(world.calls, "CreateUnit").size(), 1u);
    EXPECT_TRUE(hit.empty()) << "the projectile carries the hit";
    ASSERT_NE(lastMade, nullptr);
    // The projectile has to carry everything the hit needs: its shooter, the victim and the square
    // aimed at. The shooter has already let go of the victim by the time it lands.
    EXPECT_EQ(lastMade->parent_unit.Get(), shooter);
    EXPECT_EQ(lastMade->second_link.Get(), victim);
    EXPECT_EQ(lastMade->target_grid_x, c.targetX);
    EXPECT_EQ(lastMade->target_grid_y, c.targetY);
    EXPECT_EQ(lastMade->orders, kOrderMoving);
    EXPECT_EQ(lastMade->state, 0);
  }
}

TEST_F(UnitFiringTest, ADirectShotHitsAtTheEndOfTheRecoil) {
  UNITINFO* tank = At(kTank, 0, 2, 2);
  UNITINFO* enemy = At(kTank, 1, 2, 5);
  tank->second_link = enemy;
  Aim(*tank, 2, 5);
  const int frames = FireToTheEnd(*tank);
  EXPECT_EQ(hit[enemy->id], std::vector<int>{0}) << "after " << frames << " frames";
  EXPECT_EQ(tank->second_link.Get(), nullptr);
  EXPECT_EQ(CallsNamed(world.calls, "QueueUnitForReaction").size(), 1u);

  // Without a victim the shot falls on the target square: a miss there.
  world.calls.clear();
  // No victim is set for this second shot, as the first one cleared the link, and nobody stands on
  // (7, 7). A unit of type 35 is made there to show the miss.
  Aim(*tank, 7, 7);
  FireToTheEnd(*tank);
  EXPECT_EQ(CallsNamed(world.calls, "CreateUnit"), std::vector<std::string>{"CreateUnit(35, 0, 7, 7, 0, 1)"});

  // A weapon without range strikes its own square, the Incubator the square aimed at.
  world.Values(0, kTank).range = 0;
  world.Values(0, kIncubator).range = 0;
  UNITINFO* brawler = At(kTank, 0, 9, 9);
  UNITINFO* neighbour = At(kTank, 1, 9, 9);
  brawler->second_link = neighbour;
  Aim(*brawler, 3, 3);
  FireToTheEnd(*brawler);
  EXPECT_EQ(hit[neighbour->id].size(), 1u);
  world.calls.clear();
  UNITINFO* incubator = At(kIncubator, 0, 9, 10);
  Aim(*incubator, 9, 11);
  FireToTheEnd(*incubator);
  EXPECT_EQ(CallsNamed(world.calls, "CreateUnit"), std::vector<std::string>{"CreateUnit(116, 0, 9, 11, 0, 1)"})
      << "an alien shot's miss";
}

TEST_F(UnitFiringTest, TheRealTimeReloadRunsDownThenTheUnitActs) {
  GameFlow().PlayMode = kPlayModeRealTime;
  // Each step takes the game speed off the delay: 15 becomes 5, and the next step uses up the rest
  // and makes the tree act.
  GameFlow().GameSpeed = 10;
  UNITINFO* tree = At(kTree, kNeutralTeam, 3, 3);
  UNITINFO* tank = At(kTank, 1, 3, 3);
  tree->fire_delay = 15;
  tree->RealTimeFireStep();
  EXPECT_EQ(tree->fire_delay, 5);
  EXPECT_TRUE(hit.empty());
  tree->RealTimeFireStep();
  EXPECT_EQ(hit[tank->id].size(), 1u) << "a tree burns what stands in it once reloaded";
  EXPECT_EQ(tree->fire_delay, 320) << "and reloads: 1280 / (2 rounds)";
  // A delay of 0 means that nothing is loading. Acting on a delay that is 0 and not on one that
  // has just run out would burn the tank at each step.
  tree->fire_delay = 0;
  tree->RealTimeFireStep();
  EXPECT_EQ(hit[tank->id].size(), 1u) << "nothing while nothing is loading";
}

TEST_F(UnitFiringTest, ABurningTreeHurtsItsSquareAndTheTreesAroundIt) {
  UNITINFO* tree = At(kTree, kNeutralTeam, 0, 0);  // a corner: the block is clipped
  UNITINFO* tank = At(kTank, 0, 0, 0);
  UNITINFO* besideTree = At(kTree, kNeutralTeam, 1, 1);
  UNITINFO* besideTank = At(kTank, 0, 1, 0);
  UNITINFO* farTree = At(kTree, kNeutralTeam, 2, 0);
  teams[1].kind = kTeamRemoteHuman;
  UNITINFO* remote = At(kTank, 1, 0, 0);
  // On its own square the fire hurts the other units whatever their type, but on the squares
  // around it only trees. So the tank on (1, 0) is spared, and the tree on (2, 0) is out of reach.
  tree->BurnNeighbours();
  EXPECT_EQ(hit[tank->id], std::vector<int>{0});
  EXPECT_EQ(hit[besideTree->id], std::vector<int>{0}) << "the fire spreads";
  EXPECT_EQ(hit.count(besideTank->id), 0u);
  EXPECT_EQ(hit.count(farTree->id), 0u);
  // A remote unit is only marked here; the hit must not be worked out on this side as well.
  EXPECT_EQ(remote->damage_pending, 1) << "a remote unit's owner resolves the hit";
  EXPECT_EQ(tree->fire_delay, 0) << "outside real time nothing reloads";

  world.Values(kNeutralTeam, kTree).rounds = 0;
  GameFlow().PlayMode = kPlayModeRealTime;
  UNITINFO* dry = At(kTree, kNeutralTeam, 8, 8);
  dry->BurnNeighbours();
  EXPECT_EQ(dry->fire_delay, 640) << "no rounds count as one";
}

TEST_F(UnitFiringTest, AGasCloudsMakerHurtsTheEnemyUnderItTheWeakerTheThinner) {
  UNITINFO* maker = At(kBiobombCrawler, 0, 1, 1);
  UNITINFO* cloud = At(kGasCloud, 0, 6, 6);
  UNITINFO* enemy = At(kTank, 1, 6, 6);
  cloud->parent_unit = maker;
  // The distance passed on is the stage plus one, so angle 2 counts as 3 and weakens the damage.
  cloud->angle = 2;  // the third stage
  cloud->shots = 1;
  // Without a target the cloud looks for an enemy on the square given; the later call for (9, 9)
  // names its target itself.
  cloud->GasCloudAttack(nullptr, 6, 6);
  EXPECT_EQ(hit[enemy->id], std::vector<int>{3});
  EXPECT_EQ(cloud->shots, 0);

  GameFlow().PlayMode = kPlayModeRealTime;
  UNITINFO* elsewhere = At(kTank, 1, 9, 9);
  cloud->GasCloudAttack(elsewhere, 9, 9);
  EXPECT_EQ(hit[elsewhere->id], std::vector<int>{3});
  EXPECT_EQ(cloud->fire_delay, kTicksPerTurn);

  cloud->fire_delay = 0;
  cloud->GasCloudAttack(nullptr, 2, 9);
  EXPECT_EQ(cloud->fire_delay, 0) << "no enemy there: nothing";
  cloud->parent_unit = nullptr;
  // The enemy still stands on the square and is even named as the target, so only the missing
  // maker can hold the hit back.
  cloud->GasCloudAttack(enemy, 6, 6);
  EXPECT_EQ(hit[enemy->id].size(), 1u) << "a cloud whose maker is gone hurts no one";
}

TEST_F(UnitFiringTest, TheThreatRangeAddsTheMovementLeftBeforeTheLastShot) {
  struct Case {
    int16_t range;
    int16_t rounds;
    uint8_t moveAndFire;
    int16_t movement;
    int threat;
  };
  // The range is extended by the movement that is left once the last shot's share is set aside: 12
  // points and 2 rounds leave 6, so 4 + 6 = 10. Divisions round down, as in 3 + 20 / 3 = 9 and 4 +
  // 7 / 2 = 7.
  const Case cases[] = {
      {4, 0, 0, 12, 0},  // no rounds: no threat
      {4, 1, 0, 12, 4},  // the one shot takes all the movement
      {4, 2, 0, 12, 10},
      {3, 3, 0, 10, 9},  // 3 + 10 x 2 / 3
      {4, 2, 1, 12, 10},
      {4, 2, 1, 7, 7},  // move and fire: half the movement
  };
  for (const Case& c : cases) {
    UnitValues& values = world.Values(0, kTank);
    values.range = c.range;
    values.rounds = c.rounds;
    values.move_and_fire = c.moveAndFire;
    UNITINFO* tank = At(kTank, 0, 1, 1);
    tank->effective_speed = c.movement;
    EXPECT_EQ(tank->GetThreatRange(), c.threat) << c.range << " " << c.rounds << " " << c.movement;
  }
}

TEST_F(UnitFiringTest, TheTrainingLevelIsTheRootOfTenTimesTheTrainingLessTwo) {
  // The root is rounded down before 2 is taken off, and the level does not fall below 0: training
  // 9 gives the root of 90, so 9 - 2 = 7. Ten times 32767 no longer fits 16 bits, so the product
  // needs a wider type; its root of 572 gives 570.
  const std::pair<int16_t, int> cases[] = {{0, 0}, {1, 1}, {4, 4}, {9, 7}, {10, 8}, {-5, 0}, {32767, 570}};
  for (const auto& [training, level] : cases) {
    UNITINFO* unit = At(kInfiltrator, 0, 1, 1);
    unit->training = training;
    EXPECT_EQ(unit->GetTrainingLevel(), level) << training;
  }
}

}  // namespace
}  // namespace world
