// Where a shot lands: the target, what hides on the square, a tree in the way, everything in a
// blast, or the ground with a small explosion.
#include <gtest/gtest.h>

#include <map>
#include <set>

#include "net/net_state.h"
#include "tests/world/unit_fixture.h"
#include "world/game_flow_state.h"
#include "world/unit.h"
#include "world/unit_orders.h"
#include "world/unit_type_ids.h"

namespace world {
namespace {

using testing_support::CallLog;
using testing_support::CallsNamed;
using world_test::Unit;
using world_test::UnitWorld;

constexpr int kAntiAircraftTurret = 23;
constexpr int kArtilleryTurret = 24;
constexpr int kAlienScout = 85;
constexpr int kDepotType = 2;

// Tests read three records: hit for damage dealt on this machine, world.calls for logged calls,
// and unit fields such as damage_pending. The map is open land but for water at (4, 2) and (5, 2).
class UnitShotsTest : public ::testing::Test {
 protected:
  UnitShotsTest() {
    world.UseMap({"........", "........", "....~~..", "........", "........", "........", "........", "........"});
    // Equal values for every team and type leave a test free to change just what it is about, such
    // as attack_radius. The attack of 10 reappears as the third argument of the expected
    // SendUnitAttackedPacket calls.
    for (int team : {0, 1, 2, kNeutralTeam}) {
      for (int type : {kTank, kAntiAircraftTurret, kArtilleryTurret, kAlienScout, kTree, kDepotType, kBridge}) {
        world.Values(team, type).attack = 10;
        world.Values(team, type).hits = 200;
      }
    }
    // One entry is added per hit, so the length of a list is the number of hits and its values are
    // the distances. Reading hit[id] creates an empty list for a unit that was never hit, so
    // checks that a unit was spared use count() instead.
    world.gameFlow.onDamage = [this](const UNITINFO&, const UNITINFO& target, int distance, int) {
      hit[target.id].push_back(distance);
    };
    // Created units get the ids 901, 902 and so on in the order of creation, which lets the sound
    // expectations tell the explosions apart.
    world.gameFlow.createUnit = [this](int type, int team, int x, int y, int, bool) {
      return UnitWorld::Place(type, team, x, y, static_cast<uint16_t>(900 + ++made_));
    };
  }

  // The serial runs on across teams, so with team 0 first and team 1 second the ids are 1 and 8192
  // + 2 = 8194. Each unit starts visible to all teams; a test that needs an unseen one clears
  // visible_to for the shooter's team.
  UNITINFO* At(int type, int team, int x, int y) {
    UNITINFO* unit = UnitWorld::Place(type, team, x, y, static_cast<uint16_t>(team * 8192 + ++serial_));
    unit->visible_to.fill(1);
    return unit;
  }

  UnitWorld world;
  std::map<int, std::vector<int>> hit;  // distances each unit was hit at, by id

 private:
  int made_ = 0;
  int serial_ = 0;
};

TEST_F(UnitShotsTest, AShotFallsOnTheTargetOrWhatTheSquareHolds) {
  UNITINFO* shooter = At(kTank, 0, 1, 1);
  UNITINFO* own = At(kTank, 0, 3, 1);
  // Without a target the square itself decides who is hit. The return value is the shooter's shots
  // count.
  EXPECT_EQ(shooter->ResolveShotAt(nullptr, 3, 1, 0), shooter->shots);
  EXPECT_EQ(hit.count(own->id), 1u) << "an own unit when nothing else stands there";
  UNITINFO* hidden = At(kTank, 1, 3, 1);
  hidden->visible_to[0] = 0;
  hidden->status |= kStatusOffMap;  // out of play: only what hides there is found
  shooter->ResolveShotAt(nullptr, 3, 1, 0);
  EXPECT_EQ(hit[hidden->id].size(), 1u) << "an unseen enemy before an own unit";
  // The own tank and the hidden one are still on (3, 1), so this hit shows that a visible enemy in
  // play is chosen with both present.
  UNITINFO* seen = At(kTank, 1, 3, 1);
  shooter->ResolveShotAt(nullptr, 3, 1, 0);
  EXPECT_EQ(hit[seen->id].size(), 1u);
  // The chosen tank stands on (6, 6), far from the shot's square (3, 1), so only the target
  // argument can lead to it.
  UNITINFO* chosen = At(kTank, 1, 6, 6);
  shooter->ResolveShotAt(chosen, 3, 1, 0);
  EXPECT_EQ(hit[chosen->id].size(), 1u) << "a given target is hit wherever the shot lands";
  EXPECT_TRUE(CallsNamed(world.calls, "CreateUnit").empty());
}

TEST_F(UnitShotsTest, AMissLeavesASmallExplosionUnlessTheWeaponHitsOnlyAircraft) {
  // The explosion packets counted at the end belong to a network game.
  net::NetworkGameActive = 1;
  UNITINFO* tank = At(kTank, 0, 1, 1);
  tank->ResolveShotAt(nullptr, 3, 3, 0);
  tank->ResolveShotAt(nullptr, 4, 2, 0);  // water
  // A unit with the alien clan flag leaves explosion type 116 instead of 35, on the same square
  // the tank shot at.
  UNITINFO* alien = At(kAlienScout, 0, 1, 1);
  alien->flags |= kAlienClanUnit;
  alien->ResolveShotAt(nullptr, 3, 3, 0);
  At(kAntiAircraftTurret, 0, 1, 1)->ResolveShotAt(nullptr, 3, 3, 0);
  EXPECT_EQ(CallsNamed(world.calls, "CreateUnit"),
            (CallLog{"CreateUnit(35, 0, 3, 3, 0, 1)", "CreateUnit(35, 0, 4, 2, 0, 1)", "CreateUnit(116, 0, 3, 3, 0, 1)"}));
  // Event 13 is the land sound and 14 the water sound, so only the second explosion, at (4, 2),
  // plays 14. The turret's shot adds nothing to any of the three logs.
  EXPECT_EQ(CallsNamed(world.calls, "PlayUnitSound"),
            (CallLog{"PlayUnitSound(901, 13, 0)", "PlayUnitSound(902, 14, 0)", "PlayUnitSound(903, 13, 0)"}));
  EXPECT_EQ(CallsNamed(world.calls, "SendShotExplosionPacket").size(), 3u);
}

TEST_F(UnitShotsTest, ATreeInterceptsShotsFromAfar) {
  struct Case {
    int fromX;
    int fromY;
    int distanceSquared;
    // The bounds leave room for chance. Of 400 shots a quarter is 100 with a standard deviation of
    // about 8.7, so 70 to 130 lies some 3.5 deviations out; half is 200 with a deviation of 10, so
    // 160 to 240 lies 4 out.
    int lowest;
    int highest;
  };
  // At the target square (6, 0): never from next door, a quarter of the shots from 3 to 5 (squared
  // distance), half from further.
  const Case cases[] = {{5, 0, 1, 0, 0},       {5, 1, 2, 0, 0},       {4, 0, 4, 70, 130},
                        {4, 1, 5, 70, 130},    {3, 0, 9, 160, 240},   {1, 0, 25, 160, 240}};
  UNITINFO* target = At(kTank, 1, 6, 0);
  UNITINFO* tree = At(kTree, kNeutralTeam, 6, 0);
  for (const Case& c : cases) {
    hit.clear();
    UNITINFO* shooter = At(kTank, 0, c.fromX, c.fromY);
    for (int shot = 0; shot < 400; ++shot) {
      // Both start each shot with full hits, so no result depends on the damage of earlier shots.
      target->hits = tree->hits = 200;
      shooter->ResolveShotAt(target, 6, 0, 0);
    }
    const int onTree = static_cast<int>(hit[tree->id].size());
    EXPECT_GE(onTree, c.lowest) << "squared distance " << c.distanceSquared;
    EXPECT_LE(onTree, c.highest) << "squared distance " << c.distanceSquared;
    // A shot hits either the tree or the target, not both and not neither.
    EXPECT_EQ(onTree + static_cast<int>(hit[target->id].size()), 400);
  }
  hit.clear();
  // Nothing stands on (6, 1) yet, so this shot leaves the one explosion counted below. The same
  // shot after the tree is placed must hit it, although from next door a tree would not protect
  // another target.
  At(kTank, 0, 5, 1)->ResolveShotAt(nullptr, 6, 1, 0);
  At(kTree, kNeutralTeam, 6, 1);
  At(kTank, 0, 5, 1)->ResolveShotAt(nullptr, 6, 1, 0);
  EXPECT_EQ(hit.size(), 1u) << "a shot at a square with nothing else hits its tree, however near";
  // The log was not cleared since the start, so a count of 1 also shows that none of the shots in
  // the loop above left an explosion.
  EXPECT_EQ(CallsNamed(world.calls, "CreateUnit").size(), 1u);
}

TEST_F(UnitShotsTest, ATreeDoesNotInterceptBlastsOrSplash) {
  world.Values(0, kArtilleryTurret).attack_radius = 1;
  UNITINFO* target = At(kTank, 1, 6, 0);
  UNITINFO* tree = At(kTree, kNeutralTeam, 6, 0);
  UNITINFO* tank = At(kTank, 0, 1, 0);
  // From (1, 0) the squared distance is 25, where a tree would take half of the ordinary shots.
  // Fifty shots without one on the tree therefore cannot be luck; the last argument of 1 is what
  // rules the tree out.
  for (int shot = 0; shot < 50; ++shot) {
    target->hits = 200;
    tank->ResolveShotAt(target, 6, 0, 1);
  }
  EXPECT_EQ(hit.count(tree->id), 0u);
  hit.clear();
  At(kArtilleryTurret, 0, 1, 0)->ResolveShotAt(target, 6, 0, 0);
  // Comparing the whole list checks both that there was a single hit and that it was at distance
  // 0, the centre.
  EXPECT_EQ(hit[tree->id], std::vector<int>{0}) << "the blast burns the tree, once";
  EXPECT_EQ(hit[target->id], std::vector<int>{0});
}

TEST_F(UnitShotsTest, ABlastOfRadiusOneReachesTheNeighboursButNotTwoStepsAway) {
  world.Values(0, kArtilleryTurret).attack_radius = 1;
  std::map<int, std::pair<int, int>> squares;
  // Tanks fill the 5 by 5 block around the centre (2, 5), so the outer ring is exactly two steps
  // away and must stay untouched.
  for (int x = 0; x < 5; ++x) {
    for (int y = 3; y < 8; ++y) {
      squares[At(kTank, 1, x, y)->id] = {x, y};
    }
  }
  UNITINFO* turret = At(kArtilleryTurret, 0, 7, 0);
  turret->ResolveShotAt(nullptr, 2, 5, 0);
  std::set<std::pair<int, int>> reached;
  // Only units that were hit have an entry here, since nothing has read hit by id before. One
  // distance per unit means no square was struck twice.
  for (const auto& [id, distances] : hit) {
    EXPECT_EQ(distances.size(), 1u);
    reached.insert(squares[id]);
  }
  EXPECT_EQ(reached, (std::set<std::pair<int, int>>{
                         {1, 4}, {2, 4}, {3, 4}, {1, 5}, {2, 5}, {3, 5}, {1, 6}, {2, 6}, {3, 6}}));
  EXPECT_TRUE(CallsNamed(world.calls, "CreateUnit").empty()) << "a blast leaves no miss explosion";
}

TEST_F(UnitShotsTest, ABlastHitsEachUnitOnceByItsDistanceAndSparesLoadedBridges) {
  net::NetworkGameActive = 1;
  teams[1].kind = kTeamRemoteHuman;
  world.Values(0, kArtilleryTurret).attack_radius = 2;
  // Its four squares include the centre (3, 3), yet it must be hit once and at the distance of (2,
  // 2), not again for each square it covers.
  UNITINFO* depot = At(kDepotType, 2, 2, 2);  // on four squares
  UNITINFO* bridge = At(kBridge, 2, 4, 3);
  // The tank shares the square of the first bridge; the second bridge, left empty, shows that
  // bridges are otherwise hit like other units.
  UNITINFO* onBridge = At(kTank, 2, 4, 3);
  UNITINFO* emptyBridge = At(kBridge, 2, 4, 4);
  UNITINFO* remote = At(kTank, 1, 3, 5);
  UNITINFO* friendly = At(kTank, 0, 3, 4);
  UNITINFO* turret = At(kArtilleryTurret, 0, 7, 0);
  world.calls.clear();
  turret->ResolveShotAt(nullptr, 3, 3, 0);
  // Distances here count 2 for a straight step and 3 for a diagonal one: from (3, 3) it is 3 to
  // (2, 2), 2 to (4, 3) and 3 to (4, 4).
  EXPECT_EQ(hit[depot->id], std::vector<int>{3}) << "once, at its own square (2, 2)";
  EXPECT_EQ(hit.count(bridge->id), 0u) << "a bridge carrying a tank is spared";
  EXPECT_EQ(hit[onBridge->id], std::vector<int>{2});
  EXPECT_EQ(hit[emptyBridge->id], std::vector<int>{3});
  EXPECT_EQ(hit.count(friendly->id), 0u) << "the turret's own team is spared off the centre";
  EXPECT_EQ(hit.count(remote->id), 0u);
  // The remote tank at (3, 5) is two straight steps from the centre, which gives distance 4. Its
  // damage goes out as a packet and is marked in damage_pending, while hit stays without an entry
  // for it.
  EXPECT_EQ(CallsNamed(world.calls, "SendUnitAttackedPacket"),
            CallLog{testing_support::FormatCall("SendUnitAttackedPacket", remote->id, turret->id, 10, 4, 4)});
  EXPECT_EQ(remote->damage_pending, 1);
}

TEST_F(UnitShotsTest, ARemoteTeamsTargetIsSentToItsOwnerAndARemoteShooterDoesNothing) {
  net::NetworkGameActive = 1;
  teams[1].kind = kTeamRemoteHuman;
  UNITINFO* tank = At(kTank, 0, 1, 1);
  UNITINFO* remote = At(kTank, 1, 2, 3);
  tank->ResolveShotAt(remote, 2, 3, 0);
  EXPECT_EQ(CallsNamed(world.calls, "SendUnitAttackedPacket"), CallLog{"SendUnitAttackedPacket(8194, 1, 10, 0, 3)"});
  EXPECT_EQ(remote->damage_pending, 1);
  // The shooter's machine sends the hit and does not deal the damage itself, or the target would
  // be damaged here as well as by its owner.
  EXPECT_TRUE(hit.empty());
  world.calls.clear();
  // The roles are swapped: the shooter now belongs to the remote team. Its shot is resolved by its
  // owner, so neither a call nor a hit may appear here.
  remote->ResolveShotAt(tank, 1, 1, 0);
  EXPECT_TRUE(world.calls.empty());
  EXPECT_TRUE(hit.empty());
}

TEST_F(UnitShotsTest, TheLastShotEndsTheTargetingMode) {
  UNITINFO* tank = At(kTank, 0, 1, 1);
  UNITINFO* enemy = At(kTank, 1, 2, 2);
  tank->targeting_mode = 1;
  tank->shots = 1;
  tank->ResolveShotAt(enemy, 2, 2, 0);
  EXPECT_EQ(tank->targeting_mode, 1);
  // With no shots left the call still resolves, returns 0 and ends the targeting mode; with one
  // left, as above, the mode had to stay.
  tank->shots = 0;
  EXPECT_EQ(tank->ResolveShotAt(enemy, 2, 2, 0), 0);
  EXPECT_EQ(tank->targeting_mode, 0);
}

}  // namespace
}  // namespace world
