// Turning to fire, the attack move's step, the reaction pass in both kinds of play, and the
// chances of an agent's actions.
#include "game/orders/reaction_fire.h"

#include <gtest/gtest.h>

#include "core/setting_keys.h"
#include "game/damage.h"
#include "game/orders/attack_orders.h"
#include "tests/support/game_world.h"
#include "world/game_flow_state.h"
#include "world/team_info.h"
#include "world/unit.h"
#include "world/unit_flags.h"
#include "world/unit_lists.h"
#include "world/unit_orders.h"
#include "world/unit_type_ids.h"
#include "world/unit_values.h"

namespace game {
namespace {

using testing_support::CallsNamed;
using world::UNITINFO;

// Covers how units come to fire: turning towards a target, reacting to enemy units, attacking on
// the move, and the odds of an agent's actions. Units that may draw fire are queued with
// QueueUnitForReaction, and RunReactionPass then lets the other side answer. In turns the cursor
// in Reactions() says which team is next and moves on by one team a pass, while in real time one
// pass serves them all. Reactions() is shared by the whole program, so the fixture clears it
// before and after each test.
constexpr int kShockTank = 91;
constexpr int32_t kStateShotBegins = 5;

class ReactionTest : public ::testing::Test {
 protected:
  ReactionTest() {
    world.UseTeams({world::kTeamLocalHuman, world::kTeamLocalHuman, 0, 0, 0, 0});
    world::GameFlow().GameSpeed = 10;
    for (const int team : {0, 1}) {
      for (const int type : {world::kTank, kShockTank, world::kInfiltrator}) {
        // Both teams get the same values, and later numbers rest on them: a range of 4 decides who
        // can be reached, and 4 build turns are the starting point for the agent's chances.
        world::UnitValues& values = world.Values(team, type);
        values.hits = 20;
        values.attack = 8;
        values.speed = 10;
        values.range = 4;
        values.rounds = 1;
        values.scan = 6;
        values.turns = 4;
      }
    }
    Reactions() = {};
  }
  ~ReactionTest() override {
    // A destructor's body runs before the members are destroyed, so the unit references kept in
    // Reactions() are let go while the world still exists.
    ResetReactionState();
    Reactions() = {};
  }

  // An armed tank of `team` on (x, y) that every team in play sees.
  UNITINFO& Tank(int team, int x, int y) {
    UNITINFO& tank = *world.Create(world::kTank, team, x, y);
    tank.shots = 1;
    tank.visible_to.fill(1);
    return tank;
  }

  testing_support::GameWorld world;
};

TEST_F(ReactionTest, AUnitTurnsOneStepTheShorterWayAndFiresOnceItFacesItsTarget) {
  struct Case {
    int dx, dy;
    int facingAfter;
  };
  // Facing north: south is four steps either way (clockwise is taken), south-west three back.
  for (const Case c : {Case{0, 3, 1}, Case{-3, 3, 7}, Case{3, 0, 1}, Case{-3, 0, 7}}) {
    UNITINFO& tank = Tank(0, 5, 5);
    tank.SetAngle(0);
    tank.turret_angle = 0;
    tank.target_grid_x = static_cast<int16_t>(5 + c.dx);
    tank.target_grid_y = static_cast<int16_t>(5 + c.dy);
    tank.SetOrder(world::kOrderFiring, 2);
    // Facings run from 0 to 7 clockwise and wrap round. South-west is 5, five steps clockwise but
    // three the other way, so the unit turns back from 0 to 7. A step that turns returns false.
    EXPECT_FALSE(TurnToFire(tank));
    const bool turret = (tank.flags & world::kTurretSprite) != 0;
    // Only a unit with a turret sprite turns its turret; for others the body's angle is the one
    // that changes.
    EXPECT_EQ(turret ? tank.turret_angle : tank.angle, c.facingAfter) << c.dx << "," << c.dy;
  }
  UNITINFO& tank = Tank(0, 8, 8);
  tank.SetAngle(2);
  tank.turret_angle = 2;
  tank.target_grid_x = 11;
  tank.target_grid_y = 8;
  tank.SetOrder(world::kOrderFiring, 2);
  // East is facing 2, which the tank already has, so the call goes straight to the shot's first
  // state and returns true.
  EXPECT_TRUE(TurnToFire(tank));
  EXPECT_EQ(tank.state, kStateShotBegins);

  UNITINFO& shock = *world.Create(kShockTank, 0, 2, 2);
  shock.SetAngle(0);
  shock.target_grid_x = 2;
  shock.target_grid_y = 6;
  shock.SetOrder(world::kOrderFiring, 2);
  EXPECT_TRUE(TurnToFire(shock)) << "a Shock Tank aims at once";
  EXPECT_EQ(shock.angle, 0);
}

TEST_F(ReactionTest, InTurnsEachFrameStepGivesOneReactionAndTheCursorMovesOn) {
  UNITINFO& ours = Tank(0, 4, 4);
  UNITINFO& theirs = Tank(1, 6, 4);
  QueueUnitForReaction(ours);
  QueueUnitForReaction(theirs);
  EXPECT_EQ(Reactions().ReactionsPending, 1);
  // The cursor starts at team 0, so only that team answers here; the enemy tank is in range as
  // well but has to wait for the next pass.
  RunReactionPass();
  EXPECT_EQ(ours.orders, world::kOrderFiring) << "team 0 reacts first";
  EXPECT_NE(theirs.orders, world::kOrderFiring);
  EXPECT_EQ(Reactions().ReactionCursor, 1);
  RunReactionPass();
  EXPECT_EQ(theirs.orders, world::kOrderFiring);
  EXPECT_EQ(Reactions().ReactionCursor, 2);
}

TEST_F(ReactionTest, InRealTimeEveryTeamReactsInOneStep) {
  world::GameFlow().PlayMode = world::kPlayModeRealTime;
  UNITINFO& ours = Tank(0, 4, 4);
  UNITINFO& theirs = Tank(1, 6, 4);
  QueueUnitForReaction(ours);
  QueueUnitForReaction(theirs);
  RunReactionPass();
  EXPECT_EQ(ours.orders, world::kOrderFiring);
  EXPECT_EQ(theirs.orders, world::kOrderFiring);
}

TEST_F(ReactionTest, TheTurnPassesToARemoteTeamByPacketWithTheCounterOneUp) {
  world::teams[1].kind = world::kTeamRemoteHuman;
  UNITINFO& ours = Tank(0, 4, 4);
  UNITINFO& theirs = Tank(1, 6, 4);
  QueueUnitForReaction(theirs);
  // The packet must carry 7, one more than this, so that the receiver can tell a new token from
  // one it has already seen.
  Reactions().TurnTokenCounter = 6;
  world.calls.clear();
  RunReactionPass();
  EXPECT_EQ(ours.orders, world::kOrderFiring);
  EXPECT_EQ(Reactions().ReactionCursor, 1);
  EXPECT_EQ(CallsNamed(world.calls, "SendTurnTokenPacket"),
            testing_support::CallLog{testing_support::FormatCall("SendTurnTokenPacket", 1, 1, 7)});
  world.calls.clear();
  // The cursor now rests on the remote team, so this game neither acts for it nor sends the token
  // again.
  RunReactionPass();
  EXPECT_TRUE(CallsNamed(world.calls, "SendTurnTokenPacket").empty())
      << "the remote team's game reacts";

  // The token coming back: an old or foreign one is dropped.
  EXPECT_FALSE(ReceiveTurnToken(0, false, 7));
  // There is no team 9, so the token is refused although 8 is newer. The refusal must leave the
  // counter alone, or the good token with 8 below would be taken for an old one.
  EXPECT_FALSE(ReceiveTurnToken(9, false, 8));
  EXPECT_TRUE(ReceiveTurnToken(2, true, 8));
  EXPECT_EQ(Reactions().ReactionCursor, 2);
  EXPECT_EQ(Reactions().TurnTokenCounter, 8);
}

TEST_F(ReactionTest, WithFireDisabledNothingIsQueued) {
  world.SetSetting(core::SettingKey::disable_fire, 1);
  UNITINFO& theirs = Tank(1, 6, 4);
  // An enemy in range is put on the map so that the empty queue can only come from the setting.
  Tank(0, 4, 4);
  QueueUnitForReaction(theirs);
  EXPECT_EQ(world::TeamUnitLists[1].count, 0);
  EXPECT_EQ(Reactions().ReactionsPending, 0);
}

TEST_F(ReactionTest, AUnitOutOfRangeOrDeadDrawsNoReaction) {
  UNITINFO& ours = Tank(0, 4, 4);
  UNITINFO& far = Tank(1, 4, 9);  // five squares: beyond a range of 4
  QueueUnitForReaction(far);
  RunReactionPass();
  EXPECT_NE(ours.orders, world::kOrderFiring);
  UNITINFO& near = Tank(1, 5, 5);
  // One square away diagonally, this tank is well in range, so only its lack of hits keeps it from
  // drawing fire.
  near.hits = 0;
  QueueUnitForReaction(near);
  RunReactionPass();
  EXPECT_NE(ours.orders, world::kOrderFiring);
}

TEST_F(ReactionTest, AnAttackMoveFiresInRangeQueuesInTurnsAndSetsOutAgainWhenOutOfRange) {
  UNITINFO& ours = Tank(0, 4, 4);
  UNITINFO& theirs = Tank(1, 7, 4);
  ours.first_link = &theirs;
  ours.SetOrder(world::kOrderAttacking, world::kStateStanding);
  // The target is three squares off, within the range of 4. The attack counts as started, but in
  // turns the unit is only noted as a pending attacker, and the pass below makes it fire.
  EXPECT_TRUE(TryStartAttack(ours));
  EXPECT_EQ(Reactions().PendingAttackers[0].Get(), &ours)
      << "in turns it fires at its reaction turn";
  RunReactionPass();
  EXPECT_EQ(ours.orders, world::kOrderFiring);
  // The attack order keeps its target in first_link, while the shot takes its own from
  // second_link.
  EXPECT_EQ(ours.second_link.Get(), &theirs);

  Reactions().PendingAttackers[0] = nullptr;  // as the next frame step begins
  UNITINFO& chaser = Tank(0, 1, 1);
  UNITINFO& away = Tank(1, 1, 9);
  chaser.first_link = &away;
  chaser.SetOrder(world::kOrderAttacking, world::kStateStanding);
  // Eight squares are beyond the range of 4, so the order stays and only its state goes back to
  // the start of the approach. This still returns true, unlike the dead target below.
  EXPECT_TRUE(TryStartAttack(chaser));
  EXPECT_EQ(chaser.orders, world::kOrderAttacking);
  EXPECT_EQ(chaser.state, world::kStateWaypointsBegin) << "a new approach";

  away.hits = 0;
  chaser.SetOrderState(world::kOrderAttacking, world::kStateStanding);
  EXPECT_FALSE(TryStartAttack(chaser));
  EXPECT_EQ(chaser.orders, world::kOrderAwaiting) << "a dead target is given up";
  EXPECT_EQ(chaser.first_link.Get(), nullptr);
}

TEST_F(ReactionTest, AnAgentsChancesGrowWithTrainingAndShrinkWithTheTargetsBuildTurns) {
  UNITINFO& agent = *world.Create(world::kInfiltrator, 0, 2, 2);
  UNITINFO& target = Tank(1, 3, 2);
  EXPECT_EQ(ComputeStealDisableChance(agent, target, world::kOrderAutoAttackMode3), 90)
      << "160 capped";
  EXPECT_EQ(ComputeStealDisableChance(agent, target, world::kOrderAutoAttackMode4), 40);
  world.Values(1, world::kTank).turns = 16;
  // The chance falls in proportion to the build turns: four times as many turn the uncapped 160
  // into 40, and the other action's 40 into 10.
  EXPECT_EQ(ComputeStealDisableChance(agent, target, world::kOrderAutoAttackMode3), 40);
  EXPECT_EQ(ComputeStealDisableChance(agent, target, world::kOrderAutoAttackMode4), 10);
  // Counted as one turn, the second action's 40 at four turns becomes 160, which is capped at 90.
  world.Values(1, world::kTank).turns = 0;
  EXPECT_EQ(ComputeStealDisableChance(agent, target, world::kOrderAutoAttackMode4), 90)
      << "no build turns count as one";
}

}  // namespace
}  // namespace game
