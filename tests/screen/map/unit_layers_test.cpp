// The drawing layer of every kind of unit, and which units the viewing team sees on the map.
#include "screen/map/unit_layers.h"

#include <gtest/gtest.h>

#include <vector>

#include "tests/support/test_world.h"
#include "world/screen_state.h"
#include "world/unit.h"
#include "world/unit_flags.h"
#include "world/unit_orders.h"
#include "world/unit_type_ids.h"
#include "world/world_map.h"

namespace screen {
namespace {

using world::kExploding;
using world::kGroundCover;
using world::kHovering;
using world::kMissileUnit;
using world::kMobileAirUnit;
using world::kMobileLandUnit;
using world::kMobileSeaUnit;
using world::kStationary;
using world::kTreeCover;

// Each row of two tables fills a fresh world::UNITINFO, which goes to MapLayerOf for its drawing
// layer or to IsShownOnMap for its visibility. The first table varies flags, type, picture and
// orders, all of them held in the unit itself. The second also varies the viewing team and the
// revealed map, which are globals that the loop writes again for each row before it asks.
struct LayerCase {
  const char* name;
  uint32_t flags;
  int type;
  bool raised;  // a bridge's picture shows it raised
  int32_t orders;
  int layer;
};

TEST(UnitLayersTest, EveryKindOfUnitHasItsLayer) {
  testing_support::TestWorld world;
  // Flags come before type: a tank is in layer 6 through its land flag, even with kGroundCover
  // added, and has no layer once its flags are 0. Among ground cover the type decides, from 0 for
  // a torpedo to 5 for the rest.
  const std::vector<LayerCase> cases = {
      {"torpedo", kGroundCover | kMissileUnit, world::kTorpedo, false, 0, 0},
      {"bubble trail", kGroundCover, world::kBubbleTrail, false, 0, 0},
      {"water platform", kGroundCover | kStationary, world::kWaterPlatform, false, 0, 1},
      {"platform", kGroundCover | kStationary, world::kPlatform, false, 0, 1},
      {"large slab", kGroundCover | kStationary, world::kLargeSlab, false, 0, 2},
      {"small slab", kGroundCover | kStationary, world::kSmallSlab, false, 0, 2},
      {"road", kGroundCover | kStationary, world::kRoad, false, 0, 2},
      {"alien bridge, raised or not", kGroundCover | kStationary, world::kAlienBridge, true, 0, 2},
      {"alien road", kGroundCover | kStationary, world::kAlienRoad, false, 0, 2},
      {"bridge lowered", kGroundCover | kStationary, world::kBridge, false, 0, 2},
      {"bridge raised", kGroundCover | kStationary, world::kBridge, true, 0, 7},
      {"large rubble", kGroundCover | kStationary, world::kLargeRubble, false, 0, 3},
      {"small rubble", kGroundCover | kStationary, world::kSmallRubble, false, 0, 3},
      {"land mine", kGroundCover | kStationary, world::kLandMine, false, 0, 4},
      {"sea mine", kGroundCover | kStationary, world::kSeaMine, false, 0, 4},
      {"other ground cover", kGroundCover | kStationary, world::kMaterialDeposit, false, 0, 5},
      {"land unit", kMobileLandUnit, world::kTank, false, 0, 6},
      {"land unit that is also ground cover", kMobileLandUnit | kGroundCover, world::kTank, false,
       0, 6},
      {"sea unit", kMobileSeaUnit, world::kSubmarine, false, 0, 6},
      {"building", kStationary, world::kHeavyUnitsPlant, false, 0, 6},
      {"tree", kStationary | kTreeCover, world::kTree, false, 0, 8},
      {"aircraft on the ground", kMobileAirUnit, world::kAirTransport, false, 0, 9},
      {"aircraft hovering", kMobileAirUnit | kHovering, world::kAirTransport, false, 0, 10},
      {"aircraft moving", kMobileAirUnit, world::kAirTransport, false, world::kOrderMoving, 10},
      {"missile exploding", kMissileUnit | kExploding, 120, false, 0, 11},
      {"missile in flight", kMissileUnit, 120, false, 0, 12},
      {"a unit of no kind", 0, world::kTank, false, 0, kNoLayer},
  };
  for (const LayerCase& c : cases) {
    SCOPED_TRACE(c.name);
    world::UNITINFO unit;
    unit.unit_type = c.type;
    unit.flags = c.flags;
    unit.image_base = 0;
    // Raised means a picture one past image_base. That difference alone moves kBridge from layer 2
    // to 7, while kAlienBridge stays in 2.
    unit.image_index = c.raised ? 1 : 0;
    // With the same flags, the moving order alone takes an aircraft from layer 9 to 10.
    unit.orders = c.orders;
    EXPECT_EQ(MapLayerOf(unit), c.layer);
  }
}

// One viewer looking at one unit; shown is the expected answer, the other fields are its inputs.
struct SightCase {
  const char* name;
  int viewer;
  int type;
  bool visibleToViewer;
  bool revealed;
  bool offMap;
  bool shown;
};

TEST(UnitLayersTest, TheViewingTeamSeesWhatItsSightAllows) {
  testing_support::TestWorld world;
  // The rows show which rule wins: a revealed map overrides both the mine rule and the team's own
  // sight, and being off the map overrides everything, as the last row shows with all three set.
  const std::vector<SightCase> cases = {
      {"the observer sees a tank it was never shown", world::kNeutralTeam, world::kTank, false,
       false, false, true},
      {"the observer does not see a mine", world::kNeutralTeam, world::kLandMine, false, false,
       false, false},
      {"a team sees what is marked visible to it", 0, world::kTank, true, false, false, true},
      {"a team does not see what is not", 0, world::kTank, false, false, false, false},
      {"the revealed map shows a mine", world::kNeutralTeam, world::kLandMine, false, true, false,
       true},
      {"the revealed map shows what a team never saw", 0, world::kTank, false, true, false, true},
      {"nothing off the map shows", world::kNeutralTeam, world::kTank, true, true, true, false},
  };
  for (const SightCase& c : cases) {
    SCOPED_TRACE(c.name);
    // Viewer and revealAll are globals, so both are set for every row; otherwise a row would
    // inherit the values of the one before.
    world::GameScreenState().ViewingTeam = static_cast<uint8_t>(c.viewer);
    world::revealAll = c.revealed;
    world::UNITINFO unit;
    unit.unit_type = c.type;
    // The owner is team 1 while the playing viewer is team 0, so ownership cannot be what makes
    // the tank visible.
    unit.team = 1;
    // visible_to is indexed by team. A viewer at or above kTeamCount has no entry there, and its
    // visibleToViewer value is then ignored.
    if (c.viewer < world::kTeamCount) {
      unit.visible_to[c.viewer] = c.visibleToViewer ? 1 : 0;
    }
    unit.status = c.offMap ? world::kStatusOffMap : 0;
    EXPECT_EQ(IsShownOnMap(unit), c.shown);
  }
}

}  // namespace
}  // namespace screen
