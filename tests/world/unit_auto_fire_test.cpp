// Firing by oneself: the rules on whom a unit may fire at unasked, by fire mode and play mode,
// and the search that picks the first enemy in range or one to pursue.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "net/net_state.h"
#include "tests/world/unit_fixture.h"
#include "world/game_flow_state.h"
#include "world/unit.h"
#include "world/unit_orders.h"
#include "world/unit_type_ids.h"

namespace world {
namespace {

using testing_support::CallsNamed;
using world_test::UnitWorld;

constexpr int kMobileAntiAircraft = 42;  // hits aircraft only
constexpr int kGunTurret = 22;

// The fixture gives the types used here equal values for each team involved, so that results
// differ by type, flags, state and mode and not by strength. Range 4 is the number the distances
// in the tests are chosen around.
class UnitAutoFireTest : public ::testing::Test {
 protected:
  UnitAutoFireTest() {
    world.UseLandMap(16, 16);
    for (int team : {0, 1, 2, kNeutralTeam}) {
      for (int type : {kTank, kSubmarine, kInfiltrator, kMobileAntiAircraft, kStasisProjector, kDefensiveBlock,
                       kRoad, kGunTurret, kEwPod, kInfantry}) {
        world.Values(team, type).attack = 10;
        world.Values(team, type).hits = 50;
        world.Values(team, type).range = 4;
        world.Values(team, type).rounds = 2;
        world.Values(team, type).speed = 8;
      }
    }
  }

  // Places a unit that every team sees, in fire mode 2. The serial runs on across teams and is
  // offset by 8192 per team, so ids do not repeat within a test. Tests that need an unseen unit or
  // another mode change it afterwards.
  UNITINFO* At(int type, int team, int x, int y) {
    UNITINFO* unit = UnitWorld::Place(type, team, x, y, static_cast<uint16_t>(team * 8192 + ++serial_));
    unit->visible_to.fill(1);
    unit->auto_fire = 2;
    return unit;
  }

  UnitWorld world;

 private:
  int serial_ = 0;
};

// The pair a case works on: the shooter belongs to team 0 and the target to team 1, unless the
// case changes the team.
struct Scene {
  UNITINFO* shooter;
  UNITINFO* target;
};

// Each case alters one detail of a pair that would otherwise fire, then asks CanAutoFireAt
// directly, without the search in AutoFire. Rules that depend on the mode appear in pairs, so that
// the same target is allowed in one setting and refused in another.
TEST_F(UnitAutoFireTest, TheDecisionsByStateFireModePlayModeAndTarget) {
  struct Case {
    const char* what;
    std::function<void(Scene&)> setUp;
    bool fires;
  };
  // Builds a set-up step for a fire mode and play mode. The inner lambda copies both numbers,
  // because it runs long after this call has returned.
  const auto mode = [](int32_t fireMode, uint8_t playMode) {
    return [=](Scene& s) {
      s.shooter->auto_fire = fireMode;
      GameFlow().PlayMode = playMode;
    };
  };
  const Case cases[] = {
      {"an enemy tank in turns", [](Scene&) {}, true},
      {"the shooter has no hits", [](Scene& s) { s.shooter->hits = 0; }, false},
      {"the target has no hits", [](Scene& s) { s.target->hits = 0; }, false},
      {"the shooter is inside a carrier", [](Scene& s) { s.shooter->status |= kStatusOffMap; }, false},
      {"the shooter has no id", [](Scene& s) { s.shooter->id = kNoUnitId; }, false},
      {"the shooter fires already", [](Scene& s) { s.shooter->orders = kOrderFiring; }, false},
      {"the shooter explodes", [](Scene& s) { s.shooter->orders = kOrderExploding; }, false},
      {"the shooter scales", [](Scene& s) { s.shooter->orders = kOrderScaling; }, false},
      {"the shooter steals", [](Scene& s) { s.shooter->orders = kOrderAutoAttackMode4; }, false},
      {"a defensive block", [](Scene& s) { s.target->unit_type = kDefensiveBlock; }, false},
      {"ground cover", [](Scene& s) { s.target->flags |= kGroundCover; }, false},
      {"the shooter is disabled", [](Scene& s) { s.shooter->status |= kStatusDisabled; }, false},
      {"the shooter is frozen", [](Scene& s) { s.shooter->status |= kStatusFrozen; }, false},
      {"a harmless neutral", [](Scene& s) { s.target->team = kNeutralTeam; s.target->effective_attack = 0; }, false},
      {"an armed neutral", [](Scene& s) { s.target->team = kNeutralTeam; }, true},
      {"not selectable", [](Scene& s) { s.target->flags &= ~kSelectable; }, false},
      {"moving between squares", [](Scene& s) { s.shooter->orders = kOrderMoving; s.shooter->state = 3; }, false},
      {"standing in a move", [](Scene& s) { s.shooter->orders = kOrderMoving; s.shooter->state = 1; }, true},
      {"repairing", [](Scene& s) { s.shooter->state = 23; }, false},
      {"unseen by the team", [](Scene& s) { s.target->visible_to[0] = 0; }, false},
      {"a submarine the target's team does not see",
       [](Scene& s) { s.shooter->unit_type = kSubmarine; s.shooter->visible_to[1] = 0; }, false},
      {"a submarine the target's team sees", [](Scene& s) { s.shooter->unit_type = kSubmarine; }, true},
      {"disabling a unit without electronics",
       [](Scene& s) {
         // Fire mode 3 disables, so it needs an electronic target that is not disabled yet.
         s.shooter->auto_fire = 3;
         s.target->flags &= ~kElectronicUnit;
       },
       false},
      {"disabling an electronic unit", [](Scene& s) { s.shooter->auto_fire = 3; s.target->flags |= kElectronicUnit; },
       true},
      {"disabling a disabled one",
       [](Scene& s) {
         s.shooter->auto_fire = 3;
         s.target->flags |= kElectronicUnit;
         s.target->status |= kStatusDisabled;
       },
       false},
      {"stealing a disabled one",
       [](Scene& s) {
         // Fire mode 4 steals, and unlike mode 3 it accepts a target that is already disabled.
         s.shooter->auto_fire = 4;
         s.target->flags |= kElectronicUnit;
         s.target->status |= kStatusDisabled;
       },
       true},
      {"stealing a disabled one while controlling a unit",
       [](Scene& s) {
         s.shooter->auto_fire = 4;
         // A unit that already controls another may not steal a second, even though the target
         // would do.
         s.shooter->controlled_unit = s.target;
         s.target->flags |= kElectronicUnit;
         s.target->status |= kStatusDisabled;
       },
       false},
      {"a frozen target", [](Scene& s) { s.target->status |= kStatusFrozen; }, false},
      {"a frozen target of a stasis weapon",
       [](Scene& s) { s.shooter->unit_type = kStasisProjector; s.target->status |= kStatusFrozen; }, true},
      {"a stasis weapon and a road", [](Scene& s) { s.shooter->unit_type = kStasisProjector; s.target->unit_type = kRoad; },
       false},
      {"a stasis weapon in mode 1 and a road",
       [](Scene& s) {
         s.shooter->unit_type = kStasisProjector;
         // The road is refused to the stasis weapon in mode 2 and accepted in mode 1, with nothing
         // else changed.
         s.shooter->auto_fire = 1;
         s.target->unit_type = kRoad;
       },
       true},
      {"mode 1 in turns", mode(1, kPlayModeTurns), true},
      {"mode 1 at once, a threat", mode(1, kPlayModeSimultaneous), true},
      {"mode 1 in real time, a threat", mode(1, kPlayModeRealTime), true},
      {"mode 1 at once, no shots left",
       [&](Scene& s) {
         // Outside turns, mode 1 fires only at a threat, and a target without shots is none.
         mode(1, kPlayModeSimultaneous)(s);
         s.target->shots = 0;
       },
       false},
      {"mode 1 at once, a scout that hits nothing of the team",
       [&](Scene& s) {
         mode(1, kPlayModeSimultaneous)(s);
         // The anti-aircraft unit hits aircraft only, so it does not threaten the tank and mode 1
         // holds its fire.
         s.target->unit_type = kMobileAntiAircraft;
       },
       false},
      {"mode 1 after the team's turn in the end phase",
       [&](Scene& s) {
         mode(1, kPlayModeEndPhase)(s);
         s.target->unit_type = kMobileAntiAircraft;
         // Once the team has ended its turn in the end phase, mode 1 no longer asks for a threat.
         // The next case is the same without this line and is refused.
         teams[0].turnEnded = 1;
       },
       true},
      {"mode 1 in the end phase before the turn ended",
       [&](Scene& s) {
         mode(1, kPlayModeEndPhase)(s);
         s.target->unit_type = kMobileAntiAircraft;
       },
       false},
      {"mode 0 at once", mode(0, kPlayModeSimultaneous), false},
      {"mode 2 at once, no threat",
       [&](Scene& s) {
         // Mode 2 asks for no threat, so the target that mode 1 spares at once is fired at here.
         mode(2, kPlayModeSimultaneous)(s);
         s.target->unit_type = kMobileAntiAircraft;
       },
       true},
  };
  for (const Case& c : cases) {
    // Play mode and turnEnded are global and changed by some cases, so both go back to their
    // defaults before the next pair is made.
    GameFlow() = {};
    teams[0].turnEnded = 0;
    // The two stand two squares apart, well inside range 4, so distance decides none of the cases.
    Scene scene{At(kTank, 0, 2, 2), At(kTank, 1, 4, 2)};
    c.setUp(scene);
    EXPECT_EQ(scene.shooter->CanAutoFireAt(*scene.target), c.fires) << c.what;
  }
}

// A stasis weapon in mode 2 is refused a road under a human team, as the table above shows. For a
// computer team the same pair is allowed, until the computer player itself says no.
TEST_F(UnitAutoFireTest, AComputerTeamAsksItsComputerPlayer) {
  teams[0].kind = kTeamComputer;
  UNITINFO* shooter = At(kTank, 0, 2, 2);
  UNITINFO* road = At(kTank, 1, 3, 2);
  road->unit_type = kRoad;  // as a tank: selectable, no ground cover
  shooter->unit_type = kStasisProjector;
  EXPECT_TRUE(shooter->CanAutoFireAt(*road)) << "its own rules in place of the stasis exceptions";
  world.ai.attackAllowed = [](UNITINFO&, UNITINFO&) { return false; };
  EXPECT_FALSE(shooter->CanAutoFireAt(*road));
}

// The nearby units each fail for one reason: a friend, one too far off at about 9.9 squares, and
// one in range with a result pending. The turret and the enemy are both 3 squares away, so the
// order of the lists decides between them.
TEST_F(UnitAutoFireTest, TheFirstEnemyInRangeIsFiredAt) {
  UNITINFO* tank = At(kTank, 0, 2, 2);
  At(kTank, 0, 3, 2);                       // a friend
  At(kTank, 1, 9, 9);                       // too far to pursue
  UNITINFO* pending = At(kTank, 1, 3, 3);   // its last hit is not reported yet
  pending->damage_pending = 1;
  UNITINFO* turret = At(kGunTurret, 1, 2, 5);  // stationary: searched after the mobile units
  UNITINFO* enemy = At(kTank, 1, 5, 2);
  tank->AutoFire();
  EXPECT_EQ(tank->orders, kOrderFiring);
  EXPECT_EQ(tank->state, 0);
  // The target of the shot goes into second_link and its square into the target fields, while the
  // order held before is kept as the prior one.
  EXPECT_EQ(tank->second_link.Get(), enemy);
  EXPECT_EQ(tank->target_grid_x, 5);
  EXPECT_EQ(tank->target_grid_y, 2);
  EXPECT_EQ(tank->GetPriorOrder(), kOrderAwaiting);

  // From (2, 7) the turret is 2 squares off. The enemy at (5, 2) is about 5.8 away, beyond range
  // 4, so the search goes on to the stationary units.
  UNITINFO* gun = At(kTank, 0, 2, 7);
  gun->AutoFire();
  EXPECT_EQ(gun->second_link.Get(), turret) << "a building when no mobile enemy is in range";
}

// Each refusal must leave the order and the target as they were. The enemy is two squares from
// every tank, so only the change a case makes can hold back the shot.
TEST_F(UnitAutoFireTest, NothingFiresWhenTheUnitMayNot) {
  struct Case {
    const char* what;
    std::function<void(UNITINFO&)> setUp;
  };
  const Case cases[] = {
      {"fire mode 0", [](UNITINFO& u) { u.auto_fire = 0; }},
      {"no shots", [](UNITINFO& u) { u.shots = 0; }},
      {"reloading", [](UNITINFO& u) { u.fire_delay = 5; }},
      {"a remote team", [](UNITINFO&) { teams[0].kind = kTeamRemoteHuman; }},
      {"moving", [](UNITINFO& u) { u.orders = kOrderMoving; u.state = 3; }},
  };
  At(kTank, 1, 4, 2);
  for (const Case& c : cases) {
    // The remote team case changes the global team kind, so it is set again for each tank.
    teams[0].kind = kTeamLocalHuman;
    UNITINFO* tank = At(kTank, 0, 2, 2);
    c.setUp(*tank);
    // Read after the set-up, because the moving case changes the order itself.
    const int32_t order = tank->orders;
    tank->AutoFire();
    EXPECT_EQ(tank->orders, order) << c.what;
    EXPECT_EQ(tank->second_link.Get(), nullptr) << c.what;
  }
}

// first_link is the target of the attack order and second_link that of a single shot. While an
// attack is ordered, the shot goes to first_link or is not made; a nearer enemy never takes its
// place.
TEST_F(UnitAutoFireTest, AnAttackerKeepsItsTargetAndWaitsForAPendingResult) {
  UNITINFO* near = At(kTank, 1, 3, 2);
  UNITINFO* attacked = At(kTank, 1, 5, 2);
  UNITINFO* tank = At(kTank, 0, 2, 2);
  tank->first_link = attacked;
  tank->ResetOrder(kOrderAttacking, kStateStanding);
  tank->AutoFire();
  EXPECT_EQ(tank->second_link.Get(), attacked) << "not the nearer enemy";
  EXPECT_EQ(tank->orders, kOrderFiring);

  UNITINFO* waiting = At(kTank, 0, 2, 3);
  waiting->first_link = attacked;
  waiting->ResetOrder(kOrderAttacking, kStateStanding);
  // The attacked tank is still in range, about 3.2 squares from (2, 3), so only the pending result
  // stops the shot.
  attacked->damage_pending = 1;
  waiting->AutoFire();
  EXPECT_EQ(waiting->orders, kOrderAttacking) << "no shot while the last one is unreported";
  EXPECT_EQ(waiting->second_link.Get(), nullptr);
  (void)near;
}

// With no enemy in range, a unit allowed to move takes an attack order instead of a firing order.
// The target therefore lands in first_link, and second_link stays empty until there is a shot.
TEST_F(UnitAutoFireTest, AnArmedMoverPursuesAnEnemyJustBeyondItsRange) {
  // The order is sent to the other players only in a network game. The flag is global, so it is
  // put back right after the call.
  net::NetworkGameActive = 1;
  UNITINFO* tank = At(kTank, 0, 2, 2);
  tank->auto_move = 2;
  UNITINFO* enemy = At(kTank, 1, 9, 2);  // 7 squares: beyond range 4, within 8
  // The tank is put in a group of its own so that leaving it can be seen.
  tank->CreateGroupList();
  tank->JoinGroup(*tank);
  tank->AutoFire();
  net::NetworkGameActive = 0;
  EXPECT_EQ(tank->orders, kOrderAttacking);
  EXPECT_EQ(tank->state, 0);
  EXPECT_EQ(tank->first_link.Get(), enemy);
  EXPECT_EQ(tank->second_link.Get(), nullptr);
  EXPECT_EQ(tank->group_list, nullptr) << "it leaves its group";
  EXPECT_EQ(CallsNamed(world.calls, "SendUnitStatePacket").back(),
            "SendUnitStatePacket(" + std::to_string(tank->id) + ", 25, 0)");

  // The enemy is again 7 squares away, so only auto_move differs from the tank above.
  UNITINFO* still = At(kTank, 0, 2, 12);
  At(kTank, 1, 9, 12);
  still->auto_move = 0;
  still->AutoFire();
  EXPECT_EQ(still->orders, kOrderAwaiting) << "without automatic movement it waits";
}

TEST_F(UnitAutoFireTest, ThePursuitReachesFourSquaresBeyondTheRangeAndNoFurther) {
  struct Case {
    int distance;
    bool pursues;
  };
  // Range 4: an enemy 8 squares off is pursued, one 9 squares off is not. The cases lie far apart.
  const Case cases[] = {{8, true}, {9, false}};
  int row = 0;
  for (const Case& c : cases) {
    UNITINFO* tank = At(kTank, 0, 0, row);
    tank->auto_move = 2;
    At(kTank, 1, c.distance, row);
    tank->AutoFire();
    EXPECT_EQ(tank->orders, c.pursues ? kOrderAttacking : kOrderAwaiting) << c.distance;
    // The second pair goes to row 15, the last of the map, where the first enemy is out of reach
    // of the pursuit.
    row += 15;
  }
}

// With range 0 the unit has to come right up to its enemy, so the way there is asked about first.
// The refusal is tested before the consent, since a pursuit once ordered would change the state
// the second call starts from.
TEST_F(UnitAutoFireTest, AUnitWithoutRangePursuesOnlyToAFreeSquareItCanReach) {
  world.Values(0, kInfantry).range = 0;
  At(kTank, 1, 7, 2);  // 5 squares: within the 8 of a unit without range
  UNITINFO* walled = At(kInfantry, 0, 2, 2);
  walled->auto_move = 2;
  world.gameFlow.reachable = [](uint32_t) { return false; };
  walled->AutoFire();
  EXPECT_EQ(walled->orders, kOrderAwaiting);
  world.gameFlow.reachable = [](uint32_t) { return true; };
  walled->AutoFire();
  EXPECT_EQ(walled->orders, kOrderAttacking);
}

// The fire mode picks the order: mode 3 and mode 4 each give an order of their own in place of
// kOrderFiring. The pod needs the electronic flag, as a target without it is refused.
TEST_F(UnitAutoFireTest, AnInfiltratorDisablesOrStealsInsteadOfFiring) {
  UNITINFO* infiltrator = At(kInfiltrator, 0, 2, 2);
  UNITINFO* pod = At(kEwPod, 1, 3, 2);
  pod->flags |= kElectronicUnit | kSelectable;
  infiltrator->auto_fire = 3;
  infiltrator->AutoFire();
  EXPECT_EQ(infiltrator->orders, kOrderAutoAttackMode3);
  EXPECT_EQ(infiltrator->second_link.Get(), pod);

  UNITINFO* thief = At(kInfiltrator, 0, 4, 2);
  thief->auto_fire = 4;
  thief->AutoFire();
  EXPECT_EQ(thief->orders, kOrderAutoAttackMode4);
}

}  // namespace
}  // namespace world
