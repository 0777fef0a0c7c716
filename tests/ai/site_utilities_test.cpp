// The computer player's small site and transport questions: whether a type can stand on a site
// by its surfaces, and which transport it counts on for a land unit.
#include <gtest/gtest.h>

#include "ai/site_surface.h"
#include "ai/team_unit_counts.h"
#include "ai/transport_choice.h"
#include "tests/world/unit_fixture.h"
#include "world/unit_type_ids.h"

namespace ai {
namespace {

using world_test::UnitWorld;

constexpr int kAirTransport = 61;
constexpr int kAlienAirTransport = 106;

// Each string is a map row, indexed by y, and each character a column, indexed by x. The cases
// read '.' as land, ',' as coast, '~' as water and '#' as air-only. A 2 x 2 type is placed by its
// top left square, so on this 6 x 4 map it already sticks out at x = 5 or y = 3.
TEST(SiteSurfaceTest, AFootprintOnTheMapFitsByTheSurfacesItsTypeMayStandOn) {
  UnitWorld world;
  world.UseMap({
      "....,~",
      "....~~",
      "~...#.",
      "......",
  });
  // Without the bridge a tank at (0, 2) would stand on open water and get the answer of the (5, 1)
  // case, kSiteNeedsPlatforms.
  world.Place(world::kBridge, 0, 0, 2, 90);  // over the water of (0, 2)
  const struct {
    const char* what;
    int type;
    int x, y;
    int answer;
  } cases[] = {
      {"2 x 2 at the last column", world::kDepot, 5, 0, kSiteUnusable},
      {"2 x 2 at the last row", world::kDepot, 0, 3, kSiteUnusable},
      {"land-only on land", world::kTank, 1, 1, kSiteFits},
      {"land-only on a bridge over water", world::kTank, 0, 2, kSiteFits},
      {"land-only on water", world::kTank, 5, 1, kSiteNeedsPlatforms},
      {"land-only 2 x 2 over coast and water", world::kDepot, 3, 0, kSiteNeedsPlatforms},
      {"water-only on land", world::kSeaMine, 1, 1, kSiteUnusable},
      {"water-only on water", world::kSeaMine, 5, 0, kSiteFits},
      {"over an air-only square", world::kDepot, 3, 2, kSiteUnusable},
      {"a negative coordinate", world::kTank, -1, 0, kSiteUnusable},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(CheckSiteSurface(c.type, c.x, c.y), c.answer) << c.what;
  }
}

// An answer of -1 means no transport. The order in which a case lists its types does not matter:
// the last one names the sea transport first and still expects the air transport.
TEST(TransportChoiceTest, AirTransportsFirstThenAnApcForInfantryThenShipsThenWhatCanBeBuilt) {
  const struct {
    const char* what;
    int unitType;
    std::vector<int> owned;
    std::vector<int> buildable;
    bool building;
    int answer;
  } cases[] = {
      {"no land unit", world::kSeaTransport, {kAirTransport}, {}, true, -1},
      {"both air transports owned",
       world::kTank,
       {kAirTransport, kAlienAirTransport},
       {},
       false,
       kAlienAirTransport},
      {"the air transport", world::kTank, {kAirTransport, world::kApc}, {}, false, kAirTransport},
      {"infantry with an APC",
       world::kInfantry,
       {world::kApc, world::kSeaTransport},
       {},
       false,
       world::kApc},
      {"a tank does not ride an APC",
       world::kTank,
       {world::kApc, world::kSeaTransport},
       {},
       false,
       world::kSeaTransport},
      {"the alien sea transport first",
       world::kTank,
       {world::kSeaTransport, world::kAlienSeaTransport},
       {},
       false,
       world::kAlienSeaTransport},
      {"nothing owned, not building", world::kTank, {}, {world::kSeaTransport}, false, -1},
      {"nothing owned, building",
       world::kTank,
       {},
       {world::kSeaTransport},
       true,
       world::kSeaTransport},
      {"the first buildable",
       world::kTank,
       {},
       {world::kSeaTransport, kAirTransport},
       true,
       kAirTransport},
  };
  for (const auto& c : cases) {
    UnitWorld world;
    TeamUnitCounts& counts = TheTeamUnitCounts();
    // The counts are one global table that outlives each case's world, so they are emptied before
    // and after; a leftover transport would change the next answer.
    counts.Clear(0);
    // Owned transports exist only as counts here; none is placed on the map.
    for (const int type : c.owned) {
      counts.AddUnit(0, type);
    }
    for (const int type : c.buildable) {
      counts.SetBuildable(0, type, true);
    }
    // The smart pointer keeps the unit alive while the reference taken from it is in use.
    const core::SmartPointer unit = UnitWorld::Make(c.unitType, 0);
    EXPECT_EQ(ChooseTransportType(*static_cast<world::UNITINFO*>(unit.Get()), c.building), c.answer)
        << c.what;
    counts.Clear(0);
  }
}

}  // namespace
}  // namespace ai
