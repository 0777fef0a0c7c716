// The drawing layers of units.
#include "screen/map/unit_layers.h"

#include "world/screen_state.h"
#include "world/unit.h"
#include "world/unit_flags.h"
#include "world/unit_orders.h"
#include "world/unit_type_ids.h"
#include "world/unit_visibility.h"
#include "world/world_map.h"

namespace screen {
namespace {

// A lowered bridge shares layer 2 with the roads, so land and sea units in layer 6 are drawn over
// it; raised, it moves to 7 and is drawn over them. Ground cover of an unlisted type falls to 5,
// still below those units.
int GroundCoverLayer(const world::UNITINFO& unit) {
  switch (unit.unit_type) {
    case world::kTorpedo:
    case world::kBubbleTrail:
      return 0;
    case world::kWaterPlatform:
    case world::kPlatform:
      return 1;
    case world::kBridge:
      return unit.IsBridgeRaised() ? 7 : 2;
    case world::kLargeSlab:
    case world::kSmallSlab:
    case world::kRoad:
    case world::kAlienBridge:
    case world::kAlienRoad:
      return 2;
    case world::kLargeRubble:
    case world::kSmallRubble:
      return 3;
    case world::kLandMine:
    case world::kSeaMine:
      return 4;
    default:
      return 5;
  }
}

}  // namespace

// The first matching flag group decides, so the order of the tests matters: a unit flagged both
// ground cover and stationary gets its ground cover layer, not 6 or 8.
int MapLayerOf(const world::UNITINFO& unit) {
  const uint32_t flags = unit.flags;
  if ((flags & (world::kMobileLandUnit | world::kMobileSeaUnit)) != 0) {
    return 6;
  }
  if ((flags & world::kGroundCover) != 0) {
    return GroundCoverLayer(unit);
  }
  if ((flags & world::kStationary) != 0) {
    return (flags & world::kTreeCover) != 0 ? 8 : 6;
  }
  if ((flags & world::kMissileUnit) != 0) {
    return (flags & world::kExploding) != 0 ? 11 : 12;
  }
  if ((flags & world::kMobileAirUnit) != 0) {
    // The condition groups as (hovering or ordered to move) ? 10 : 9.
    return (flags & world::kHovering) != 0 || unit.orders == world::kOrderMoving ? 10 : 9;
  }
  return kNoLayer;
}

bool IsShownOnMap(const world::UNITINFO& unit) {
  // Tested before the reveal, so that revealAll cannot bring back a unit that is off the map.
  if ((unit.status & world::kStatusOffMap) != 0) {
    return false;
  }
  return world::revealAll || world::TeamSeesUnit(world::GameScreenState().ViewingTeam, unit);
}

}  // namespace screen
