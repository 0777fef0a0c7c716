// A unit's coverage added and removed: the counts it leaves, the units its team sees and loses,
// what the screen and the computer player hear of it, and the alien influence grids.
#include "game/sight/unit_scan_maps.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <vector>

#include "game/sight/alien_scanners.h"
#include "game/world_game_flow_services.h"
#include "tests/game/sight/sight_fixture.h"
#include "world/overview_map.h"
#include "world/player_map_grids.h"
#include "world/screen_state.h"
#include "world/unit_flags.h"
#include "world/unit_type_ids.h"

namespace game {
namespace {

using game_test::SightWorld;
using testing_support::CallsNamed;

// Every coverage count of the six teams: the four maps and the three alien grids.
std::vector<uint8_t> AllCounts() {
  // Two snapshots are compared element by element, so the order is fixed: for each team scan,
  // radar, sonar and agent, then the spawn, psiSpawn and command grids. Both must be taken at the
  // same map size, or the vectors differ in length too.
  std::vector<uint8_t> counts;
  for (int team = 0; team < world::kPlayerTeams; ++team) {
    const world::TeamInfo& record = world::teams[team];
    for (const std::vector<uint8_t>* map :
         {&record.scanMap, &record.radarMap, &record.sonarMap, &record.agentMap}) {
      counts.insert(counts.end(), map->begin(), map->end());
    }
    const world::PlayerMapGrids& grids = world::playerMapGrids[team];
    for (const world::ByteGrid* grid : {&grids.spawn, &grids.psiSpawn, &grids.command}) {
      for (int x = 0; x < grid->Width(); ++x) {
        for (int y = 0; y < grid->Height(); ++y) {
          counts.push_back(grid->At(x, y));
        }
      }
    }
  }
  return counts;
}

TEST(UnitScanMaps, AddingThenRemovingEveryUnitInAnyOrderRestoresEveryCount) {
  SightWorld world;
  world.UseLandMap(40, 40);
  // The fixed seed repeats the same draws on each run. The arguments of PlaceScanner are evaluated
  // in an unspecified order, though, and std::shuffle differs between standard libraries, so
  // another toolchain may test another layout; the expectation does not depend on which one comes
  // out.
  std::mt19937 random(SightWorld::kSeed);
  // Rolling ground: heights 0 to 90 at every corner, so that terrain hides squares.
  for (int16_t& corner : world::worldMap.cornerHeights) {
    corner = static_cast<int16_t>(random() % 91);
  }
  const std::vector<uint8_t> before = AllCounts();
  const int types[] = {world::kTank,        world::kCorvette, world::kInfiltrator,
                       world::kInfantry,    world::kSpawn,    world::kPsiSpawn,
                       world::kCommandUnit, world::kFighter,  world::kRadarStation};
  std::vector<world::UNITINFO*> units;
  for (int i = 0; i < 80; ++i) {
    const int type = types[random() % std::size(types)];
    const int team = static_cast<int>(random() % 4);
    world::UNITINFO* unit =
        world.PlaceScanner(type, team, static_cast<int>(random() % 40),
                           static_cast<int>(random() % 40), static_cast<int>(1 + random() % 14));
    if (type == world::kFighter && random() % 2 == 0) {
      unit->flags |= world::kHovering;
    }
    units.push_back(unit);
  }
  // Adding waits until all units are placed. A later tank of the same team changes the shared scan
  // value, so a unit counted at once with radius 3 could be removed with radius 7 and leave the
  // counts unbalanced.
  for (world::UNITINFO* unit : units) {
    UpdateUnitScanMaps(*unit, true);
  }
  const std::vector<uint8_t> covered = AllCounts();
  // Guards the last check: if adding did nothing, the counts before and after would agree anyway.
  EXPECT_NE(covered, before);
  // The same unit type and team share their values: every scan value is the last one drawn.
  std::shuffle(units.begin(), units.end(), random);
  for (world::UNITINFO* unit : units) {
    UpdateUnitScanMaps(*unit, false);
  }
  EXPECT_EQ(AllCounts(), before);
}

// Both enemies stand on (2, 0), so the same two counts decide for both. Scan and radar there run 0
// and 1, 1 and 2, 0 and 1, 0 and 0: the tank is lost at the third step, the plane at the fourth.
TEST(UnitScanMaps, AGroundUnitIsHiddenWhenTheScanCountFallsToZeroAFlyingOneWhenTheRadarCountDoes) {
  SightWorld world;
  // The ridge at x = 1 hides x = 2 from the ground at x = 0, not from the air.
  world.UseHeightRow({0, 100, 0, 0, 0});
  world::UNITINFO* tank = world.PlaceScanner(world::kTank, 0, 0, 0, 2);
  // From x = 4 the radius of 2 ends on the enemies' square, and the ridge at x = 1 lies beyond it,
  // so this unit adds to the scan count as well as the radar count.
  world::UNITINFO* fighter = world.PlaceScanner(world::kFighter, 0, 4, 0, 2);
  world::UNITINFO* enemyTank = SightWorld::Place(world::kTank, 1, 2, 0, 100);
  world::UNITINFO* enemyPlane = SightWorld::Place(world::kFighter, 1, 2, 0, 101);
  enemyPlane->flags |= world::kHovering;

  UpdateUnitScanMaps(*tank, true);
  EXPECT_EQ(SightWorld::RadarCount(0, 2, 0), 1);
  EXPECT_EQ(SightWorld::ScanCount(0, 2, 0), 0);
  UpdateUnitScanMaps(*fighter, true);
  EXPECT_EQ(SightWorld::ScanCount(0, 2, 0), 1);
  EXPECT_EQ(SightWorld::RadarCount(0, 2, 0), 2);
  EXPECT_NE(enemyTank->visible_to[0], 0);
  EXPECT_NE(enemyPlane->visible_to[0], 0);

  UpdateUnitScanMaps(*fighter, false);  // scan 0, radar 1
  EXPECT_EQ(enemyTank->visible_to[0], 0);
  EXPECT_NE(enemyPlane->visible_to[0], 0);
  UpdateUnitScanMaps(*tank, false);  // radar 0
  EXPECT_EQ(enemyPlane->visible_to[0], 0);
}

TEST(UnitScanMaps, TwoScannersOnASquareHideItsUnitsOnlyWhenTheSecondGoes) {
  SightWorld world;
  world.UseLandMap(12, 3);
  world::UNITINFO* first = world.PlaceScanner(world::kTank, 0, 3, 1, 3);
  world::UNITINFO* second = world.PlaceScanner(world::kTank, 0, 5, 1, 3);
  world::UNITINFO* enemy = SightWorld::Place(world::kTank, 1, 6, 1, 100);
  UpdateUnitScanMaps(*first, true);
  UpdateUnitScanMaps(*second, true);
  EXPECT_EQ(SightWorld::ScanCount(0, 6, 1), 2);
  EXPECT_NE(enemy->visible_to[0], 0);
  // The count falls from 2 to 1 here; the enemy is hidden on the step from 1 to 0, not on each
  // removal.
  UpdateUnitScanMaps(*first, false);
  EXPECT_NE(enemy->visible_to[0], 0);
  UpdateUnitScanMaps(*second, false);
  EXPECT_EQ(enemy->visible_to[0], 0);
  // Radius 3 reaches (6, 1) from (3, 1) but not (7, 1).
  UpdateUnitScanMaps(*first, true);
  EXPECT_EQ(SightWorld::ScanCount(0, 6, 1), 1);
  EXPECT_EQ(SightWorld::ScanCount(0, 7, 1), 0);
}

TEST(UnitScanMaps, TheViewingTeamsMinimapFogAndDebugLayerFollowItsScanCoverage) {
  SightWorld world;
  world.UseLandMap(5, 5);
  world::overviewMap.plain.assign(world::kOverviewMapPixels, 0x8410);
  world::overviewMap.shown.assign(world::kOverviewMapPixels, 0xFFFF);
  world::ScreenState& screen = world::GameScreenState();
  screen.ViewingTeam = 0;
  screen.FogOverlayOn = 1;
  screen.DrawLineOfSight = 1;
  // One byte for each square in row order, y * 5 + x: 1 stands for hidden and 0 for scanned, so
  // the layer starts all hidden.
  screen.LineOfSightLayer.assign(25, 1);
  // Radius 1 takes the square itself and its four neighbours; a diagonal one is at 1² + 1² = 2,
  // beyond 1² = 1. Hence the five calls expected below.
  world::UNITINFO* own = world.PlaceScanner(world::kTank, 0, 2, 2, 1);
  world::UNITINFO* other = world.PlaceScanner(world::kTank, 1, 0, 0, 1);
  const std::vector<std::pair<int, int>> disc = {{2, 2}, {1, 2}, {2, 1}, {2, 3}, {3, 2}};
  // A minimap pixel of square (x, y): 112 pixels over 5 squares, the first at ceil(x * 112 / 5).
  const auto pixel = [](int x, int y) {
    return world::overviewMap
        .shown[static_cast<size_t>((y * 112 + 4) / 5) * 112 + (x * 112 + 4) / 5];
  };

  world.calls.clear();
  UpdateUnitScanMaps(*own, true);
  ASSERT_EQ(CallsNamed(world.calls, "MarkAISquareExplored").size(), 5u);
  // The arguments are x, y and the team; the index also pins the order, with (1, 2) as the second
  // square visited.
  EXPECT_EQ(CallsNamed(world.calls, "MarkAISquareExplored")[1], "MarkAISquareExplored(1, 2, 0)");
  EXPECT_EQ(CallsNamed(world.calls, "InvalidateMapSquare").size(), 5u);
  EXPECT_EQ(CallsNamed(world.calls, "RedrawMapView").size(), 1u);
  for (const auto& [x, y] : disc) {
    EXPECT_EQ(screen.LineOfSightLayer[y * 5 + x], 0) << x << "," << y;
    EXPECT_EQ(pixel(x, y), 0x8410) << x << "," << y;
    EXPECT_EQ(world::worldMap.surveyGrid.At(x, y), 1) << x << "," << y;
  }
  EXPECT_EQ(screen.LineOfSightLayer[0], 1);
  EXPECT_EQ(pixel(0, 0), 0xFFFF);
  EXPECT_EQ(pixel(1, 1), 0xFFFF);
  // Along row 2 pixels 0-22 show square 0, 23-44 square 1 ... 67-89 square 3, 90-111 square 4.
  const auto rowPixel = [](int px) { return world::overviewMap.shown[static_cast<size_t>(45) * 112 + px]; };
  // Row 45 is the first pixel row of map row 2, since (2 * 112 + 4) / 5 = 45. The four pixels
  // checked lie just outside and just inside the two ends of the lit run, so an edge that is off
  // by one pixel shows.
  EXPECT_EQ(rowPixel(22), 0xFFFF);
  EXPECT_EQ(rowPixel(23), 0x8410);
  EXPECT_EQ(rowPixel(89), 0x8410);
  EXPECT_EQ(rowPixel(90), 0xFFFF);

  world.calls.clear();
  UpdateUnitScanMaps(*other, true);  // not the viewing team's: the fog follows, the rest does not
  // At the corner two of the five squares fall outside the map, leaving (0, 0), (1, 0) and (0, 1).
  EXPECT_EQ(CallsNamed(world.calls, "InvalidateMapSquare").size(), 3u);
  EXPECT_EQ(CallsNamed(world.calls, "RedrawMapView").size(), 0u);
  EXPECT_EQ(screen.LineOfSightLayer[0], 1);
  EXPECT_EQ(pixel(0, 0), 0xFFFF);
  // Team 0 left 1 in its squares and team 1 leaves 2 here, as with one bit for each team, 1 <<
  // team.
  EXPECT_EQ(world::worldMap.surveyGrid.At(0, 0), 2);

  world.calls.clear();
  UpdateUnitScanMaps(*own, false);
  EXPECT_EQ(CallsNamed(world.calls, "ResetAISquareMineCheck").size(), 5u);
  EXPECT_EQ(CallsNamed(world.calls, "InvalidateMapSquare").size(), 5u);
  for (const auto& [x, y] : disc) {
    EXPECT_EQ(screen.LineOfSightLayer[y * 5 + x], 1);
    // Losing coverage darkens the pixel to half its colour: 0x8410 / 2 = 0x4208.
    EXPECT_EQ(pixel(x, y), 0x4208);
    EXPECT_EQ(world::worldMap.surveyGrid.At(x, y), 1) << "a surveyed square stays surveyed";
  }
}

TEST(UnitScanMaps, UnitsThatCountNothing) {
  SightWorld world;
  world.UseLandMap(8, 8);
  world::UNITINFO* disabled = world.PlaceScanner(world::kTank, 0, 2, 2, 2);
  disabled->status |= world::kStatusDisabled;
  world::UNITINFO* frozen = world.PlaceScanner(world::kTank, 0, 3, 3, 2);
  frozen->status |= world::kStatusFrozen;
  world::UNITINFO* placed = world.PlaceScanner(world::kTank, 0, 4, 4, 2);
  world::GameScreenState().PlacementUnit = placed;
  world::UNITINFO* inside = world.PlaceScanner(world::kTank, 0, 5, 5, 2);
  inside->status |= world::kStatusOffMap;
  // With scan 0 the minelayer has no disc to count but still looks for mines. Its block spans 5 to
  // 7 both ways, inside the 8 x 8 map, so none of its squares is cut off.
  world::UNITINFO* blind = world.PlaceScanner(world::kMinelayer, 0, 6, 6, 0);
  world::UNITINFO* neutral = world.PlaceScanner(world::kTank, world::kNeutralTeam, 1, 1, 2);
  const std::vector<uint8_t> before = AllCounts();
  for (world::UNITINFO* unit : {disabled, frozen, placed, inside, blind, neutral}) {
    UpdateUnitScanMaps(*unit, true);
  }
  EXPECT_EQ(AllCounts(), before);
  // Only the minelayer, a mine detector in play, searched its 3 x 3 squares.
  EXPECT_EQ(CallsNamed(world.calls, "MarkAISquareMineChecked").size(), 9u);
}

TEST(UnitScanMaps, WithTheMapRevealedEveryTeamInTheGameSeesTheUnitAndNothingIsCounted) {
  SightWorld world;
  world.SetTeam(5, world::kTeamNone, 0);
  world.StartGame(64, 64);
  world.UseLandMap(8, 8);
  world::revealAll = true;
  world::UNITINFO* tank = world.PlaceScanner(world::kTank, 0, 2, 2, 3);
  world::UNITINFO* enemy = world.PlaceScanner(world::kTank, 1, 7, 7, 3);
  enemy->visible_to.fill(0);
  const std::vector<uint8_t> before = AllCounts();
  UpdateUnitScanMaps(*tank, true);
  UpdateUnitScanMaps(*enemy, true);
  EXPECT_EQ(AllCounts(), before);
  // Teams 0, 2, 3 and 4 must see the enemy although none of them has a count on its square; team 5
  // is out of the game and stays without a mark.
  for (int team = 0; team < 5; ++team) {
    EXPECT_EQ(enemy->visible_to[team], team == 1 ? 0 : 1) << team;  // its own team is no viewer
  }
  EXPECT_EQ(enemy->visible_to[5], 0);
}

TEST(UnitScanMaps, TheCommandUnitCommandsFiveSquaresAroundAndRefreshesTheBonusTakers) {
  SightWorld world;
  world.UseLandMap(16, 16);
  world::UNITINFO* command = world.PlaceScanner(world::kCommandUnit, 0, 5, 5, 4);
  world::UNITINFO* taker = SightWorld::Place(world::kTank, 0, 10, 5, 50);
  taker->type_flags2 |= kTakesCommandBonus;
  world::UNITINFO* far = SightWorld::Place(world::kTank, 0, 11, 5, 51);
  far->type_flags2 |= kTakesCommandBonus;
  // The enemy shares the taker's square and the far tank stands one square further out, so a wrong
  // team and a wrong distance are told apart.
  world::UNITINFO* enemy = SightWorld::Place(world::kTank, 1, 10, 5, 52);
  enemy->type_flags2 |= kTakesCommandBonus;
  UpdateUnitScanMaps(*command, true);
  const world::ByteGrid& grid = world::playerMapGrids[0].command;
  EXPECT_EQ(grid.At(10, 5), 1);
  EXPECT_EQ(grid.At(11, 5), 0);
  EXPECT_EQ(grid.At(8, 9), 1);  // 3² + 4² = 5²
  EXPECT_NE(taker->status & world::kStatusRefresh, 0);
  EXPECT_EQ(far->status & world::kStatusRefresh, 0);
  EXPECT_EQ(enemy->status & world::kStatusRefresh, 0);
  // Scan 4 reaches x = 9 but not x = 10, while the command area does reach x = 10: its radius of 5
  // does not come from the scan value.
  EXPECT_EQ(SightWorld::RadarCount(0, 9, 5), 1) << "and radar of its own scan value";
  EXPECT_EQ(SightWorld::RadarCount(0, 10, 5), 0);
  // The flag set by the first update would otherwise still be there and hide a removal that
  // refreshes nothing.
  taker->status = 0;
  UpdateUnitScanMaps(*command, false);
  EXPECT_EQ(grid.At(10, 5), 0);
  EXPECT_NE(taker->status & world::kStatusRefresh, 0);
}

TEST(UnitScanMaps, ASpawnRenewsItsBonusAsTheSpawnCountOfItsSquareChangesWithinItsCap) {
  SightWorld world;
  world.UseLandMap(10, 10);
  world::UNITINFO* spawner = world.PlaceScanner(world::kSpawn, 0, 4, 4, 1);
  world::UNITINFO* spawn = SightWorld::Place(world::kSpawn, 0, 6, 4, 60);
  world::ByteGrid& grid = world::playerMapGrids[0].spawn;
  struct Case {
    bool add;
    uint8_t before;
    bool refreshed;
  };
  // A refresh is due when the larger of the counts before and after lies in 2 to 6. Adding from 1
  // to 2 or 5 to 6 refreshes, from 0 to 1 or 6 to 7 does not; removing from 2 to 1 or 6 to 5 does,
  // from 1 to 0 or 7 to 6 does not. That fits a bonus of the count less one, held between 0 and 5.
  const Case cases[] = {{true, 0, false},  {true, 1, true},  {true, 5, true},  {true, 6, false},
                        {false, 1, false}, {false, 2, true}, {false, 6, true}, {false, 7, false}};
  for (const Case& c : cases) {
    // The int conversion prints the count as a number; a uint8_t would go to the stream as a
    // character.
    SCOPED_TRACE(testing::Message() << (c.add ? "add " : "remove ") << int{c.before});
    grid.Allocate(10, 10);
    for (int x = 0; x < 10; ++x) {
      for (int y = 0; y < 10; ++y) {
        grid.Cell(x, y) = c.before;
      }
    }
    spawn->status = 0;
    if (c.add) {
      IncreaseSpawnClass scanner(*spawner);
      scanner.Run();
    } else {
      DecreaseSpawnClass scanner(*spawner);
      scanner.Run();
    }
    EXPECT_EQ(grid.At(6, 4), c.add ? c.before + 1 : c.before - 1);
    EXPECT_EQ(grid.At(7, 4), c.add ? c.before + 1 : c.before - 1) << "radius 3 reaches (7, 4)";
    EXPECT_EQ(grid.At(8, 4), c.before) << "but not (8, 4)";
    EXPECT_EQ((spawn->status & world::kStatusRefresh) != 0, c.refreshed);
  }
}

TEST(UnitScanMaps, SpawnsUnderPsiSpawnCoverageAreStealthyUntilItGoes) {
  SightWorld world;
  world.UseLandMap(12, 12);
  world::UNITINFO* psiSpawn = world.PlaceScanner(world::kPsiSpawn, 0, 5, 5, 2);
  world::UNITINFO* near = SightWorld::Place(world::kSpawn, 0, 9, 5, 70);
  world::UNITINFO* edge = SightWorld::Place(world::kSpawn, 0, 5, 10, 71);  // 5 squares: inside
  // This one is at 4² + 4² = 32, beyond 5² = 25, although each of its coordinates is within 5.
  world::UNITINFO* outside = SightWorld::Place(world::kSpawn, 0, 9, 9, 72);
  world::UNITINFO* enemy = SightWorld::Place(world::kSpawn, 1, 6, 5, 73);
  UpdateUnitScanMaps(*psiSpawn, true);
  EXPECT_NE(near->status & world::kStatusStealthy, 0);
  EXPECT_NE(edge->status & world::kStatusStealthy, 0);
  EXPECT_EQ(outside->status & world::kStatusStealthy, 0);
  EXPECT_EQ(enemy->status & world::kStatusStealthy, 0);
  EXPECT_EQ(world::playerMapGrids[0].psiSpawn.At(5, 10), 1);
  // A Spawn added where the coverage is takes its stealth from it.
  world::UNITINFO* newcomer = world.PlaceScanner(world::kSpawn, 0, 6, 6, 1);
  // The newcomer is well inside, at 1² + 1² = 2. Its stealth comes from the count already in the
  // grid, without updating the PsiSpawn again.
  UpdateUnitScanMaps(*newcomer, true);
  EXPECT_NE(newcomer->status & world::kStatusStealthy, 0);
  UpdateUnitScanMaps(*newcomer, false);
  UpdateUnitScanMaps(*psiSpawn, false);
  EXPECT_EQ(near->status & world::kStatusStealthy, 0);
  EXPECT_EQ(edge->status & world::kStatusStealthy, 0);
}

// The targets belong to team 1 and each scanner to a team of its own, 0, 2 or 3, so each
// visible_to entry shows what one kind of detector achieves.
TEST(UnitScanMaps, SonarAndAgentsSpotWhatOnlyTheyDetect) {
  SightWorld world;
  world.UseMap({"~~~~~~~~", "~~~~~~~~", "........"});
  world::UNITINFO* corvette = world.PlaceScanner(world::kCorvette, 0, 1, 1, 4);
  world::UNITINFO* submarine = SightWorld::Place(world::kSubmarine, 1, 4, 1, 80);
  world::UNITINFO* infantry = world.PlaceScanner(world::kInfantry, 3, 1, 2, 4);
  world::UNITINFO* infiltrator = SightWorld::Place(world::kInfiltrator, 1, 4, 2, 81);
  world::UNITINFO* tank = world.PlaceScanner(world::kTank, 2, 3, 2, 4);
  // The tank is nearest to both targets, at 1² + 1² = 2 from the submarine and 1 from the
  // infiltrator, so range cannot be why it misses them.
  UpdateUnitScanMaps(*tank, true);  // radar and scan only
  EXPECT_EQ(submarine->visible_to[2], 0);
  EXPECT_EQ(infiltrator->visible_to[2], 0);
  UpdateUnitScanMaps(*corvette, true);
  EXPECT_EQ(submarine->spotted_by[0], world::kTicksPerTurn);
  EXPECT_NE(submarine->visible_to[0], 0);
  EXPECT_EQ(infiltrator->visible_to[0], 0) << "sonar finds no agent";
  UpdateUnitScanMaps(*infantry, true);
  EXPECT_NE(infiltrator->visible_to[3], 0);
  EXPECT_EQ(SightWorld::Count(world::teams[3].agentMap, 4, 2), 1);
  // Sonar does cover the infiltrator's square, at 3² + 1² = 10 within 4² = 16, so it stays hidden
  // from team 0 because of the kind of detector.
  EXPECT_EQ(SightWorld::Count(world::teams[0].sonarMap, 4, 2), 1);
  EXPECT_EQ(SightWorld::Count(world::teams[0].agentMap, 4, 2), 0);
}

TEST(UnitScanMaps, GameFlowsHookAddsAndRemovesTheSameCoverage) {
  SightWorld world;
  world.UseLandMap(8, 8);
  world::UNITINFO* tank = world.PlaceScanner(world::kTank, 0, 4, 4, 2);
  WorldGameFlowServices services;
  services.UpdateUnitScanMaps(*tank, true);
  EXPECT_EQ(SightWorld::ScanCount(0, 6, 4), 1);
  EXPECT_EQ(SightWorld::ScanCount(0, 6, 5), 0);
  services.UpdateUnitScanMaps(*tank, false);
  EXPECT_EQ(SightWorld::ScanCount(0, 6, 4), 0);
}

}  // namespace
}  // namespace game
