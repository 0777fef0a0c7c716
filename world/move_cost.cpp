// Move costs and making room.
#include "world/move_cost.h"

#include "world/map_hash_table.h"
#include "world/square_surface.h"
#include "world/unit.h"
#include "world/unit_orders.h"
#include "world/unit_path.h"
#include "world/unit_type_ids.h"
#include "world/unit_visibility.h"
#include "world/world_map.h"

namespace world {
namespace {

constexpr uint8_t kTerrainWalkers = kSurfaceWalkersOnly;  // the terrain-mask bit of walkers

// Seen, or spotted once (the team remembers where buildings and mines stand).
bool TeamHasSpotted(int team, const UNITINFO& unit) { return TeamSeesUnit(team, unit) || unit.spotted_by[team] != 0; }

// Units a team does not know of do not stop its units.
bool TeamKnowsUnit(int team, const UNITINFO& unit, uint32_t flags) {
  // A mobile unit that was spotted earlier but is out of sight now does not count; a stationary
  // one does, since it is still where it was seen.
  return TeamSeesUnit(team, unit) || (flags & kMoveCountUnknown) != 0 ||
         ((unit.flags & kStationary) != 0 && TeamHasSpotted(team, unit));
}

// What a building or ground object being placed may not go on.
bool BlocksPlacement(int type) {
  // The first test relies on the type numbers from kLargeRubble to kSmallCone lying together; a
  // type numbered between them would block placement too.
  return (type >= kLargeRubble && type <= kSmallCone) || IsBridgeType(type) || IsMineType(type) || type == kTree;
}

// The running result for one square. It starts from the bare ground and is changed by each
// stationary unit in list order, so a later unit overrides what an earlier one set.
struct SquareWalk {
  int16_t cost;
  uint8_t surface;  // what the square counts as for the terrain mask
};

// The effect of a stationary unit on the square; false when it blocks.
bool ApplyStationary(const UNITINFO& unit, int type, int team, uint32_t flags, SquareWalk& walk) {
  const uint32_t typeFlags = UnitTypes[type].flags;
  const int on = unit.unit_type;
  // Rubble changes the surface but not the cost: on rough ground a type that is no walker still
  // pays 6.
  if (on == kLargeRubble || on == kSmallRubble) {
    walk.surface = kSurfaceLand;
  } else if (on == kLargeSlab || on == kSmallSlab || on == kRoad || on == kAlienRoad) {
    if (type == kRoad || type == kAlienRoad || type == kTree) {
      return false;
    }
    // The surface stays that of the ground, so a road makes a square cheaper without opening it to
    // a type whose mask lacks that ground.
    walk.cost = kMoveCostRoad;
  } else if (on == kWaterPlatform || on == kPlatform) {
    if (type == kTree) {
      return false;
    }
    walk.cost = kMoveCostNormal;
    walk.surface = kSurfaceLand;
  } else if (IsBridgeType(on)) {
    // Without kMoveBridgeState a bridge suits everyone: land for land units, water for other
    // types. With it, a raised bridge counts as water for land units and a lowered one as land for
    // ships.
    const bool counted = (flags & kMoveBridgeState) != 0;
    if ((typeFlags & kMobileLandUnit) != 0) {
      walk.cost = kMoveCostRoad;
      walk.surface = counted && unit.IsBridgeRaised() ? kSurfaceWater : kSurfaceLand;
    } else {
      walk.cost = kMoveCostNormal;
      walk.surface = counted && !unit.IsBridgeRaised() ? kSurfaceLand : kSurfaceWater;
    }
  } else if (IsMineType(on)) {
    // Another team's mine blocks once this team sees it or has spotted it. Until then the square
    // costs what it would without the mine, even when kMoveCountUnknown lets the mine get this
    // far.
    return unit.team == team || !TeamHasSpotted(team, unit);
  } else if (IsDepositMarkerType(on) || on == kTree) {
    // Nothing: deposits and trees lie under whatever comes.
  } else if (on == kMobileFlag) {
    return unit.team == team;
  } else {
    return false;
  }
  return true;
}

}  // namespace

int16_t GetSquareMoveCost(int type, int team, int x, int y, uint32_t flags) {
  // These checks also guard the indexing of UnitTypes by type and of spotted_by by team further
  // down.
  if (!IsMapSquare(x, y) || !IsUnitType(type) || !IsUnitTeam(team)) {
    return 0;
  }
  if ((flags & kMoveAnyMapSquare) != 0) {
    return kMoveCostNormal;
  }
  const UnitTypeInfo& info = UnitTypes[type];
  const uint8_t surface = GetEffectiveSurface(x, y);
  SquareWalk walk{kMoveCostNormal, surface};
  if (surface == kSurfaceWater) {
    walk.cost = (info.flags & kMobileLandUnit) != 0 ? kMoveCostWading : kMoveCostNormal;
  } else if (surface == kSurfaceRough) {
    walk.cost = (info.terrainMask & kTerrainWalkers) != 0 ? kMoveCostNormal : kMoveCostRough;
  } else if (surface == kSurfaceWalkersOnly && (info.terrainMask & kTerrainWalkers) == 0) {
    // This answer comes before the units are looked at, so rubble or a platform on such ground
    // does not open it to other types.
    return 0;
  }

  const bool aircraft = (info.flags & kMobileAirUnit) != 0;
  for (core::ListNode* node = mapHashTable.FindAt(static_cast<int16_t>(x), static_cast<int16_t>(y));
       node != nullptr; node = node->Next()) {
    const UNITINFO& unit = *ListUnit(node);
    const bool stationary = (unit.flags & kStationary) != 0;
    // The off-map status hides mobile units here; a stationary unit counts in spite of it.
    if ((unit.id == kNoUnitId && (flags & kMoveCountIdless) == 0) || !TeamKnowsUnit(team, unit, flags) ||
        ((unit.status & kStatusOffMap) != 0 && !stationary)) {
      continue;
    }
    const bool mobilesBlock =
        (flags & kMoveEveryTeamBlocks) != 0 || ((flags & kMoveOtherTeamsBlock) != 0 && unit.team != team);
    // For aircraft nothing but other aircraft can block, and the units below change neither cost
    // nor surface.
    if (aircraft) {
      if (mobilesBlock && (unit.flags & kMobileAirUnit) != 0) {
        return 0;
      }
      continue;
    }
    if (mobilesBlock && (unit.flags & (kMobileSeaUnit | kMobileLandUnit)) != 0) {
      return 0;
    }
    // Asked before ApplyStationary, which would let rubble, bridges or the team's own mines pass.
    if ((info.flags & kStationary) != 0 && BlocksPlacement(unit.unit_type)) {
      return 0;
    }
    if (stationary && !ApplyStationary(unit, type, team, flags, walk)) {
      return 0;
    }
  }
  // The mask is tested last because the units may have changed the surface. A land unit entering
  // water pays 12, but with a platform there the square counts as land and costs 4.
  return (info.terrainMask & walk.surface) != 0 ? walk.cost : 0;
}

int RequestSquareClear(int fromX, int fromY, int x, int y, bool lower) {
  if (!IsMapSquare(x, y)) {
    return 0;
  }
  UNITINFO* bridge = nullptr;
  for (core::ListNode* node = mapHashTable.FindAt(static_cast<int16_t>(x), static_cast<int16_t>(y));
       node != nullptr; node = node->Next()) {
    UNITINFO* unit = ListUnit(node);
    const bool inPlay = (unit->status & kStatusOffMap) == 0 && unit->id != kNoUnitId;
    // The first land or sea unit in play settles the answer, so a bridge is asked to move only
    // when no such unit stands on the square.
    if ((unit->flags & (kMobileSeaUnit | kMobileLandUnit)) != 0 && inPlay) {
      auto* path = static_cast<UnitPath*>(unit->path.Get());
      const bool movingOn = IsMoveOrder(unit->orders) && unit->state != kStateStanding && path != nullptr &&
                            unit->grid_x == x && unit->grid_y == y;
      // The offset points from this square back to the asker: from (5, 7) to (6, 7) it is (-1, 0).
      // Two units heading for each other's squares would otherwise wait on one another.
      return movingOn && !path->PassesThrough(fromX - x, fromY - y) ? 1 : 0;
    }
    if (IsBridgeType(unit->unit_type) && bridge == nullptr) {
      bridge = unit;
    }
  }
  if (bridge == nullptr) {
    return 0;
  }
  // A bridge busy with another order gets no new one, yet the answer is still 1.
  if (bridge->orders == kOrderAwaiting) {
    bridge->SetOrder(kOrderMoving, lower ? kStateLowerBridge : kStateRaiseBridge);
  }
  return 1;
}

}  // namespace world
