// What a hit does: the special weapons, the damage roll, shields before hits, and the bookkeeping
// of a unit that survives or is destroyed.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>

#include "core/setting_keys.h"
#include "net/net_state.h"
#include "tests/world/unit_fixture.h"
#include "world/game_flow_state.h"
#include "world/screen_state.h"
#include "world/team_unit_values.h"
#include "world/unit.h"
#include "world/unit_lists.h"
#include "world/unit_orders.h"
#include "world/unit_type_ids.h"

namespace world {
namespace {

using testing_support::CallLog;
using testing_support::CallsNamed;
using world_test::RecordingTask;
using world_test::Ids;
using world_test::Unit;
using world_test::UnitWorld;

// Follows a hit from TakeHit, which decides whether and how hard a unit is hurt, to ApplyDamage,
// which takes the resulting hits and shields and does the bookkeeping. Tests of the roll go
// through TakeHit and read the roll and distance that the damage hook records; tests of the
// consequences call ApplyDamage with the values they want. Freeze is tried directly as well. Ids
// in the expected log lines depend on the order in which a test creates its units, so moving a
// Shooter or Target call changes them.
constexpr int kGiantRobot = 51;
constexpr int kShockTank = 91;
constexpr int kBiobombCrawler = 94;
constexpr int kAlienScout = 85;
constexpr int kPowerPlant = 21;

class UnitDamageTest : public ::testing::Test {
 protected:
  UnitDamageTest() {
    world.UseLandMap(16, 16);
    for (int team = 0; team < kPlayerTeams; ++team) {
      for (int type : {kTank, kGiantRobot, kShockTank, kStasisProjector, kBiobombCrawler, kLandMine, kAlienScout}) {
        world.Values(team, type).attack = 10;
        world.Values(team, type).hits = 200;
      }
      world.Values(team, kKnib).hits = 20;
      world.Values(team, kInfantry).hits = 20;
    }
    // The hook runs when damage is worked out, so an empty rolls vector is how the tests below
    // prove that a hit did nothing.
    world.gameFlow.onDamage = [this](const UNITINFO&, const UNITINFO&, int distance, int roll) {
      rolls.push_back(roll);
      distances.push_back(distance);
    };
  }

  // Attackers belong to team 1 and targets to team 0 unless a test says otherwise, standing side
  // by side on (3, 3) and (4, 3).
  UNITINFO* Shooter(int type = kTank, int team = 1) { return UnitWorld::Place(type, team, 3, 3, NextId(team)); }
  UNITINFO* Target(int type = kTank, int team = 0, int x = 4, int y = 3) {
    return UnitWorld::Place(type, team, x, y, NextId(team));
  }
  // The serial is shared by the teams: a first unit for team 1 gets 8192 + 1 = 8193 and a second
  // for team 0 gets 2. Those are the two ids seen in most of the expected calls.
  uint16_t NextId(int team) { return static_cast<uint16_t>(team * 8192 + ++lastSerial_); }

  UnitWorld world;
  std::vector<int> rolls;
  std::vector<int> distances;

 private:
  int lastSerial_ = 0;
};

TEST_F(UnitDamageTest, TheRollSpansHalfToOneAndAHalfTimesTheAttack) {
  struct Case {
    const char* what;
    uint8_t playMode;
    int attackerType;
    int lowest;
    int highest;
  };
  // With an attack of 10, real time gives 5 to 15 and turn-based play twice that. A mine and an
  // armor-damaging attacker keep the doubled span in real time too.
  const Case cases[] = {
      {"turn-based", kPlayModeTurns, kTank, 10, 30},
      {"real time", kPlayModeRealTime, kTank, 5, 15},
      {"a mine in real time", kPlayModeRealTime, kLandMine, 10, 30},
      {"armor damage in real time", kPlayModeRealTime, kBiobombCrawler, 10, 30},
  };
  for (const Case& c : cases) {
    GameFlow().PlayMode = c.playMode;
    UNITINFO* attacker = Shooter(c.attackerType);
    UNITINFO* target = Target();
    int lowest = INT_MAX;
    int highest = 0;
    // Both ends of the span must turn up, hence the many shots. The target is restored each time:
    // its 200 hits outlast the highest damage of 30, no armor lowers the result, and the explosion
    // orders of earlier hits do not pile up on the stack.
    for (int shot = 0; shot < 3000; ++shot) {
      target->hits = 200;
      target->armor = 0;
      target->orders = kOrderAwaiting;
      target->prior_orders.length = 0;
      target->TakeHit(attacker, attacker->effective_attack, 0, 2);
      lowest = std::min(lowest, 200 - target->hits);
      highest = std::max(highest, 200 - target->hits);
    }
    EXPECT_EQ(lowest, c.lowest) << c.what;
    EXPECT_EQ(highest, c.highest) << c.what;
  }
}

TEST_F(UnitDamageTest, ShieldsTakeTheHitBeforeTheHits) {
  UNITINFO* attacker = Shooter();
  UNITINFO* target = Target();
  target->shield_strength = 100;
  target->TakeHit(attacker, 10, 0, 2);
  // The roll is counted in fifths of a point, so a roll of 100 means 20 points of damage.
  const int damage = rolls.back() / 5;
  EXPECT_EQ(target->shield_strength, 100 - damage);
  EXPECT_EQ(target->hits, 200);
  EXPECT_EQ(target->status & kStatusAwaitingRepair, 0) << "the hits were not touched";
  EXPECT_EQ(target->regeneration_delay, kTicksPerTurn);

  target->shield_strength = 3;
  target->TakeHit(attacker, 10, 0, 2);
  EXPECT_EQ(target->shield_strength, 0);
  // What the shield cannot absorb goes on to the hits: with damage 20 and a shield of 3, the hits
  // end at 200 + 3 - 20 = 183. Just then is the unit marked for repair.
  EXPECT_EQ(target->hits, 200 + 3 - rolls.back() / 5);
  EXPECT_NE(target->status & kStatusAwaitingRepair, 0);
}

TEST_F(UnitDamageTest, AGiantRobotsGasGoesPastTheShieldsButNoFurtherThanTheHits) {
  UNITINFO* robot = Shooter(kGiantRobot);
  UNITINFO* target = Target();
  target->shield_strength = 100;
  target->TakeHit(robot, 10, 0, 2);
  EXPECT_EQ(target->shield_strength, 100);
  EXPECT_EQ(target->hits, 200 - rolls.back() / 5);
  // Even the lowest damage of an attack of 10 is more than 2. The result has to stop at 0, because
  // hits are an unsigned byte and would otherwise wrap round to a large number.
  target->hits = 2;
  target->TakeHit(robot, 10, 0, 2);
  EXPECT_EQ(target->hits, 0);
  EXPECT_EQ(target->orders, kOrderExploding);
}

TEST_F(UnitDamageTest, AKnibSurvivesItsFirstDeadlyWound) {
  UNITINFO* attacker = Shooter();
  UNITINFO* knib = Target(kKnib, kNeutralTeam);
  knib->hits = 3;
  knib->TakeHit(attacker, 10, 0, 2);
  // The damage is more than the 3 hits left, yet one hit remains.
  EXPECT_EQ(knib->hits, 1);
  // Marks the knib as already showing its wound; with that set, the next deadly hit is not held
  // back.
  knib->showing_damage = 1;
  knib->TakeHit(attacker, 10, 0, 2);
  EXPECT_EQ(knib->hits, 0);
}

TEST_F(UnitDamageTest, HitsThatDoNothing) {
  struct Case {
    const char* what;
    int targetTeam;
    int targetType;
    int distance;
    bool remote;
    bool hitsLeft;
    bool self;
    bool damaged;
  };
  // Distance separates two cases for the attacker's own team: at 1 the unit is in the blast and
  // spared, at 0 it was hit directly and is hurt. A tree in the blast is hurt even with the same
  // team number.
  const Case cases[] = {
      {"an enemy", 0, kTank, 0, false, true, false, true},
      {"an enemy by splash", 0, kTank, 1, false, true, false, true},
      {"a remote team's unit", 0, kTank, 0, true, true, false, false},
      {"a wreck", 0, kTank, 0, false, false, false, false},
      {"the attacker itself", 1, kTank, 0, false, true, true, false},
      {"an own unit in the blast", 1, kTank, 1, false, true, false, false},
      {"an own unit hit directly", 1, kTank, 0, false, true, false, true},
      {"a tree in the blast", 1, kTree, 1, false, true, false, true},
  };
  for (const Case& c : cases) {
    // Set in every case, so the remote kind of the third one does not carry over to those after
    // it.
    teams[0].kind = c.remote ? kTeamRemoteHuman : kTeamLocalHuman;
    rolls.clear();
    UNITINFO* attacker = Shooter();
    UNITINFO* target = c.self ? attacker : Target(c.targetType, c.targetTeam);
    // Forces the team of the case onto the target whichever way it was obtained.
    target->team = static_cast<uint8_t>(c.targetTeam);
    target->hits = c.hitsLeft ? 200 : 0;
    target->TakeHit(attacker, 10, c.distance, 2);
    EXPECT_EQ(!rolls.empty(), c.damaged) << c.what;
  }
}

TEST_F(UnitDamageTest, AnInfectionStartsOnceAndDealsNoDamage) {
  UNITINFO* incubator = Shooter(kIncubator, 1);
  UNITINFO* infantry = Target(kInfantry);
  // Selected, so that the infection also asks for a voice message through the deferred events.
  GameScreenState().SelectedUnit = infantry;
  infantry->TakeHit(incubator, 10, 0, 2);
  EXPECT_EQ(infantry->infection_timer, 2560);
  EXPECT_EQ(infantry->infecting_team, 1);
  EXPECT_EQ(infantry->hits, 20);
  EXPECT_TRUE(rolls.empty());
  EXPECT_EQ(GameScreenState().deferredEvents.flags, kDeferredVoice);
  EXPECT_EQ(GameScreenState().deferredEvents.voiceFirst, 2036);
  // A running time unlike the starting 2560, so a restart would be noticed.
  infantry->infection_timer = 100;
  infantry->TakeHit(incubator, 10, 0, 2);
  EXPECT_EQ(infantry->infection_timer, 100) << "a running infection is not restarted";
}

TEST_F(UnitDamageTest, StasisFreezesForTheAttackInTurnsAndKeepsTheLongerTime) {
  net::NetworkGameActive = 1;
  UNITINFO* projector = Shooter(kStasisProjector);
  UNITINFO* tank = Target();
  tank->TakeHit(projector, 3, 0, 2);
  // The attack is read as a number of turns: 3 gives 3 * 1280 = 3840. The following hit with 2
  // would give 2560 and must not shorten it, while 5 raises it to 6400.
  EXPECT_EQ(tank->stasis_timer, 3 * 1280);
  EXPECT_NE(tank->status & kStatusFrozen, 0);
  EXPECT_TRUE(rolls.empty());
  tank->TakeHit(projector, 2, 0, 2);
  EXPECT_EQ(tank->stasis_timer, 3 * 1280);
  tank->TakeHit(projector, 5, 0, 2);
  EXPECT_EQ(tank->stasis_timer, 5 * 1280);
  // Three packets for three hits: the one that left the timer as it was is sent too.
  EXPECT_EQ(CallsNamed(world.calls, "SendUnitFreezePacket").size(), 3u);

  Shooter()->effective_attack = 10;
  // An ordinary attacker this time, to show that the freeze itself keeps the damage away.
  tank->TakeHit(Shooter(), 10, 0, 2);
  EXPECT_TRUE(rolls.empty()) << "a frozen unit takes no damage";
  EXPECT_EQ(tank->hits, 200);

  world.Values(0, kDepot).hits = 50;
  UNITINFO* depot = Target(kDepot, 0, 8, 8);
  depot->TakeHit(projector, 3, 0, 2);
  EXPECT_EQ(depot->stasis_timer, 0) << "buildings are never frozen";
  EXPECT_EQ(depot->status & kStatusFrozen, 0);
}

TEST_F(UnitDamageTest, ArmorDamageWearsTheArmorDownThenHits) {
  net::NetworkGameActive = 1;
  UNITINFO* crawler = Shooter(kBiobombCrawler);
  UNITINFO* tank = Target();
  tank->armor = 12;
  tank->TakeHit(crawler, 10, 0, 2);
  // The whole attack comes off the armor, 12 - 10 = 2, before the damage is rolled.
  EXPECT_EQ(tank->armor, 2);
  EXPECT_FALSE(rolls.empty()) << "then the damage follows";
  tank->armor = 12;
  tank->TakeHit(crawler, 10, 1, 2);
  EXPECT_EQ(tank->armor, 7) << "half at a distance";
  tank->TakeHit(crawler, 10, 0, 2);
  // 7 - 10 stops at 0. The packets name the tank, id 2 as the second unit made, and the armor left
  // after each hit.
  EXPECT_EQ(tank->armor, 0);
  EXPECT_EQ(CallsNamed(world.calls, "SendUnitArmorPacket"),
            (CallLog{"SendUnitArmorPacket(2, 2)", "SendUnitArmorPacket(2, 7)", "SendUnitArmorPacket(2, 0)"}));
}

TEST_F(UnitDamageTest, AShockTanksBlastReachesTwoSquaresFurther) {
  UNITINFO* shockTank = Shooter(kShockTank);
  UNITINFO* tank = Target();
  UNITINFO* plain = Shooter();
  for (int distance : {0, 1, 2, 3, 6}) {
    tank->TakeHit(shockTank, 10, distance, 2);
    tank->TakeHit(plain, 10, distance, 2);
  }
  // Read in pairs, the shock tank first. From distance 2 on it counts two squares less: 2 becomes
  // 0, 3 becomes 1 and 6 becomes 4. Distance 1 stays 1 for both.
  EXPECT_EQ(distances, (std::vector<int>{0, 0, 1, 1, 0, 2, 1, 3, 4, 6}));
}

TEST_F(UnitDamageTest, ASurvivorCallsItsTasksAndPlaysItsHitExplosion) {
  net::NetworkGameActive = 1;
  teams[0].kind = kTeamComputer;
  UNITINFO* attacker = Shooter();
  UNITINFO* tank = Target();
  core::SmartPointer watcher = new RecordingTask(world.calls, 1);
  core::SmartPointer owner = new RecordingTask(world.calls, 2);
  tank->AddReferringTask(static_cast<Task*>(watcher.Get()));
  tank->AddTask(static_cast<Task*>(owner.Get()));
  GameScreenState().SelectedUnit = tank;
  world.calls.clear();
  tank->TakeHit(attacker, 10, 0, 6);
  // The roll is random, so the hits expected in the packet are worked out from the recorded one.
  const int hits = 200 - rolls.back() / 5;
  EXPECT_EQ(tank->hits, hits);
  // The whole log is compared, so the order counts: the packet goes out first, then the attacker
  // is reported to the target's team, the tasks are queued, the retreat is checked and the alert
  // comes last.
  EXPECT_EQ(world.calls, (CallLog{"SendUnitDamagePacket(2, 8193, " + std::to_string(hits) + ", 0, 6)",
                                  "NotifyAIUnitSpotted(8193, 0)", "QueueTurnEnd(1, 1)", "QueueMoveFinished(2, 1)",
                                  "QueueRetreatCheck(2)", "ShowUnitAlert(2, 1)"}));
  EXPECT_EQ(tank->orders, kOrderExploding);
  EXPECT_EQ(tank->explosion_id, 35);
  EXPECT_EQ(GameScreenState().deferredEvents.flags, kDeferredDamagePanel);
  // Unit and task refer to each other, so the unit lets go of its task before the test ends.
  tank->ClearTasks();
}

TEST_F(UnitDamageTest, ALateResultThatWouldHealTheUnitIsIgnored) {
  UNITINFO* attacker = Shooter();
  UNITINFO* tank = Target();
  tank->hits = 50;
  tank->shield_strength = 5;
  tank->damage_pending = 2;
  // The two numbers are the hits and shields the unit is left with, not an amount to take off. 60
  // and 6 are both above the present 50 and 5, so the result is dropped, though the pending
  // counter still goes from 2 to 1.
  tank->ApplyDamage(attacker, 60, 6, 2);
  EXPECT_EQ(tank->hits, 50);
  EXPECT_EQ(tank->shield_strength, 5);
  EXPECT_EQ(tank->damage_pending, 1);
  tank->ApplyDamage(attacker, 60, 4, 2);
  EXPECT_EQ(tank->hits, 60) << "only both values higher are stale";
  EXPECT_EQ(tank->shield_strength, 4);
}

TEST_F(UnitDamageTest, ADestroyedUnitIsWrittenOffEverywhere) {
  GameScreenState().ViewingTeam = 2;
  UNITINFO* scout = Shooter(kAlienScout, 1);
  UNITINFO* tank = Target();
  tank->visible_to[2] = 1;
  scout->visible_to[0] = 1;
  UNITINFO* wingman = Target(kTank, 0, 5, 5);
  // Joining its own group makes the tank the leader; the wingman joins behind it.
  tank->JoinGroup(*tank);
  wingman->JoinGroup(*tank);
  FiringUnits.PushBack(tank);
  TeamUnitLists[0].PushBack(tank);
  core::SmartPointer watcher = new RecordingTask(world.calls, 1);
  core::SmartPointer owner = new RecordingTask(world.calls, 2);
  tank->AddReferringTask(static_cast<Task*>(watcher.Get()));
  tank->AddTask(static_cast<Task*>(owner.Get()));
  tank->SetOrder(kOrderMoving, 3);
  world.calls.clear();
  tank->ApplyDamage(scout, 0, 0, 6);
  CallLog written;
  // Threat updates are filtered out so that the rest can be compared exactly and in order.
  std::copy_if(world.calls.begin(), world.calls.end(), std::back_inserter(written),
               [](const std::string& call) { return !call.starts_with("UpdateThreatRecord"); });
  // Event 1 is a destruction, with the victim 2 and the attacker 8193. The unit's own task, 2, is
  // told before the referring task, 1. The message shows squares counted from 1, so (4, 3) reads
  // [5,4].
  EXPECT_EQ(written, (CallLog{"OnUnitEventForVictory(0, 2, 8193, 1)", "RemoveUnit(2, 2)", "RemoveUnit(1, 2)",
                              "NotifyAIUnitRemoved(2)", "AddMessageLogEntry(Enemy Tank at [5,4] destroyed., 2, 4, 3)"}));
  EXPECT_GT(scout->experience, 0);
  EXPECT_EQ(teams[0].nameCounters[kTank], 1);
  EXPECT_EQ(FiringUnits.count, 0);
  EXPECT_EQ(TeamUnitLists[0].count, 0);
  EXPECT_EQ(tank->tasks.count, 0);
  EXPECT_EQ(tank->referring_tasks.count, 0);
  EXPECT_EQ(tank->orders, kOrderExploding);
  EXPECT_EQ(tank->explosion_id, 31);
  EXPECT_EQ(tank->hits, 0);
  // The viewer is team 2 here. The next leader is chosen just for the viewing team's own group, as
  // the test with the fallen leader shows.
  EXPECT_EQ(ListUnit(tank->group_list->Head()), tank) << "another team's group keeps its leader";
  for (UNITINFO* member : {tank, wingman}) {
    member->LeaveGroup();
  }
}

TEST_F(UnitDamageTest, ADestroyedWalkerFallsFacingAwayFromTheShot) {
  struct Case {
    int type;
    int direction;
    int facing;
  };
  // Every unit starts facing east (2); only a walker turns as it falls.
  const Case cases[] = {
      {kInfantry, 2, 7}, {kInfantry, 6, 3}, {kInfantry, 0, 5}, {kInfantry, 3, 0}, {kTank, 6, 2}};
  UNITINFO* attacker = Shooter();
  int x = 5;
  for (const Case& c : cases) {
    UNITINFO* target = Target(c.type, 0, x++, 5);
    target->SetAngle(2);
    target->ApplyDamage(attacker, 0, 0, c.direction);
    EXPECT_EQ(target->angle, c.facing) << c.type << " hit from " << c.direction;
  }
}

TEST_F(UnitDamageTest, TheViewersFallenLeaderIsReplacedAndSelected) {
  GameScreenState().ViewingTeam = 0;
  UNITINFO* attacker = Shooter();
  UNITINFO* leader = Target();
  UNITINFO* second = Target(kTank, 0, 5, 5);
  UNITINFO* mother = Target(kTank, 0, 6, 6);
  UNITINFO* calf = Target(kTank, 0, 7, 7);
  // The leader heads two separate lists, the group and the link list, and its death must promote
  // the next unit in both.
  leader->JoinGroup(*leader);
  second->JoinGroup(*leader);
  leader->JoinLinkList(*leader);
  mother->JoinLinkList(*leader);
  calf->JoinLinkList(*leader);
  leader->ApplyDamage(attacker, 0, 0, 2);
  EXPECT_EQ(ListUnit(leader->group_list->Head()), second);
  EXPECT_EQ(ListUnit(leader->link_list->Head()), mother);
  EXPECT_EQ(ListUnit(leader->link_list->Tail()), calf);
  // Masked, because other deferred events may be set by the same death.
  EXPECT_EQ(GameScreenState().deferredEvents.flags & kDeferredSelectUnit, kDeferredSelectUnit);
  EXPECT_EQ(GameScreenState().deferredEvents.unit.Get(), second);
  EXPECT_EQ(CallsNamed(world.calls, "ShowUnitAlert"), CallLog{"ShowUnitAlert(2, 1)"});
  // The members share the lists and hold each other through them, so they leave both before the
  // test ends.
  for (UNITINFO* member : {leader, second, mother, calf}) {
    member->LeaveGroup();
    member->LeaveLinkList();
  }
}

TEST_F(UnitDamageTest, AnExplodingUnitThatDiesReturnsToItsOrderFirst) {
  UNITINFO* attacker = Shooter();
  UNITINFO* tank = Target();
  // A hit explosion plays over a move whose path is still requested.
  tank->orders = kOrderExploding;
  tank->state = 0;
  // Death has to take the explosion off first so that the move underneath comes to light. Were it
  // left on top, the waiting path request would go unnoticed and not be cancelled.
  tank->prior_orders.Append(UnitState{kOrderMoving, kStatePathPending});
  tank->ApplyDamage(attacker, 0, 0, 2);
  EXPECT_EQ(tank->orders, kOrderExploding);
  EXPECT_EQ(CallsNamed(world.calls, "CancelPathRequestsForUnit").size(), 1u);

  UNITINFO* tree = Target(kTree, kNeutralTeam, 9, 9);
  UNITINFO* burnt = Target(kTank, 0, 9, 9);
  // The attacker decides here: the unit loses hits to the tree, but its order stays as it was.
  burnt->ApplyDamage(tree, 150, 0, 2);
  EXPECT_EQ(burnt->orders, kOrderAwaiting) << "a burning tree's heat plays no explosion";
}

TEST_F(UnitDamageTest, TheViewFollowsTheSelectedUnitWhenTheViewerMayLook) {
  world.SetSetting(core::SettingKey::follow_unit, 1);
  UNITINFO* attacker = Shooter();
  UNITINFO* tank = Target();
  GameScreenState().SelectedUnit = tank;
  GameScreenState().ViewingTeam = 0;
  GameFlow().PlayMode = kPlayModeSimultaneous;
  // The hits passed fall from call to call, 150, 140, 130, 120, so each one is real damage. The
  // log is not cleared, so the counts below add up.
  tank->ApplyDamage(attacker, 150, 0, 2);
  EXPECT_EQ(CallsNamed(world.calls, "CentreViewOnUnit"), CallLog{"CentreViewOnUnit(2)"});
  world.screen.inView = [](UNITINFO&) { return true; };
  tank->ApplyDamage(attacker, 140, 0, 2);
  EXPECT_EQ(CallsNamed(world.calls, "CentreViewOnUnit").size(), 1u) << "in view already";
  world.screen.inView = nullptr;
  // Now the tank belongs to another team than the viewer's. Being visible is not enough while the
  // turn is on; the view moves once the viewing team has ended its turn.
  GameScreenState().ViewingTeam = 3;
  tank->visible_to[3] = 1;
  tank->ApplyDamage(attacker, 130, 0, 2);
  EXPECT_EQ(CallsNamed(world.calls, "CentreViewOnUnit").size(), 1u) << "another team's unit mid-turn";
  teams[3].turnEnded = 1;
  tank->ApplyDamage(attacker, 120, 0, 2);
  EXPECT_EQ(CallsNamed(world.calls, "CentreViewOnUnit").size(), 2u);
}

TEST_F(UnitDamageTest, FreezingGivesUpPowerSitesCoverageAndThreats) {
  teams[2].kind = kTeamComputer;
  teams[3].kind = kTeamRemoteHuman;
  world.Values(0, kPowerPlant).power = 8;
  world.Values(0, kConstructor).hits = 10;
  UNITINFO* plant = Target(kPowerPlant);
  plant->AddPowerTotals();
  // Positive power is supply: 8 is entered for the team, and a frozen plant has to take it back.
  EXPECT_EQ(plant->GetTeamComplex()->power_capacity, 8);
  plant->Freeze(2);
  EXPECT_EQ(plant->GetTeamComplex()->power_capacity, 0);

  UNITINFO* constructor = Target(kConstructor, 0, 6, 6);
  UNITINFO* site = Target(kSmallTape, 0, 7, 6);
  // Stands on a square that is not in the constructor's build list, so its tape has to survive.
  UNITINFO* other = Target(kSmallTape, 0, 8, 8);
  TapeUnits.PushBack(other);
  TapeUnits.PushBack(site);
  // The first entry matches the tape at (7, 6); the second has no tape, and giving up that site
  // must cope with that.
  for (const BuildEntry entry : {BuildEntry{kRoad, 7, 6}, BuildEntry{kRoad, 9, 9}}) {
    constructor->build_list->Insert(&entry, core::ObjectArray::kMaxLength);
  }
  // Its rectangles are redrawn (the shadow's, then the sprite's), then it gives everything up.
  const auto redrawn = [](const UNITINFO& unit) {
    CallLog calls;
    for (const platform::Rect& rect : {unit.shadow_rect, unit.sprite_rect}) {
      calls.push_back(testing_support::FormatCall("InvalidateMapRect", rect.left, rect.top,
                                                  rect.right, rect.bottom, unit.z));
    }
    return calls;
  };
  constructor->sprite_rect = {352, 352, 415, 415};
  constructor->shadow_rect = {360, 360, 420, 420};
  world.calls.clear();
  constructor->Freeze(2);
  CallLog expected = redrawn(*constructor);
  // Id 2 is the constructor and 3 the tape on its site, which goes first. Then the threat records,
  // the coverage of the old square, the event 7 and the alert follow.
  expected.insert(
      expected.end(),
      {"DestroyUnitObject(3)", "RemoveThreatRecord(2, 0)", "RemoveThreatRecord(2, 1)",
       "RemoveThreatRecord(2, 2)", "RemoveThreatRecord(2, 4)", "RemoveThreatRecord(2, 5)",
       "UpdateUnitScanMaps(2, 0)", "OnUnitEventForVictory(0, 2, 2, 7)", "ShowUnitAlert(2, 1)"});
  EXPECT_EQ(world.calls, expected) << "teams 0 to 5 but the remote team 3 forget it";
  EXPECT_EQ(Ids(TapeUnits), std::vector<int>{other->id});
  EXPECT_EQ(GameScreenState().ScreenRefreshMark, 1);

  // A disabled unit is only redrawn: it has given up its power and coverage already.
  UNITINFO* disabled = Target(kTank, 0, 10, 10);
  disabled->status |= kStatusDisabled;
  disabled->sprite_rect = {640, 640, 703, 703};
  disabled->shadow_rect = disabled->sprite_rect;
  world.calls.clear();
  disabled->Freeze(4);
  // The timer is set all the same, 4 * 1280 = 5120, but the frozen flag stays clear for a unit
  // that is disabled already.
  EXPECT_EQ(disabled->stasis_timer, 4 * 1280);
  EXPECT_EQ(disabled->status & kStatusFrozen, 0);
  EXPECT_EQ(world.calls, redrawn(*disabled));
}

}  // namespace
}  // namespace world
