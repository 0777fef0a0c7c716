// A unit moving along its path: speed, braking, the surplus carried into the next square, the
// square hash and map order as it crosses squares, and the stops (mines, targets in range).
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "net/net_state.h"
#include "tests/world/unit_fixture.h"
#include "world/complex.h"
#include "world/game_flow_state.h"
#include "world/map_hash_table.h"
#include "world/point.h"
#include "world/screen_state.h"
#include "world/unit.h"
#include "world/unit_lists.h"
#include "world/unit_orders.h"
#include "world/unit_sound_tables.h"
#include "world/unit_types.h"

namespace world {
namespace {

using testing_support::CallLog;
using testing_support::CallsNamed;
using testing_support::FormatCall;
using world_test::Ids;
using world_test::ScriptedPath;
using world_test::UnitWorld;

// The numbers index UnitTypes and the teams' unit values, and the checks depend on how each type
// moves: a tank brakes, infantry does not, a fighter has to be airborne.
constexpr int kTank = 38;
constexpr int kLandMine = 29;
constexpr int kInfantry = 50;  // walks
constexpr int kKnib = 138;     // a creature
constexpr int kFighter = 59;   // an aircraft

// Steps are offsets in squares, with y growing southward. A step east turns the unit to angle 2, a
// step south to angle 4.
constexpr Point kEast{1, 0};
constexpr Point kSouth{0, 1};

// The expected numbers rest on this scale: a square is 64 pixels or 25600 fractions, so 400
// fractions make a pixel, and a frame covers velocity * GameSpeed fractions. Unit positions are
// centres, hence the + 32 in the checks.
class UnitMovementTest : public ::testing::Test {
 protected:
  // Paths and placements have to stay below x 12 and y 8. GameSpeed scales both the distance and
  // the speed gained in a frame, so a case that changes it must work out its numbers again.
  UnitMovementTest() {
    world.UseLandMap(12, 8);
    GameFlow().GameSpeed = 10;
  }

  // A unit placed on (x, y) that has just been given its path: order 2, state 2, points to move.
  UNITINFO* Mover(int type, int team, int x, int y, std::vector<Point> steps, uint16_t id = 1) {
    UNITINFO* unit = UnitWorld::Place(type, team, x, y, id);
    path_ = new ScriptedPath(std::move(steps));
    unit->path = path_;
    // SetOrder saves the unit's standing order on the stack, and that saved pair is what the unit
    // falls back to when the move ends.
    unit->SetOrder(kOrderMoving, kStateAdvancing);
    unit->speed = 10;
    // At GameSpeed 10 this is 3200 fractions or 8 pixels a frame, so a square takes 8 frames at
    // full speed. Cases that need longer jumps raise velocity and max_velocity together, which
    // skips the run-up.
    unit->max_velocity = 320;
    return unit;
  }

  // The order handler's part for one frame: state 2 takes the next step and goes on as state 3;
  // states 3 and 40 move.
  static void Frame(UNITINFO* unit) {
    // A false answer means that the unit waits or has left its move, so nothing moves in this
    // frame. After a true one the unit is in the moving state and covers its first distance in the
    // same frame.
    if (unit->state == kStateAdvancing && !unit->AdvanceOnPath()) {
      return;
    }
    if (unit->state == kStateMoving || unit->state == kStateStackedMove) {
      unit->ProcessMoveOrder();
    }
  }

  // Frames until the unit's path is gone (at most `limit`).
  static void MoveToEnd(UNITINFO* unit, int limit = 200) {
    // The path marks the end because the unit drops it in each case: on arrival, on a mine and
    // when an attacker stands. The limit keeps a unit that never arrives from hanging the run.
    for (int frame = 0; frame < limit && unit->path.Get() != nullptr; ++frame) {
      Frame(unit);
    }
  }

  static bool StandsOn(const UNITINFO* unit, int x, int y) {
    // A square can hold several units, such as a mine and the tank on it, so the list is searched
    // for this very unit.
    for (core::ListNode* node = mapHashTable.FindAt(static_cast<int16_t>(x), static_cast<int16_t>(y));
         node != nullptr; node = node->Next()) {
      if (ListUnit(node) == unit) {
        return true;
      }
    }
    return false;
  }

  UnitWorld world;
  // The path last handed out by Mover. The unit's own pointer keeps it alive, so do not use this
  // one once the move is over.
  ScriptedPath* path_ = nullptr;
};

// The gain in a frame is 2 * GameSpeed, here 22. The fifth frame would reach 110, so the limit of
// 100 takes over.
TEST_F(UnitMovementTest, AStandingUnitReachesFullSpeedInFiveFramesAtSpeedEleven) {
  GameFlow().GameSpeed = 11;
  UNITINFO* tank = Mover(kTank, 0, 1, 1, {kEast, kEast, kEast});
  tank->max_velocity = 100;
  std::vector<int> speeds;
  for (int frame = 0; frame < 6; ++frame) {
    Frame(tank);
    speeds.push_back(tank->velocity);
  }
  EXPECT_EQ(speeds, (std::vector<int>{22, 44, 66, 88, 100, 100}));
}

TEST_F(UnitMovementTest, OnItsLastSquareAUnitBrakesUntilItCanStopAndItsTopSpeedFollows) {
  UNITINFO* tank = Mover(kTank, 0, 1, 1, {kEast});
  // Setting the state by hand starts the unit in the middle of its step, without a call to
  // AdvanceOnPath.
  tank->state = kStateMoving;
  tank->velocity = tank->max_velocity = 200;
  tank->pixel_fractions_moved = 20600;  // 5000 left
  // Braking by 20 a frame, a unit at 120 still needs (120 + 100 + 80 + 60 + 40 + 20) * 10 = 4200
  // fractions, which fits into 5000; from 140 it would need 5600. The frame then moves it 120 * 10
  // = 1200 fractions, to 21800.
  tank->ProcessMoveOrder();
  // 200, 180, 160, 140 still cannot stop within 5000 at 10 ticks a frame; 120 can.
  EXPECT_EQ(tank->velocity, 120);
  // Accelerate stops at max_velocity, so lowering both keeps the next frame from undoing the
  // braking.
  EXPECT_EQ(tank->max_velocity, 120);
  EXPECT_EQ(tank->pixel_fractions_moved, 21800);

  // A walking unit does not brake.
  UNITINFO* infantry = Mover(kInfantry, 0, 3, 3, {kEast}, 2);
  infantry->state = kStateMoving;
  // The same numbers as the tank's, so the difference in the result comes from the unit type.
  infantry->velocity = infantry->max_velocity = 200;
  infantry->pixel_fractions_moved = 20600;
  infantry->ProcessMoveOrder();
  EXPECT_EQ(infantry->velocity, 200);
}

TEST_F(UnitMovementTest, TheSurplusOfAFrameCarriesIntoTheNextSquareUnlessTheMoveEndsThere) {
  // Three frames of 10000 fractions: the unit reaches the centre of (2, 1) with 4400 to spare.
  UNITINFO* tank = Mover(kTank, 0, 1, 1, {kEast, kSouth, kSouth});
  // 1000 * 10 is 10000 fractions a frame. After three frames that is 30000, and the square takes
  // 25600 of them. The third frame therefore ends the step east, takes the step south and spends
  // the remaining 4400 on it.
  tank->velocity = tank->max_velocity = 1000;
  for (int frame = 0; frame < 3; ++frame) {
    Frame(tank);
  }
  EXPECT_EQ(tank->x, 2 * 64 + 32);
  EXPECT_EQ(tank->y, 1 * 64 + 32 + 11);  // 4400 fractions are 11 pixels southward
  EXPECT_EQ(tank->pixel_fractions_moved, 4400);
  EXPECT_EQ(tank->angle, 4);
  EXPECT_EQ(tank->state, kStateMoving);

  // On its last step the unit stops at the square's centre.
  UNITINFO* last = Mover(kTank, 0, 5, 5, {kEast}, 2);
  last->velocity = last->max_velocity = 100;
  last->state = kStateMoving;
  last->SetAngle(2);
  // Position and counter have to agree: 25500 / 400 is 63 whole pixels, with 100 fractions left to
  // the centre.
  last->MoveBy(63, 0);
  last->pixel_fractions_moved = 25500;
  // Even at the least speed of 20 the frame covers 200 fractions, more than the 100 left. No
  // further step could use the rest, so it is dropped and the counter returns to 0.
  last->ProcessMoveOrder();
  EXPECT_EQ(last->x, 6 * 64 + 32);
  EXPECT_EQ(last->pixel_fractions_moved, 0);
  EXPECT_EQ(last->state, kStateAdvancing);
  EXPECT_EQ(last->velocity, 20);  // braked to the least step
}

TEST_F(UnitMovementTest, AFastUnitsSurplusStopsShortOfTheSquareAfter) {
  GameFlow().GameSpeed = kMaxGameSpeed;
  UNITINFO* tank = Mover(kTank, 0, 1, 1, {kEast, kEast, kEast});
  // After the first square 34400 fractions or 86 pixels are left, enough to reach into (3, 1). The
  // cap of 31 gives x = 191, the last pixel of (2, 1); without it the unit would be drawn in one
  // square and found in another.
  tank->velocity = tank->max_velocity = 3000;  // 60000 fractions a frame, more than two squares
  Frame(tank);
  // One square, then at most 31 pixels on: still in (2, 1), where the square hash has it.
  EXPECT_EQ(tank->x, 2 * 64 + 32 + 31);
  EXPECT_EQ(tank->grid_x, 2);
  EXPECT_TRUE(StandsOn(tank, 2, 1));
  Frame(tank);
  EXPECT_EQ(tank->grid_x, 3);
  EXPECT_TRUE(StandsOn(tank, 3, 1));
  EXPECT_FALSE(StandsOn(tank, 2, 1));
}

TEST_F(UnitMovementTest, CrossingASquareMovesTheUnitInTheSquareHashHalfWayAndSwapsItsCoverage) {
  UNITINFO* tank = Mover(kTank, 0, 2, 2, {kEast, kEast, kEast});
  // The squares are kept in the order entered, so one that is skipped or entered twice shows up.
  std::vector<int> squares;
  int lastSquare = tank->grid_x;
  for (int frame = 0; frame < 200 && tank->path.Get() != nullptr; ++frame) {
    Frame(tank);
    if (tank->grid_x != lastSquare) {
      // The unit enters the square at its edge (8 pixels a frame), 32 pixels short of its centre.
      EXPECT_LT(tank->x & 63, 8) << "entering " << tank->grid_x;
      // Checked in the very frame in which grid_x changes: the unit has to leave the old square's
      // list and join the new one together, or a search would find it twice or not at all.
      EXPECT_TRUE(StandsOn(tank, tank->grid_x, 2));
      EXPECT_FALSE(StandsOn(tank, lastSquare, 2));
      squares.push_back(tank->grid_x);
      lastSquare = tank->grid_x;
    }
  }
  EXPECT_EQ(squares, (std::vector<int>{3, 4, 5}));
  EXPECT_EQ(tank->x, 5 * 64 + 32);
  EXPECT_EQ(tank->orders, kOrderAwaiting);  // arrived: the move's order is gone
  EXPECT_EQ(tank->state, kStateStanding);
  // One pair of calls for each of the three squares crossed. The second argument is 1 and then 0
  // within a pair, and the comparison covers that order as well as the count.
  EXPECT_EQ(CallsNamed(world.calls, "UpdateUnitScanMaps"),
            (CallLog{"UpdateUnitScanMaps(1, 1)", "UpdateUnitScanMaps(1, 0)", "UpdateUnitScanMaps(1, 1)",
                     "UpdateUnitScanMaps(1, 0)", "UpdateUnitScanMaps(1, 1)", "UpdateUnitScanMaps(1, 0)"}));
}

TEST_F(UnitMovementTest, AnUnseenUnitRunsItsWholePathInOneFrameAndKeepsItsPlaceInMapOrder) {
  // The row holds units on x 9, 4 and 0. The enemy starts on x 2, behind 8194, and ends on x 5,
  // ahead of it, so its entry has to move up in MapOrderedUnits; updating the square hash alone
  // would leave the list out of order.
  UnitWorld::Place(kTank, 1, 9, 2, 8193);
  UnitWorld::Place(kTank, 1, 4, 2, 8194);
  UnitWorld::Place(kTank, 1, 0, 2, 8195);
  UNITINFO* enemy = Mover(kTank, 1, 2, 2, {kEast, kEast, kEast}, 8196);  // the viewer, team 0, does not see it
  // A single call covers three squares, which take at least 24 frames at 8 pixels a frame.
  Frame(enemy);
  EXPECT_EQ(enemy->grid_x, 5);
  EXPECT_EQ(enemy->path.Get(), nullptr);
  EXPECT_TRUE(StandsOn(enemy, 5, 2));
  for (int x : {2, 3, 4}) {
    EXPECT_FALSE(StandsOn(enemy, x, 2)) << x;
  }
  // Rows top to bottom, each from right to left.
  EXPECT_EQ(Ids(MapOrderedUnits), (std::vector<int>{8193, 8196, 8194, 8195}));

  // In real-time play, and in a network game, a frame runs one pass only.
  for (int mode : {0, 1}) {
    // Real-time play is tried without switching on a network game, and the network game in turn
    // mode, so that either condition has to be enough alone. One pass from a standstill covers 20
    // * 10 = 200 fractions, half a pixel, which leaves the unit on x 2 with its path.
    UNITINFO* other = Mover(kTank, 1, 2, 5 + mode, {kEast, kEast, kEast}, static_cast<uint16_t>(8200 + mode));
    if (mode == 0) {
      GameFlow().PlayMode = kPlayModeRealTime;
    } else {
      GameFlow().PlayMode = kPlayModeTurns;
      net::NetworkGameActive = 1;
    }
    Frame(other);
    EXPECT_EQ(other->grid_x, 2) << mode;
    EXPECT_NE(other->path.Get(), nullptr) << mode;
  }
}

TEST_F(UnitMovementTest, AnEnemyMineStopsTheUnitOnItsSquareKnownOrNot) {
  for (uint8_t known : {1, 0}) {
    // The flag also picks the row and the ids, which keeps the two rounds apart. The path runs on
    // to x 6, so a stop on x 4 is the mine's doing.
    UNITINFO* mine = UnitWorld::Place(kLandMine, 1, 4, 2 + known, static_cast<uint16_t>(8193 + known));
    mine->visible_to[0] = known;
    UNITINFO* tank = Mover(kTank, 0, 2, 2 + known, {kEast, kEast, kEast, kEast}, static_cast<uint16_t>(1 + known));
    MoveToEnd(tank);
    EXPECT_EQ(tank->grid_x, 4) << int{known};
    EXPECT_EQ(tank->orders, kOrderAwaiting);
    // A plain arrival ends in kStateStanding, so this state tells the two kinds of stop apart.
    EXPECT_EQ(tank->state, kStateStoppedByMine);
    EXPECT_EQ(mine->visible_to[0], 1);
    // The calls of both rounds stay in the log, so the last one is taken and the mine's id shows
    // that it belongs to this round. The call is made for a mine that was known before, too.
    EXPECT_EQ(CallsNamed(world.calls, "NotifyAIUnitSpotted").back(), FormatCall("NotifyAIUnitSpotted", mine->id, 0));
  }
}

TEST_F(UnitMovementTest, InANetworkGameAMineStopIsSentToThePeers) {
  net::NetworkGameActive = 1;
  UnitWorld::Place(kLandMine, 1, 3, 2, 8193);
  UNITINFO* tank = Mover(kTank, 0, 2, 2, {kEast, kEast});
  MoveToEnd(tank);
  EXPECT_EQ(CallsNamed(world.calls, "SendUnitCancelMovePacket"), (CallLog{"SendUnitCancelMovePacket(1, 1)"}));
  // The packet carries the unit's id, order 0 (awaiting) and state 45, the pair a mine stop leaves
  // behind.
  EXPECT_EQ(CallsNamed(world.calls, "SendUnitStatePacket").back(), "SendUnitStatePacket(1, 0, 45)");
}

TEST_F(UnitMovementTest, AUnitOfARemoteTeamLearnsOfTheMineButItsOwnersGameStopsIt) {
  teams[2].kind = kTeamRemoteHuman;
  UNITINFO* mine = UnitWorld::Place(kLandMine, 1, 3, 2, 8193);
  UNITINFO* remote = Mover(kTank, 2, 2, 2, {kEast, kEast, kEast}, 16385);
  MoveToEnd(remote);
  // The unit walks its three squares over the mine on x 3. Its owner's game decides on the stop
  // and sends it to the peers, so stopping it here as well would handle one stop twice.
  EXPECT_EQ(remote->grid_x, 5);
  EXPECT_EQ(mine->visible_to[2], 1);
}

TEST_F(UnitMovementTest, TheGasCloudsOfOtherTeamsOnASquareAttackTheUnitThatReachesIt) {
  constexpr int kGasCloud = 126;
  std::vector<UNITINFO*> clouds;
  // Team 1 comes first, so clouds[0] is the enemy's cloud and clouds[1] that of the tank's own
  // team.
  for (int team : {1, 0}) {
    UNITINFO* cloud = UnitWorld::Place(kGasCloud, team, 3, 1, static_cast<uint16_t>(8193 + team));
    cloud->parent_unit = UnitWorld::Place(kTank, team, 9, 6 + team, static_cast<uint16_t>(300 + team));
    cloud->shots = 1;
    clouds.push_back(cloud);
  }
  UNITINFO* tank = Mover(kTank, 0, 2, 1, {kEast});
  tank->hits = 10;
  MoveToEnd(tank);
  EXPECT_EQ(tank->grid_x, 3);
  // The enemy's gas has been used up for the turn; the own team's cloud is harmless.
  EXPECT_EQ(clouds[0]->shots, 0);
  EXPECT_EQ(clouds[1]->shots, 1);
}

TEST_F(UnitMovementTest, AMinelayerLaysAMineOnEachSquareItReachesAndLiftsThemOnTheWayBack) {
  // Creation has to be played, not just recorded: the mines get ids 10 and 11 and lie on their
  // squares, where the second minelayer must find them.
  world.nextUnitId = 10;
  world.PlayUnitCreation();
  Complex& totals = *teamUnitValues[0].Totals();
  totals.material.storage = 5 * kStockScale;
  totals.material.capacity = 10;
  constexpr int kMinelayer = 43;
  UNITINFO* layer = Mover(kMinelayer, 0, 2, 2, {kEast, kEast});
  layer->laying_state = 2;
  MoveToEnd(layer);
  EXPECT_EQ(CallsNamed(world.calls, "CreateUnit"),
            (CallLog{"CreateUnit(29, 0, 3, 2, 0, 0)", "CreateUnit(29, 0, 4, 2, 0, 0)"}));
  EXPECT_EQ(totals.material.storage, 3 * kStockScale);

  // It starts one square east of the last mine, so both of its steps end on one: mine 11 on x 4,
  // then mine 10 on x 3. Each gives back the unit of material it cost, taking the stock from 3 to
  // 5 again. State 2 lays mines and state 1 lifts them.
  UNITINFO* lifter = Mover(kMinelayer, 0, 5, 2, {Point{-1, 0}, Point{-1, 0}}, 2);
  lifter->laying_state = 1;
  MoveToEnd(lifter);
  EXPECT_EQ(CallsNamed(world.calls, "DestroyUnitObject"), (CallLog{"DestroyUnitObject(11)", "DestroyUnitObject(10)"}));
  EXPECT_EQ(totals.material.storage, 5 * kStockScale);
}

TEST_F(UnitMovementTest, AnAttackerStandsOnceItsTargetIsInRangeButACreatureWalksOn) {
  for (int team : {0, kNeutralTeam}) {
    // Range belongs to a team and a type together, so the creature needs its value under the
    // neutral team.
    world.Values(team, kTank).range = 3;
    world.Values(team, kKnib).range = 3;
  }
  struct Case {
    int type;
    int team;
    bool waypoint;
    int stopsAt;
  };
  const Case cases[] = {{kTank, 0, false, 4}, {kKnib, kNeutralTeam, false, 7}, {kTank, 0, true, 7}};
  int row = 0;
  for (const Case& c : cases) {
    // With range 3 and the target on x 7, the tank stands on x 4. The other two cases take all six
    // steps and end on the target's own square. A row for each case keeps the units apart.
    UNITINFO* target = UnitWorld::Place(kTank, 1, 7, row, static_cast<uint16_t>(8193 + row));
    UNITINFO* attacker = Mover(c.type, c.team, 1, row, {kEast, kEast, kEast, kEast, kEast, kEast},
                               static_cast<uint16_t>(1 + row));
    // Written in place, not through SetOrder, so the stack still holds just the standing order and
    // the move goes on from the advancing state.
    attacker->orders = kOrderAttacking;
    attacker->first_link = target;
    if (c.waypoint) {
      // A waypoint on a patrol keeps the tank moving, although the target is in range from x 4 on.
      attacker->waypoints.PushBack(new ScriptedPath({}));
      attacker->on_patrol = 1;
    }
    // Both ends meet in kStateStanding: the stop in range, which keeps the attack order, and the
    // arrival. Six squares are 48 frames at full speed, so 200 leave room for the run-up and the
    // braking.
    for (int frame = 0; frame < 200 && attacker->state != kStateStanding; ++frame) {
      Frame(attacker);
    }
    EXPECT_EQ(attacker->grid_x, c.stopsAt) << c.type << " waypoint " << c.waypoint;
    ++row;
  }
}

TEST_F(UnitMovementTest, AStoppedAttackerStandsWithItsOrderAndTellsThePeers) {
  net::NetworkGameActive = 1;
  world.Values(0, kTank).range = 2;
  UNITINFO* target = UnitWorld::Place(kTank, 1, 6, 2, 8193);
  UNITINFO* attacker = Mover(kTank, 0, 1, 2, {kEast, kEast, kEast, kEast, kEast});
  attacker->orders = kOrderAttacking;
  attacker->first_link = target;
  // Range 2 and a target on x 6 give a stop on x 4, one square before the path's end.
  MoveToEnd(attacker, 60);
  EXPECT_EQ(attacker->grid_x, 4);
  EXPECT_EQ(attacker->orders, kOrderAttacking);
  EXPECT_EQ(attacker->state, kStateStanding);
  EXPECT_EQ(attacker->path.Get(), nullptr);
  // Exactly one packet, with 64 as its second argument; a move that is given up sends 72 there.
  EXPECT_EQ(CallsNamed(world.calls, "SendUnitPositionPacket"), (CallLog{"SendUnitPositionPacket(1, 64)"}));
}

TEST_F(UnitMovementTest, TheSelectedUnitSoundsItsMoveAndTheViewFollowsItOutOfView) {
  world.SetSetting(core::SettingKey::follow_unit, 1);
  UNITINFO* tank = Mover(kTank, 0, 2, 2, {kEast, kEast});
  GameScreenState().SelectedUnit = tank;
  // The answer depends on the square alone and does not change when the view is centred. The unit
  // therefore asks again on the next square, which makes two calls, for x 3 and x 4.
  world.screen.inView = [](UNITINFO& unit) { return unit.grid_x < 3; };
  Frame(tank);
  const DeferredScreenEvents& events = GameScreenState().deferredEvents;
  EXPECT_EQ(events.soundEvent, kSoundEventMoving);
  EXPECT_EQ(events.soundUnit.Get(), tank);
  tank->sound = kSoundEventMoving;  // playing: not asked for again
  // Emptied so that any flag set by the next frame would show. The reference above sees the change
  // too, as it refers to the same object.
  GameScreenState().deferredEvents = {};
  Frame(tank);
  EXPECT_EQ(GameScreenState().deferredEvents.flags, 0u);
  MoveToEnd(tank);
  // At (3, 2) the unit left the view; on its last square it sounds its stop.
  EXPECT_EQ(CallsNamed(world.calls, "CentreViewOnUnit"), (CallLog{"CentreViewOnUnit(1)", "CentreViewOnUnit(1)"}));
  EXPECT_EQ(GameScreenState().deferredEvents.soundEvent, kSoundEventStopping);
  EXPECT_NE(GameScreenState().deferredEvents.flags & kDeferredSoundPosition, 0u);
}

TEST_F(UnitMovementTest, TheViewFollowsOnlyAUnitTheViewerMayLookAtNow) {
  world.SetSetting(core::SettingKey::follow_unit, 1);
  // The unit is out of view throughout, so the play mode, the sighting and the ended turn decide
  // alone.
  world.screen.inView = [](UNITINFO&) { return false; };
  UNITINFO* enemy = UnitWorld::Place(kTank, 1, 2, 2, 8193);
  GameScreenState().SelectedUnit = enemy;
  struct Case {
    uint8_t playMode;
    uint8_t seen;
    uint8_t turnEnded;
    size_t follows;
  };
  // In turn mode it is enough that the viewer's team sees the unit. In simultaneous turns the team
  // must also have ended its turn: the same seen unit gives 0 calls before that and 1 after.
  const Case cases[] = {{kPlayModeTurns, 1, 0, 1}, {kPlayModeTurns, 0, 0, 0}, {kPlayModeSimultaneous, 1, 0, 0},
                        {kPlayModeSimultaneous, 1, 1, 1}};
  for (const Case& c : cases) {
    world.calls.clear();
    GameFlow().PlayMode = c.playMode;
    enemy->visible_to[0] = c.seen;
    teams[0].turnEnded = c.turnEnded;
    enemy->FollowIfSelected();
    EXPECT_EQ(CallsNamed(world.calls, "CentreViewOnUnit").size(), c.follows) << int{c.playMode} << int{c.seen};
  }
}

TEST_F(UnitMovementTest, TheRangeOverlayMovesWithAUnitItShows) {
  world.screen.rangeShading = true;
  UNITINFO* tank = Mover(kTank, 0, 2, 2, {kEast});
  MoveToEnd(tank);
  // One square is crossed, so there is one pair of calls, 1 before 0 as with the scan maps.
  EXPECT_EQ(CallsNamed(world.calls, "UpdateUnitAttackMap"),
            (CallLog{"UpdateUnitAttackMap(1, 1)", "UpdateUnitAttackMap(1, 0)"}));
}

TEST_F(UnitMovementTest, AWalkingUnitStepsItsFramesAsItGoesAndStartsTheCycleAgain) {
  const std::vector<uint8_t> frameData = {8, 16, 0, 0};  // two walk frames a direction
  // The type table keeps the address, so the vector has to outlive the frames run below.
  UnitTypes[kInfantry].frameData = &frameData;
  UNITINFO* infantry = Mover(kInfantry, 0, 2, 2, {kEast, kEast});
  // 1280 * 10 is 12800 fractions, half of 25600, so the four frames cover both squares.
  infantry->velocity = infantry->max_velocity = 1280;  // half a square a frame: a step each frame
  // The walk images run from 8 to 23 with the facing added: 8 + 2 = 10, then 8 further on 18. The
  // next would be 26, past 23, so the cycle starts again at 10.
  infantry->turret_image_base = 8;
  infantry->image_index_max = 23;
  std::vector<int> frames;
  for (int frame = 0; frame < 4; ++frame) {
    Frame(infantry);
    frames.push_back(infantry->image_index);
  }
  // Facing east (2): frames 10 and 18 of the walk, then back to 10.
  EXPECT_EQ(frames, (std::vector<int>{10, 18, 10, 18}));
}

TEST_F(UnitMovementTest, AStackedMoveGivesWayToTheMoveUnderItAtTheSquaresEnd) {
  UNITINFO* tank = Mover(kTank, 0, 2, 2, {kEast, kEast});
  // The stack now holds the standing order with the first move above it. At the square's end the
  // stacked move is popped, which leaves one saved entry.
  tank->SetOrder(kOrderMoving, kStateStackedMove);
  tank->velocity = tank->max_velocity = 1000;
  for (int frame = 0; frame < 3; ++frame) {
    tank->ProcessMoveOrder();
  }
  // The move under it goes on, taking the frame's surplus into its next step.
  EXPECT_EQ(tank->orders, kOrderMoving);
  EXPECT_EQ(tank->state, kStateMoving);
  EXPECT_EQ(tank->prior_orders.length, 1);
}

TEST_F(UnitMovementTest, AtTheSquareEndABuilderOnItsSiteBuildsOrGivesUp) {
  constexpr int kConstructor = 36;
  struct Case {
    bool blocked;
    int32_t order;
    int16_t targetX;
    int packets72;
  };
  // On its site the constructor begins: it moves into the site's centre (order 19) over the build.
  const Case cases[] = {{false, kOrderTapePositioning, 3, 0}, {true, kOrderAwaiting, 9, 1}};
  int row = 1;
  for (const Case& c : cases) {
    net::NetworkGameActive = 1;
    world.calls.clear();
    UNITINFO* builder = Mover(kConstructor, 0, 2, row, {kEast, kEast}, static_cast<uint16_t>(row));
    builder->orders = kOrderBuilding;
    // Away from the site on x 3, so the check shows whether the builder took over the site as its
    // target or left the value alone.
    builder->target_grid_x = 9;
    builder->parent_unit = UnitWorld::Place(kTank, 0, 10, row, static_cast<uint16_t>(200 + row));
    const BuildEntry entry{0, 3, static_cast<int16_t>(row)};  // a radar station
    builder->build_list->Insert(&entry, core::ObjectArray::kMaxLength);
    if (c.blocked) {
      // A unit of its own team on the site: it could pass, but no station can go up there.
      UnitWorld::Place(kTank, 0, 3, row, static_cast<uint16_t>(100 + row));
    }
    // This loop ends at the edge of x 3, half way through the step. The next one runs until the
    // counter is back at 0, the square's end, where the builder decides.
    for (int frame = 0; frame < 40 && builder->grid_x == 2; ++frame) {
      Frame(builder);
    }
    for (int frame = 0; frame < 40 && builder->pixel_fractions_moved != 0; ++frame) {
      Frame(builder);
    }
    EXPECT_EQ(builder->orders, c.order) << c.blocked;
    EXPECT_EQ(builder->target_grid_x, c.targetX) << c.blocked;
    EXPECT_EQ(CallsNamed(world.calls, "SendUnitPositionPacket").size(), static_cast<size_t>(c.packets72));
    EXPECT_EQ(builder->build_list->length, c.blocked ? 0 : 1);
    // Beginning puts the new order on top of the building order, which stays saved. Giving up pops
    // back to the standing order, and the stack is empty.
    EXPECT_EQ(builder->GetPriorOrder(), c.blocked ? kNoPriorOrder : kOrderBuilding);
    EXPECT_EQ(CallsNamed(world.calls, "SendUnitBuildListPacket").size(), c.blocked ? 0u : 1u);
    EXPECT_EQ(builder->parent_unit.Get() == nullptr, c.blocked);
    builder->parent_unit = nullptr;
    ++row;
  }
}

TEST_F(UnitMovementTest, AdvancingWaitsForFireTakeOffAndMineMaterialAndEndsWithThePath) {
  // A unit that may not move after firing waits while its shot's delay runs.
  UNITINFO* tank = Mover(kTank, 0, 1, 1, {kEast});
  tank->fire_delay = 5;
  EXPECT_FALSE(tank->AdvanceOnPath());
  tank->fire_delay = 0;
  EXPECT_TRUE(tank->AdvanceOnPath());

  // A landed aircraft takes off first.
  UNITINFO* fighter = Mover(kFighter, 0, 3, 3, {kEast}, 2);
  fighter->flags &= ~kHovering;
  EXPECT_FALSE(fighter->AdvanceOnPath());
  EXPECT_EQ(fighter->orders, kOrderTakingOff);
  EXPECT_EQ(fighter->state, 0);
  EXPECT_EQ(CallsNamed(world.calls, "SetComputerPlayerBusy").back(), "SetComputerPlayerBusy(plane takeoff, 0)");

  // A minelayer laying mines waits for a unit of material.
  UNITINFO* layer = Mover(kTank, 0, 5, 5, {kEast}, 3);
  // The type is a plain tank, so the wait for material hangs on laying_state and not on the kind
  // of unit.
  layer->laying_state = 2;
  EXPECT_FALSE(layer->AdvanceOnPath());
  layer->GetTeamComplex()->material.storage = 1280;
  EXPECT_TRUE(layer->AdvanceOnPath());

  // Without a path the unit returns to its prior order.
  UNITINFO* done = Mover(kTank, 0, 6, 6, {}, 4);
  done->path = nullptr;
  EXPECT_FALSE(done->AdvanceOnPath());
  EXPECT_EQ(done->orders, kOrderAwaiting);
}

TEST_F(UnitMovementTest, GivingUpAMoveRestoresTheOrderAndPlacesAFinishedProductOut) {
  net::NetworkGameActive = 1;
  UNITINFO* product = Mover(kTank, 0, 1, 1, {kEast});
  UNITINFO* factory = UnitWorld::Place(kTank, 0, 4, 4, 2);
  // The parent and the entry in the build list mark the unit as a product on its way out. Giving
  // up the move then leads to the building order and the wait for placement, not to the standing
  // order saved under the move.
  product->parent_unit = factory;
  const BuildEntry entry{0, 1, 1};
  product->build_list->Insert(&entry, core::ObjectArray::kMaxLength);
  GameScreenState().SelectedUnit = product;
  product->AbortPathAndSend();
  EXPECT_EQ(product->path.Get(), nullptr);
  EXPECT_EQ(product->orders, kOrderBuilding);
  EXPECT_EQ(product->state, kStateAwaitingPlacement);
  EXPECT_EQ(product->build_list->length, 0);
  EXPECT_EQ(GameScreenState().deferredEvents.soundEvent, kSoundEventIdle);
  EXPECT_EQ(CallsNamed(world.calls, "SendUnitPositionPacket"), (CallLog{"SendUnitPositionPacket(1, 72)"}));
  product->parent_unit = nullptr;
}

TEST_F(UnitMovementTest, ThePriorOrderQueriesAnswerOutsideTheRangesOnAnEmptyStack) {
  core::SmartPointer held = UnitWorld::Make(kTank, 0);
  UNITINFO& unit = *world_test::Unit(held);
  // Order 0, awaiting, can be a saved order, so an empty stack needs an answer of its own.
  EXPECT_EQ(unit.GetPriorOrder(), kNoPriorOrder);
  EXPECT_EQ(unit.GetPriorState(), kNoPriorState);
  unit.SetOrder(kOrderMoving, kStateAdvancing);
  // Each SetOrder saves the pair it replaces, so the stack holds the starting pair and then the
  // move. The queries read the top one.
  unit.SetOrder(kOrderFiring, 0);
  EXPECT_EQ(unit.GetPriorOrder(), kOrderMoving);
  EXPECT_EQ(unit.GetPriorState(), kStateAdvancing);
}

TEST_F(UnitMovementTest, AcceleratingAndBrakingStayWithinTheirLimits) {
  GameFlow().GameSpeed = kMaxGameSpeed;
  core::SmartPointer held = UnitWorld::Make(kFighter, 0);
  UNITINFO& plane = *world_test::Unit(held);
  plane.max_velocity = 32767;
  plane.velocity = 32700;
  // 32700 + 4 * 20 is 32780, beyond what 16 bits can hold. The speed has to stop at max_velocity
  // and not wrap round to a negative value.
  plane.Accelerate(4);
  EXPECT_EQ(plane.velocity, 32767);
  // No speed can stop within a distance of 0, so one call brakes all the way down to 4 * 20 = 80.
  // It does not go on to 0, where the unit could never finish its square.
  EXPECT_TRUE(plane.BrakeForDistance(4, 0));
  EXPECT_EQ(plane.velocity, 80);  // down to the least step
  EXPECT_EQ(plane.max_velocity, 80);
  EXPECT_FALSE(plane.BrakeForDistance(0, 0));  // no rate: nothing to brake by
}

}  // namespace
}  // namespace world
