// The teams' coverage as a whole: starting it over, which teams see a unit, the revealed map and
// the minimap shaded for a team.
#include "world/scan_coverage.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/world/unit_fixture.h"
#include "world/overview_map.h"
#include "world/player_map_grids.h"
#include "world/screen_state.h"
#include "world/team_info.h"
#include "world/unit.h"
#include "world/unit_lists.h"
#include "world/unit_type_ids.h"
#include "world/world_map.h"

namespace world {
namespace {

using testing_support::CallsNamed;
using world_test::UnitWorld;

constexpr int kFighter = 59;
constexpr uint16_t kPlain = 0xFFFF;
// Halves each colour of a 5-6-5 pixel at once. The shift pushes the low bit of one colour into the
// top of the next, and the mask clears those top bits (15, 10 and 4); white 0xFFFF becomes 0x7BEF.
constexpr uint16_t kDimmed = (kPlain >> 1) & 0x7BEF;

class ScanCoverageTest : public ::testing::Test {
 protected:
  ScanCoverageTest() {
    world.UseLandMap(8, 8);
    // The plain map is one colour and the shown map starts at 0, a value neither shading gives, so
    // a pixel that was never written fails either comparison.
    overviewMap.plain.assign(kOverviewMapPixels, kPlain);
    overviewMap.shown.assign(kOverviewMapPixels, 0);
  }
  // The overview map is global and outlives the fixture, so it is emptied for the tests that
  // follow.
  ~ScanCoverageTest() override { overviewMap = {}; }

  static void Cover(std::vector<uint8_t>& map, int x, int y) { map[SquareIndex(x, y)] = 1; }

  UnitWorld world;
};

TEST_F(ScanCoverageTest, StartingOverClearsEveryPlayingTeamsCoverageAndEachUnitsSight) {
  // The team is taken out before the game starts, so that the start already counts it as not
  // playing.
  world.SetTeam(3, kTeamNone, 0);
  world.StartGame(8, 8);
  world.calls.clear();
  Cover(teams[1].scanMap, 2, 2);
  Cover(teams[1].radarMap, 2, 2);
  playerMapGrids[1].command.Cell(2, 2) = 7;
  UNITINFO* tank = UnitWorld::Place(kTank, 0, 2, 2, 1);
  // Team 1 has no coverage left after the reset, so its sight of the tank must go, while the
  // tank's own team 0 must see it again.
  tank->visible_to[1] = 1;
  tank->spotted_by[1] = 500;

  ResetScanMaps();

  EXPECT_EQ(teams[1].scanMap[SquareIndex(2, 2)], 0);
  EXPECT_EQ(teams[1].radarMap[SquareIndex(2, 2)], 0);
  EXPECT_EQ(playerMapGrids[1].command.Cell(2, 2), 0);
  EXPECT_EQ(tank->visible_to[1], 0);
  EXPECT_EQ(tank->spotted_by[1], 0);
  EXPECT_EQ(tank->visible_to[0], 1);
  // Teams are handled from the highest down, and team 3 is absent because it does not play.
  EXPECT_EQ(CallsNamed(world.calls, "InitThreatMap"),
            (testing_support::CallLog{"InitThreatMap(5)", "InitThreatMap(4)", "InitThreatMap(2)", "InitThreatMap(1)",
                                      "InitThreatMap(0)"}));
}

TEST_F(ScanCoverageTest, ATeamSeesAUnitWhereItsCoverageReachesItsSquare) {
  UNITINFO* tank = UnitWorld::Place(kTank, 0, 2, 2, 1);
  UNITINFO* plane = UnitWorld::Place(kFighter, 0, 5, 5, 2);
  plane->flags |= kHovering;
  Cover(teams[1].scanMap, 2, 2);
  Cover(teams[1].scanMap, 5, 5);  // a unit in flight needs radar
  Cover(teams[2].radarMap, 5, 5);
  // Sight left over from earlier: team 3 covers nothing here, so the update must take it away.
  tank->visible_to[3] = 1;
  UpdateUnitSeenByTeams(*tank);
  UpdateUnitSeenByTeams(*plane);
  EXPECT_EQ(tank->visible_to, (std::array<uint8_t, kTeamCount>{1, 1, 0, 0, 0, 0, 0}));
  EXPECT_EQ(tank->spotted_by[1], 1280);
  EXPECT_EQ(plane->visible_to, (std::array<uint8_t, kTeamCount>{1, 0, 1, 0, 0, 0, 0}));
}

TEST_F(ScanCoverageTest, WithTheMapRevealedEveryPlayingTeamSeesTheUnitAndKeepsSeeingIt) {
  world.SetTeam(4, kTeamNone, 0);
  world.StartGame(8, 8);
  revealAll = true;
  UNITINFO* tank = UnitWorld::Place(kTank, 0, 2, 2, 1);
  tank->visible_to = {1, 0, 0, 0, 0, 0, 0};
  UpdateUnitSeenByTeams(*tank);
  // Team 4 does not play and stays blind even with the map revealed, and so does the last entry,
  // index 6.
  EXPECT_EQ(tank->visible_to, (std::array<uint8_t, kTeamCount>{1, 1, 1, 1, 0, 1, 0}));
}

TEST_F(ScanCoverageTest, RevealingTheMapStartsCoverageOverAndShowsThePlainMinimap) {
  GameScreenState().ViewingTeam = 1;
  UnitWorld::Place(kTank, 0, 2, 2, 1);
  world.calls.clear();
  SetMapRevealed(true);
  EXPECT_TRUE(revealAll);
  // A revealed map needs no coverage from units, so none is added after the reset; the six threat
  // map calls show that the reset itself ran.
  EXPECT_TRUE(CallsNamed(world.calls, "UpdateUnitScanMaps").empty());
  EXPECT_EQ(CallsNamed(world.calls, "InitThreatMap").size(), 6u);
  EXPECT_EQ(overviewMap.shown, overviewMap.plain);
  // The redraw is asked for last, once the minimap holds its new pixels.
  EXPECT_EQ(world.calls.back(), "InvalidateMapView()");
}

TEST_F(ScanCoverageTest, HidingTheMapAgainAddsEveryUnitsCoverageListByList) {
  GameScreenState().ViewingTeam = 1;
  UNITINFO* plane = UnitWorld::Place(kFighter, 0, 5, 5, 1);
  plane->flags |= kHovering;
  // Place filed the plane before it had the hovering flag. It is taken out of those lists and
  // added again so that the flag counts when its list is chosen.
  MobileUnits.Remove(plane);
  MapOrderedUnits.Remove(plane);
  AddUnitToLists(plane, 0);
  UnitWorld::Place(kRoad, 0, 2, 2, 2);
  UnitWorld::Place(kTank, 0, 2, 2, 3);
  UnitWorld::Place(kMiningStation, 0, 4, 4, 4);
  // Set directly, so that no reset runs before the call under test.
  revealAll = true;
  world.calls.clear();
  SetMapRevealed(false);
  EXPECT_FALSE(revealAll);
  // Ids were given in the order the lists are expected to be walked: the plane, the road, the
  // tank, then the mining station. A changed list order shows up as ids out of sequence.
  EXPECT_EQ(CallsNamed(world.calls, "UpdateUnitScanMaps"),
            (testing_support::CallLog{"UpdateUnitScanMaps(1, 1)", "UpdateUnitScanMaps(2, 1)", "UpdateUnitScanMaps(3, 1)",
                                      "UpdateUnitScanMaps(4, 1)"}));
  EXPECT_EQ(overviewMap.shown[0], kDimmed);  // nothing covered by the viewing team
}

TEST_F(ScanCoverageTest, TheMinimapIsShadedSquareBySquareOnAMapOfAnySize) {
  world.UseMap({"...", "..."});  // 3 x 2: each square is a block of about 37 x 56 pixels
  Cover(teams[2].scanMap, 2, 1);
  ShadeMinimapForTeam(2, false, false);
  auto pixel = [](int x, int y) { return overviewMap.shown[y * kOverviewMapSize + x]; };
  EXPECT_EQ(pixel(0, 0), kDimmed);
  // Column 74 is the last of square 1, since 74 * 3 / 112 is 1 in whole numbers, and 75 * 3 / 112
  // is 2. Rows change at 56, where 56 * 2 / 112 reaches 1.
  EXPECT_EQ(pixel(74, 55), kDimmed);   // square (1, 0)
  EXPECT_EQ(pixel(75, 56), kPlain);    // square (2, 1)
  EXPECT_EQ(pixel(111, 111), kPlain);
  EXPECT_EQ(pixel(111, 55), kDimmed);  // square (2, 0)

  // With the last flag set, scan coverage alone no longer lights square (2, 1). The middle flag
  // overrides that and shows the plain map throughout.
  ShadeMinimapForTeam(2, false, true);
  EXPECT_EQ(pixel(111, 111), kDimmed);
  ShadeMinimapForTeam(2, true, true);
  EXPECT_EQ(overviewMap.shown, overviewMap.plain);
  ShadeMinimapForTeam(kNeutralTeam, false, false);  // the observer has no coverage of its own
  EXPECT_EQ(overviewMap.shown, overviewMap.plain);
}

}  // namespace
}  // namespace world
