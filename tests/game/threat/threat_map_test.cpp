// The threat maps: footprints added and removed exactly, the retreat checks they raise, and the
// danger they answer for a unit, a unit type and a voice.
#include "game/threat/threat_map.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "game/sound_host_services.h"
#include "game/world_game_flow_services.h"
#include "tests/game/sight/sight_fixture.h"
#include "world/player_map_grids.h"
#include "world/point.h"
#include "world/unit_flags.h"
#include "world/unit_type_ids.h"

namespace game {
namespace {

using game_test::SightWorld;
using testing_support::CallsNamed;

constexpr int kArtilleryTurret = 24;  // a stationary anti-surface gun

// A world whose team 0 is played here, with its threat map set up for a map of that size.
class ThreatWorld : public SightWorld {
 public:
  // The threat maps are global and may still hold another test's grids, so the constructor frees
  // each one before it sets up the map of team 0. The world map is laid first because Init takes
  // the map as it stands; a test that swaps the map or the team's kind afterwards has to call Init
  // again.
  explicit ThreatWorld(int width = 30, int height = 30) {
    UseLandMap(width, height);
    for (ThreatMap& map : ThreatMaps()) {
      map.Free();
    }
    ThreatMaps()[0].Init(0);
  }
  // Free also clears the footprint records kept in units, as the last test shows, so it has to run
  // here, while the base class still holds the world. The maps of the other teams are freed too,
  // since a test may have set one up.
  ~ThreatWorld() {
    for (ThreatMap& map : ThreatMaps()) {
      map.Free();
    }
  }
  ThreatMap& map() { return ThreatMaps()[0]; }

  // Team 1 scans every square of the map, or the given rectangle.
  static void Team1Scans(int x0 = 0, int y0 = 0, int x1 = 1000, int y1 = 1000) {
    // Both ends are clamped to the map and the upper ones are exclusive, so the default of 1000
    // simply means up to the edge and a rectangle partly off the map never indexes outside
    // scanMap.
    for (int y = std::max(y0, 0); y < std::min<int>(y1, world::worldMap.mapHeight); ++y) {
      for (int x = std::max(x0, 0); x < std::min<int>(x1, world::worldMap.mapWidth); ++x) {
        world::teams[1].scanMap[static_cast<size_t>(world::SquareIndex(x, y))] = 1;
      }
    }
  }
};

// The enemy tank of the footprint examples: attack 10, inner radius 4 weight 10, outer radius 7
// weight 2, so that a square within 4 holds a sum of 120 over a weight of 12.
world::ThreatFootprint TankFootprint(int x, int y) {
  // The outer weight counts inside the inner zone as well: there the weight is 10 + 2 = 12 and the
  // sum 10 x 12 = 120. Between 4 and 7 squares only the outer weight is left, which gives 20 over
  // 2. Callers keep the result in a named variable because ApplyFootprint takes it by reference
  // and may clear its valid mark.
  world::ThreatFootprint footprint;
  footprint.attack = 10;
  footprint.x = static_cast<int16_t>(x);
  footprint.y = static_cast<int16_t>(y);
  footprint.innerRadius = 4;
  footprint.innerWeight = 10;
  footprint.outerRadius = 7;
  footprint.outerWeight = 2;
  footprint.valid = 1;
  return footprint;
}

// Compares each cell with zero instead of adding cells up, so that a surplus in one square cannot
// hide a shortfall in another. Sum and weight are both checked because either one left behind
// would change a danger, where armor times weight is taken from the sum.
bool AllGridsEmpty(const ThreatMap& map) {
  for (const IntGrid* grid :
       {&map.airVsAir, &map.airVsSurface, &map.surfaceVsAir, &map.surfaceVsSurface}) {
    for (int x = 0; x < grid->Width(); ++x) {
      for (int y = 0; y < grid->Height(); ++y) {
        if (grid->Cell(x, y).sum != 0 || grid->Cell(x, y).weight != 0) {
          return false;
        }
      }
    }
  }
  // These four grids hold a single number per square and no weight. They need the same exact
  // removal: ownAntiSurface, for one, goes into the divisor of a danger.
  for (const ShortGrid* grid :
       {&map.ownAntiAir, &map.ownAntiSurface, &map.enemySurfaceWeapons, &map.enemyAirWeapons}) {
    for (int x = 0; x < grid->Columns(); ++x) {
      for (int y = 0; y < grid->Rows(); ++y) {
        if (grid->Cell(x, y) != 0) {
          return false;
        }
      }
    }
  }
  return true;
}

TEST(ThreatMap, FootprintsAddedThenRemovedInAnyOrderLeaveEveryGridEmpty) {
  ThreatWorld world;
  // A fixed seed makes the heights, the footprints and the order in which they were added the same
  // on every run, so a failure can be repeated.
  std::mt19937 random(SightWorld::kSeed);
  // Uneven corners, from 0 to 119, put the footprints on rough ground. The heights stay as they
  // are between adding and removing, so both passes work from the same terrain.
  for (int16_t& corner : world::worldMap.cornerHeights) {
    corner = static_cast<int16_t>(random() % 120);
  }
  // Ground, air and sea attackers, against air, surface or both; own units and enemies.
  const int types[] = {
      world::kTank,      world::kFighter,  world::kAntiAircraftTurret,    world::kCorvette,
      world::kSubmarine, kArtilleryTurret, world::kAlienGroundAttackPlane};
  struct Applied {
    int type;
    int team;
    world::ThreatFootprint footprint;
  };
  std::vector<Applied> applied;
  for (int i = 0; i < 120; ++i) {
    world::ThreatFootprint footprint;
    footprint.attack = static_cast<int16_t>(1 + random() % 40);
    footprint.x = static_cast<int16_t>(random() % 30);
    footprint.y = static_cast<int16_t>(random() % 30);
    // The inner radius runs from 0 to 7 and the outer one is 0 to 4 larger, so it is at most 11
    // and never smaller than the inner. With centers anywhere on the 30 x 30 map many footprints
    // hang over an edge, and removal has to clip them just as adding did.
    footprint.innerRadius = static_cast<int16_t>(random() % 8);
    footprint.outerRadius = static_cast<int16_t>(footprint.innerRadius + random() % 5);
    // The cast to int comes before the subtraction so that a draw of 2 gives -3 and not a wrapped
    // unsigned number. Weights run from -5 to 24, which covers zero and negative inner weights
    // too.
    footprint.innerWeight = static_cast<int16_t>(static_cast<int>(random() % 30) - 5);
    footprint.outerWeight = static_cast<int16_t>(random() % 12);
    footprint.valid = 1;
    // Teams 0 to 2 mix the map's own units with those of two other teams, so the grids for own
    // weapons and for enemy ones both come into play.
    applied.push_back(
        {types[random() % std::size(types)], static_cast<int>(random() % 3), footprint});
  }
  for (Applied& a : applied) {
    world.map().ApplyFootprint(a.type, a.team, a.footprint, true);
  }
  // Without this check the test would also pass if ApplyFootprint wrote nothing at all.
  EXPECT_FALSE(AllGridsEmpty(world.map()));
  // Shuffling makes the removals follow no pattern of the additions, so an overlap has to come
  // apart correctly whichever footprint leaves first.
  std::shuffle(applied.begin(), applied.end(), random);
  for (Applied& a : applied) {
    world.map().ApplyFootprint(a.type, a.team, a.footprint, false);
  }
  EXPECT_TRUE(AllGridsEmpty(world.map()));
}

// A check is queued when a square goes from uncovered to covered for the kind of unit standing
// there, not for every further weapon. Both halves therefore add one footprint that raises the
// check and a second over the same square that has to stay silent. The call log is cleared before
// each step so that it holds that step's calls alone.
TEST(ThreatMap, AnEnemyAntiAirWeaponFirstReachingASquareMakesTheAircraftThereThinkOfRetreat) {
  ThreatWorld world;
  // Both stand where only the outer zone (radius 3 to 5) of the turret's footprint reaches.
  world::UNITINFO* fighter = SightWorld::Place(world::kFighter, 0, 9, 5, 1);
  SightWorld::Place(world::kTank, 0, 9, 5, 2);
  world::ThreatFootprint footprint = TankFootprint(5, 5);
  footprint.innerRadius = 3;
  footprint.outerRadius = 5;
  world.calls.clear();
  world.map().ApplyFootprint(world::kAntiAircraftTurret, 1, footprint, true);
  // The square (9, 5) is 4 from the turret, past the inner radius 3 and within the outer 5. The
  // comparison is with the whole log, so a call for the tank on the same square, or a second one
  // for the fighter, would fail it.
  EXPECT_EQ(CallsNamed(world.calls, "QueueRetreatCheck"),
            testing_support::CallLog{"QueueRetreatCheck(" + std::to_string(fighter->id) + ")"});
  world.calls.clear();
  // From (5, 6) the square (9, 5) is about 4.1 away, just over the inner radius 4 but within the
  // outer 7, so this turret adds to a square that is already covered.
  world::ThreatFootprint second = TankFootprint(5, 6);  // its inner zone stops short of (9, 5) too
  world.map().ApplyFootprint(world::kAntiAircraftTurret, 1, second, true);
  EXPECT_TRUE(CallsNamed(world.calls, "QueueRetreatCheck").empty());
  // Within the inner zone the surface units hear of a gun that hits them, and only they.
  world::UNITINFO* near = SightWorld::Place(world::kTank, 0, 20, 20, 3);
  SightWorld::Place(world::kFighter, 0, 20, 20, 4);
  SightWorld::Place(world::kTank, 2, 20, 20, 5);  // not the map's team
  world.calls.clear();
  world::ThreatFootprint gun = TankFootprint(20, 21);
  world.map().ApplyFootprint(world::kTank, 1, gun, true);
  // The loop accepts several calls for the same tank but none for the fighter or for team 2's
  // tank. As it would also pass on an empty log, the expectation after it asks for at least one
  // call.
  for (const std::string& call : CallsNamed(world.calls, "QueueRetreatCheck")) {
    EXPECT_EQ(call, "QueueRetreatCheck(" + std::to_string(near->id) + ")");
  }
  EXPECT_FALSE(CallsNamed(world.calls, "QueueRetreatCheck").empty());
  world.calls.clear();
  world::ThreatFootprint secondGun = TankFootprint(21, 20);  // its inner zone covers (20, 20) too
  world.map().ApplyFootprint(world::kTank, 1, secondGun, true);
  EXPECT_TRUE(CallsNamed(world.calls, "QueueRetreatCheck").empty());
}

// Team 1's footprint is put on team 0's map, and the four threat grids are read at its center. The
// grid depends on what the attacker is and on what it can hit: the turret counts as a surface
// attacker against air, the alien plane as an air attacker against the surface.
TEST(ThreatMap, EachAttackerKindFillsItsOwnThreatGrid) {
  ThreatWorld world;
  const auto sumAt = [&](const IntGrid& grid) { return grid.Cell(5, 5).sum; };
  struct Kind {
    int type;
    bool airVsAir, airVsSurface, surfaceVsAir, surfaceVsSurface;
  };
  const Kind kinds[] = {
      {world::kFighter, true, false, false, false},
      {world::kAntiAircraftTurret, false, false, true, false},
      {world::kTank, false, false, false, true},
      {world::kAlienGroundAttackPlane, false, true, false, false},
  };
  for (const Kind& kind : kinds) {
    SCOPED_TRACE(kind.type);
    world::ThreatFootprint footprint = TankFootprint(5, 5);
    world.map().ApplyFootprint(kind.type, 1, footprint, true);
    EXPECT_EQ(sumAt(world.map().airVsAir) != 0, kind.airVsAir);
    EXPECT_EQ(sumAt(world.map().airVsSurface) != 0, kind.airVsSurface);
    EXPECT_EQ(sumAt(world.map().surfaceVsAir) != 0, kind.surfaceVsAir);
    EXPECT_EQ(sumAt(world.map().surfaceVsSurface) != 0, kind.surfaceVsSurface);
    // Taken out again so that the next kind starts from empty grids; a sum left here would show up
    // as a threat that kind does not pose.
    world.map().ApplyFootprint(kind.type, 1, footprint, false);
  }
}

// The danger is the footprint sum less armor times weight, times 8, over the strength of the own
// guns, which counts as 1 when there are none. It applies only to squares the enemy observes;
// others answer -32000 whatever covers them. The steps build on one another: later ones write into
// the grids directly, so their order matters.
TEST(ThreatMap, DangerOfASquareObservedByAHostileTeam) {
  ThreatWorld world;
  world::UNITINFO* tank = SightWorld::Place(world::kTank, 0, 5, 5, 1);
  tank->armor = 3;
  world::ThreatFootprint footprint = TankFootprint(8, 5);
  world.map().ApplyFootprint(world::kTank, 1, footprint, true);
  const uint32_t inner = world::PackSquare(5, 5);  // 3 squares from the tank: 120 over 12
  const uint32_t outer = world::PackSquare(2, 5);  // 6 squares: 20 over 2
  EXPECT_EQ(world.map().GetSquareDanger(*tank, inner), -32000)
      << "however strong the coverage, nobody looks";
  ThreatWorld::Team1Scans();
  EXPECT_EQ(world.map().GetSquareDanger(*tank, inner), 672);  // (120 - 3 x 12) x 8 / 1
  EXPECT_EQ(world.map().GetSquareDanger(*tank, outer), 112);  // (20 - 3 x 2) x 8 / 1
  EXPECT_EQ(world.map().GetSquareDanger(*tank, world::PackSquare(20, 5)), 0)
      << "observed, out of reach";
  // The armor term is taken from the own guns too: 672 / 64 is 10.5, cut to 10.
  world.map().ownAntiSurface.Cell(5, 5) = 100;  // own guns: (120 - 36) x 8 / (100 - 36)
  EXPECT_EQ(world.map().GetSquareDanger(*tank, inner), 10);
  // About 16 million before the limit, so the answer stops at 32767, the largest 16-bit value, and
  // does not wrap to a negative one.
  world.map().surfaceVsSurface.Cell(5, 5).sum = 2000000;  // a danger beyond 16 bits is held
  world.map().ownAntiSurface.Cell(5, 5) = 0;
  EXPECT_EQ(world.map().GetSquareDanger(*tank, inner), 32767);
  EXPECT_TRUE(world.map().IsSquareCovered(*tank, inner));
  EXPECT_FALSE(world.map().IsSquareCovered(*tank, outer)) << "only the inner zone counts weapons";
  world::UNITINFO* fighter = SightWorld::Place(world::kFighter, 0, 5, 5, 2);
  EXPECT_FALSE(world.map().IsSquareCovered(*fighter, inner)) << "a tank cannot hit aircraft";
  // Through the sound host, as a voice asks for its unit.
  GameSoundHost host;
  // The host takes plain coordinates where the map takes a packed square. The direct writes above
  // touched (5, 5) only, so (2, 5) still answers 112.
  EXPECT_EQ(host.GetSquareDanger(*tank, 2, 5), 112);
  world::UNITINFO* tree = SightWorld::Place(world::kTree, world::kNeutralTeam, 2, 5, 3);
  // The same square answered 112 for the tank, so the refusal comes from the tree and its neutral
  // team, not from the square.
  EXPECT_EQ(host.GetSquareDanger(*tree, 2, 5), -32000);
}

TEST(ThreatMap, OnlyHostileTeamsObserveForAComputerTeam) {
  ThreatWorld world;
  world::teams[0].kind = world::kTeamComputer;
  // Set up a second time because Init goes by the team's kind, which has just changed.
  world.map().Init(0);
  world::UNITINFO* tank = SightWorld::Place(world::kTank, 0, 5, 5, 1);
  world::ThreatFootprint footprint = TankFootprint(8, 5);
  world.map().ApplyFootprint(world::kTank, 1, footprint, true);
  ThreatWorld::Team1Scans();
  // Here every pair of teams gets the relation 0, so team 1 no longer counts as an observer
  // although its scan still covers the square. Dropping the function brings back the fixture's own
  // answer, under which team 1 is hostile again.
  world.ai.relation = [](int, int) { return 0; };
  EXPECT_EQ(world.map().GetSquareDanger(*tank, world::PackSquare(5, 5)), -32000);
  world.ai.relation = nullptr;
  EXPECT_EQ(world.map().GetSquareDanger(*tank, world::PackSquare(5, 5)), 960);  // armor 0: 120 x 8
}

// Each detection map of team 1 gets columns of its own, so the columns that answer 0 name the maps
// that were consulted. No footprint is applied, hence an observed square is 0 and an unobserved
// one -32000. Column 1 is scanned water and column 4 scanned land, which tells the submarine and
// the APC from the tank.
TEST(ThreatMap, WhatEachKindOfUnitIsObservedBy) {
  ThreatWorld world(8, 2);
  world.UseMap({"~~~~....", "~~~~...."});
  world.map().Init(0);
  world::TeamInfo& enemy = world::teams[1];
  // Team 1's radar covers column 0, its scan columns 1 and 4, its sonar column 2, its agents 3.
  for (int y = 0; y < 2; ++y) {
    enemy.radarMap[world::SquareIndex(0, y)] = 1;
    enemy.scanMap[world::SquareIndex(1, y)] = 1;
    enemy.scanMap[world::SquareIndex(4, y)] = 1;
    enemy.sonarMap[world::SquareIndex(2, y)] = 1;
    enemy.agentMap[world::SquareIndex(3, y)] = 1;
  }
  struct Case {
    int type;
    bool seen;
    std::vector<int> observed;  // the columns of row 0 that answer 0
  };
  const Case cases[] = {
      {world::kTank, false, {1, 4}},      {world::kFighter, false, {0}},
      {world::kSubmarine, false, {2, 4}},  // sonar, and scan off open water
      {world::kApc, false, {2, 4}},       {world::kInfiltrator, false, {3}},
      {world::kPsiSpawn, false, {3}},     {world::kSpawn, false, {1, 3, 4}},
      {world::kSubmarine, true, {1, 4}},  // once seen, as any unit
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.type << (c.seen ? " seen" : ""));
    // The unit stands in row 1 while row 0 is asked about, so its own square plays no part. A
    // fresh id each time keeps the cases apart, as the units stay in the world.
    world::UNITINFO* unit = SightWorld::Place(c.type, 0, 7, 1, world.nextUnitId++);
    unit->visible_to[1] = c.seen ? 1 : 0;
    ShortGrid out;
    world.map().GetDangerRect(*unit, out, 0, 0, 8, 1);
    std::vector<int> observed;
    for (int x = 0; x < 8; ++x) {
      if (out.Cell(x, 0) == 0) {
        observed.push_back(x);
      }
    }
    EXPECT_EQ(observed, c.observed);
  }
}

// Columns 1 to 3 lie in the spawn's own coverage. Scan opens column 4, outside it, but not column
// 3, which stays closed at -16000 like the unwatched column 2. Agents do open column 1. Columns 0
// and 5 have neither coverage nor observer and give the usual -32000.
TEST(ThreatMap, ASpawnIsClosedOutOfItsOwnPsiSpawnCoverageUnlessHostileAgentsWatch) {
  ThreatWorld world(6, 1);
  world::ByteGrid& psiSpawn = world::playerMapGrids[0].psiSpawn;
  for (int x : {1, 2, 3}) {
    psiSpawn.Cell(x, 0) = 1;
  }
  world::teams[1].scanMap[world::SquareIndex(3, 0)] = 1;
  world::teams[1].scanMap[world::SquareIndex(4, 0)] = 1;
  world::teams[1].agentMap[world::SquareIndex(1, 0)] = 1;
  world::UNITINFO* spawn = SightWorld::Place(world::kSpawn, 0, 0, 0, 1);
  ShortGrid out;
  world.map().GetDangerRect(*spawn, out, 0, 0, 6, 1);
  const std::vector<int> expected = {-32000, 0, -16000, -16000, 0, -32000};
  for (int x = 0; x < 6; ++x) {
    EXPECT_EQ(out.Cell(x, 0), expected[x]) << x;
  }
  // Asking by type has to give the same row, so the coverage rule cannot depend on a particular
  // unit.
  world.map().GetTypeDangerRect(world::kSpawn, out, 0, 0, 6, 1);
  for (int x = 0; x < 6; ++x) {
    EXPECT_EQ(out.Cell(x, 0), expected[x]) << x;
  }
}

TEST(ThreatMap, RectanglesKeepTheirSizeAndSquaresOffTheMapStayUnobserved) {
  ThreatWorld world(10, 10);
  ThreatWorld::Team1Scans();
  world::UNITINFO* tank = SightWorld::Place(world::kTank, 0, 5, 5, 1);
  ShortGrid out;
  // Result cell (x, y) stands for map square (x - 2, y + 8), since the rectangle starts at (-2, 8)
  // and its ends are exclusive. On a 10 x 10 map only column 2 with rows 0 and 1 falls inside.
  world.map().GetDangerRect(*tank, out, -2, 8, 1, 12);
  // The sizes are asserted, not just expected, because the loops below index the grid by them.
  ASSERT_EQ(out.Columns(), 3);
  ASSERT_EQ(out.Rows(), 4);
  for (int x = 0; x < 3; ++x) {
    for (int y = 0; y < 4; ++y) {
      const bool onMap = x == 2 && y < 2;  // squares (0, 8) and (0, 9)
      EXPECT_EQ(out.Cell(x, y), onMap ? 0 : -32000) << x << "," << y;
    }
  }
  world.map().GetDangerRect(*tank, out, 4, 4, 4, 9);
  EXPECT_EQ(out.Columns(), 0);
  // A rectangle that ends before it starts yields no rows instead of a negative size.
  world.map().GetDangerRect(*tank, out, 4, 4, 9, 2);
  EXPECT_EQ(out.Rows(), 0);
}

// No tank is placed: the armor comes from team 0's values for the type. With 5 it gives (120 - 60)
// x 8 = 480. The fighter is turned away because an unseen aircraft is observed by radar, and team
// 1 has scan alone.
TEST(ThreatMap, ATypesDangerUsesTheTeamsArmorForItAndCountsItUnseen) {
  ThreatWorld world;
  world.Values(0, world::kTank).armor = 5;
  world::ThreatFootprint footprint = TankFootprint(8, 5);
  world.map().ApplyFootprint(world::kTank, 1, footprint, true);
  ThreatWorld::Team1Scans();
  ShortGrid out;
  world.map().GetTypeDangerRect(world::kTank, out, 5, 5, 6, 6);
  EXPECT_EQ(out.Cell(0, 0), (120 - 5 * 12) * 8);
  world.map().GetTypeDangerRect(world::kFighter, out, 5, 5, 6, 6);
  EXPECT_EQ(out.Cell(0, 0), -32000) << "team 1's radar covers nothing";
}

// The valid mark in a unit's record says that the footprint is in the grids, so the two have to be
// reset together. If a record stayed valid after the grids were emptied, removing it later would
// subtract something that is not there.
TEST(ThreatMap, InactiveMapsIgnoreFootprintsAndSetUpForgetsWhatUnitsRecorded) {
  ThreatWorld world;
  world::UNITINFO* tank = SightWorld::Place(world::kTank, 1, 5, 5, 1);
  world::ThreatFootprint& recorded = tank->threat_records[0].footprint;
  recorded = TankFootprint(5, 5);
  world.map().ApplyFootprint(world::kTank, 1, recorded, true);
  WorldGameFlowServices services;
  services.InitThreatMap(0);  // a new or loaded game's maps
  EXPECT_EQ(recorded.valid, 0);
  EXPECT_TRUE(AllGridsEmpty(world.map()));

  world::teams[3].kind = world::kTeamRemoteHuman;
  ThreatMap& remote = ThreatMaps()[3];
  // Init leaves the map of a remote human inactive, and the footprint offered to it comes back
  // marked as not valid.
  remote.Init(3);
  EXPECT_FALSE(remote.IsActive());
  world::ThreatFootprint footprint = TankFootprint(5, 5);
  remote.ApplyFootprint(world::kTank, 1, footprint, true);
  EXPECT_EQ(footprint.valid, 0);
  // An inactive map answers 0 for a single square but fills a rectangle with -32000, so callers
  // cannot treat the two alike.
  EXPECT_EQ(remote.GetSquareDanger(*tank, world::PackSquare(5, 5)), 0);
  ShortGrid out;
  remote.GetDangerRect(*tank, out, 0, 0, 2, 2);
  EXPECT_EQ(out.Cell(1, 1), -32000);

  // The record is written by hand without being applied, which shows that Free clears the mark
  // itself and does not depend on a removal.
  tank->threat_records[0].footprint = TankFootprint(5, 5);
  world.map().Free();
  EXPECT_EQ(tank->threat_records[0].footprint.valid, 0);
  EXPECT_FALSE(world.map().IsActive());
}

}  // namespace
}  // namespace game
