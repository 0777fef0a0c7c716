// Filling the path finder's cost maps.
#include "game/paths/path_cost_map.h"

#include <algorithm>
#include <array>

#include "core/smart_list.h"
#include "game/grid/byte_map.h"
#include "game/paths/path_request.h"
#include "game/threat/threat_filters.h"
#include "world/square_finders.h"
#include "world/unit.h"
#include "world/unit_lists.h"
#include "world/unit_orders.h"
#include "world/unit_path.h"
#include "world/unit_type_ids.h"
#include "world/unit_types.h"
#include "world/unit_visibility.h"
#include "world/world_map.h"

namespace game {
namespace {

using world::UNITINFO;

// Terrain-mask bits: the surfaces a type may enter.
constexpr uint8_t kMaskLand = world::kSurfaceLand;
constexpr uint8_t kMaskWater = world::kSurfaceWater;
constexpr uint8_t kMaskCoast = world::kSurfaceCoast;
constexpr uint8_t kMaskWalkers = world::kSurfaceWalkersOnly;

// Types that build aircraft plan as aircraft do.
bool IsAirFactory(int type) { return type == 3 || type == 17 || type == 67 || type == 71; }

// A factory plans with the terrain of what it builds.
uint8_t PlanningMask(int type) {
  // UnitTypes is indexed without a check, so the type must be valid: FillPathCostMap tests
  // IsUnitType before it asks for a mask.
  auto mask = [](int of) { return world::UnitTypes[of].terrainMask; };
  switch (type) {
    case world::kDepot:
    case world::kLightUnitsPlant:
    case world::kHive:
      // The two masks are joined, so a route may cross any surface that either type can enter.
      return mask(37) | mask(world::kInfantry);
    case world::kDock:
    case world::kShipyard:
    case 68:
    case world::kSeaPen:
      return mask(world::kSeaTransport);
    case world::kHeavyUnitsPlant:
    case 66:
      return mask(world::kTank);
    case 65:
      return mask(85);
    default:
      return mask(type);
  }
}

// Answers 0, no entry, for a surface the mask does not admit and for any unlisted surface value.
// Rough ground costs a land type 8, or 4 when its mask also has the walkers bit.
uint8_t TerrainCost(uint8_t surface, uint8_t mask) {
  const bool land = (mask & kMaskLand) != 0;
  switch (surface) {
    case world::kSurfaceLand:
      return land ? kPlanNormal : 0;
    case world::kSurfaceRough:
      return land ? ((mask & kMaskWalkers) != 0 ? kPlanNormal : kPlanSlow) : 0;
    case world::kSurfaceCoast:
      return (mask & kMaskCoast) != 0 ? kPlanNormal : 0;
    case world::kSurfaceWalkersOnly:
      return (mask & kMaskWalkers) != 0 ? kPlanSlow : 0;
    case world::kSurfaceWater:
      // A type that enters both land and water pays 12 for water, so one water square weighs as
      // much as three of plain land and the route leans to the shore. A type without the land bit
      // pays the normal 4.
      return (mask & kMaskWater) != 0 ? (land ? kPlanWading : kPlanNormal) : 0;
    default:
      return 0;
  }
}

// The team has seen the unit or spotted it lately (the neutral team sees everything but mines).
bool HasSeen(int team, const UNITINFO& unit) {
  // IsUnitTeam comes first because it guards the index into spotted_by.
  return world::TeamSeesUnit(team, unit) || (world::IsUnitTeam(team) && unit.spotted_by[team] != 0);
}

bool OnTheMap(const UNITINFO& unit) {
  return (unit.status & world::kStatusOffMap) == 0 && world::IsMapSquare(unit.grid_x, unit.grid_y);
}

// Sets every square of the unit's footprint (2 x 2 for a building) that lies on the map.
void SetFootprint(world::ByteGrid& map, const UNITINFO& unit, uint8_t value) {
  // The unit's grid square is the corner with the lowest x and y: a building at (5, 7) covers (5,
  // 7), (6, 7), (5, 8) and (6, 8).
  const int size = (unit.flags & world::kBuilding) != 0 ? 2 : 1;
  for (int x = unit.grid_x; x < unit.grid_x + size; ++x) {
    for (int y = unit.grid_y; y < unit.grid_y + size; ++y) {
      if (map.Contains(x, y)) {
        map.Cell(x, y) = value;
      }
    }
  }
}

void SetSquare(world::ByteGrid& map, uint32_t square, uint8_t value) {
  const world::Point at = world::UnpackSquare(square);
  if (map.Contains(at.x, at.y)) {
    map.Cell(at.x, at.y) = value;
  }
}

bool IsRoadLike(int type) {
  return type == world::kLargeSlab || type == world::kSmallSlab || type == world::kRoad ||
         world::IsBridgeType(type) || type == world::kAlienRoad;
}

// Works in passes over the same list, and a later pass overwrites an earlier one: platforms,
// bridges and mines first, then roads and slabs, tapes last. A tape on a road therefore leaves the
// square blocked.
void MarkGroundCover(const UNITINFO& unit, world::ByteGrid& map, uint8_t mask) {
  const bool land = (mask & kMaskLand) != 0;
  // In these two states the road pass is skipped, so roads and slabs do not draw the route; a
  // bridge still opens its squares at the normal cost.
  const bool layingOrLifting = unit.laying_state == 1 || unit.laying_state == 2;
  auto seenOnMap = [&unit](const UNITINFO& cover) {
    return HasSeen(unit.team, cover) && OnTheMap(cover);
  };
  for (core::ListNode* node = world::GroundCoverUnits.Head(); node != nullptr;
       node = node->Next()) {
    const UNITINFO& cover = *world::ListUnit(node);
    if (!seenOnMap(cover)) {
      continue;
    }
    const int type = cover.unit_type;
    if (type == world::kWaterPlatform || type == world::kPlatform) {
      // A platform replaces the surface below it: land types cross at 4, and types without the
      // land bit are shut out. A bridge, by contrast, leaves the cost below it unchanged for those
      // types.
      SetFootprint(map, cover, land ? kPlanNormal : 0);
    } else if (world::IsBridgeType(type) && land) {
      SetFootprint(map, cover, kPlanNormal);
    } else if (world::IsMineType(type) && cover.team != unit.team) {
      SetFootprint(map, cover, 0);
    }
  }
  if (land && !layingOrLifting) {
    for (core::ListNode* node = world::GroundCoverUnits.Head(); node != nullptr;
         node = node->Next()) {
      const UNITINFO& cover = *world::ListUnit(node);
      if (seenOnMap(cover) && IsRoadLike(cover.unit_type)) {
        // Bridges count as road-like too, so their 4 from the first pass drops to 2 here.
        SetFootprint(map, cover, kPlanRoad);
      }
    }
  }
  // Tapes mark sites where a building goes up: never a way through.
  for (core::ListNode* node = world::GroundCoverUnits.Head(); node != nullptr;
       node = node->Next()) {
    const UNITINFO& tape = *world::ListUnit(node);
    if (world::IsTapeType(tape.unit_type) && seenOnMap(tape)) {
      SetFootprint(map, tape, 0);
    }
  }
}

// With neither blocking flag set this changes nothing. The planning unit is not exempt: under
// kPathAllUnitsBlock its own square becomes 0 if it is in the list, and PreparePathCostMap opens
// it again afterwards.
void MarkUnits(const UNITINFO& unit, world::ByteGrid& map, uint32_t flags,
               const core::SmartList& list) {
  for (core::ListNode* node = list.Head(); node != nullptr; node = node->Next()) {
    UNITINFO& other = *world::ListUnit(node);
    if (other.id == world::kNoUnitId || (other.status & world::kStatusOffMap) != 0 ||
        !HasSeen(unit.team, other)) {
      continue;
    }
    const bool blocks = (flags & kPathAllUnitsBlock) != 0 ||
                        ((flags & kPathEnemiesBlock) != 0 && other.team != unit.team);
    if (!blocks) {
      continue;
    }
    if (map.Contains(other.grid_x, other.grid_y)) {
      map.Cell(other.grid_x, other.grid_y) = 0;
    }
    // A unit with a path that is not standing blocks a second square, the one its path gives as
    // its reachable end, so that the route avoids where it is heading as well as where it is.
    if (other.path.Get() != nullptr && other.state != world::kStateStanding && &other != &unit) {
      // This local pointer holds the path during the call, which is handed the very unit that owns
      // it.
      const core::SmartPointer held = other.path;
      SetSquare(map, static_cast<world::UnitPath*>(held.Get())->ReachableEnd(&other), 0);
    }
  }
}

// Must follow MarkGroundCover, since a building standing on a slab or road has to turn that cost
// back to 0. Units of type kTree or kMobileFlag leave the cost alone when they belong to another
// team, but block when they are of the unit's own.
void MarkBuildings(const UNITINFO& unit, world::ByteGrid& map) {
  for (core::ListNode* node = world::StationaryUnits.Head(); node != nullptr; node = node->Next()) {
    const UNITINFO& building = *world::ListUnit(node);
    if (!HasSeen(unit.team, building) || !OnTheMap(building)) {
      continue;
    }
    const bool passable =
        (building.unit_type == world::kTree || building.unit_type == world::kMobileFlag) &&
        building.team != unit.team;
    if (!passable) {
      SetFootprint(map, building, 0);
    }
  }
}

}  // namespace

// Builds the costs in layers, each written over the one before: terrain, ground cover, units,
// buildings, then the threat filter. An invalid unit type or a map of width 0 returns early and
// leaves the map as it was.
void FillPathCostMap(const UNITINFO& unit, world::ByteGrid& map, uint32_t flags, int danger,
                     int left, int top, int right, int bottom) {
  const int width = map.Width();
  const int height = map.Height();
  if (!world::IsUnitType(unit.unit_type) || width == 0) {
    return;
  }
  const bool aircraft = (unit.flags & world::kMobileAirUnit) != 0 || IsAirFactory(unit.unit_type);
  // Terrain, ground cover and buildings play no part for aircraft; only units in the airborne list
  // can block them.
  if (aircraft) {
    for (int x = 0; x < width; ++x) {
      std::fill_n(&map.Cell(x, 0), height, kPlanNormal);
    }
    MarkUnits(unit, map, flags, world::AirborneUnits);
  } else {
    const uint8_t mask = PlanningMask(unit.unit_type);
    // One entry for each possible surface byte: the terrain rules run 256 times instead of once
    // per square, and no surface value can index outside the table.
    std::array<uint8_t, 256> costs{};
    for (int surface = 0; surface < 256; ++surface) {
      costs[surface] = TerrainCost(static_cast<uint8_t>(surface), mask);
    }
    const std::vector<uint8_t>& surfaces = world::worldMap.surfaceMap;
    const int mapWidth = world::worldMap.mapWidth;
    // Surfaces lie row by row, the cost map column by column.
    const size_t available = surfaces.size();
    // Tests whether the last square needed lies within the surface data. With width 4, height 3
    // and mapWidth 5 that takes 2 * 5 + 4 = 14 entries. If it holds, the loop below needs no check
    // per square.
    const bool covered =
        height == 0 || static_cast<size_t>(height - 1) * mapWidth + width <= available;
    for (int x = 0; x < width; ++x) {
      uint8_t* column = &map.Cell(x, 0);
      const uint8_t* surface = surfaces.data() + x;
      if (covered) {
        // Adding mapWidth moves one row down in the surfaces while y moves one cell along the
        // column.
        for (int y = 0; y < height; ++y, surface += mapWidth) {
          column[y] = costs[*surface];
        }
        continue;
      }
      for (int y = 0; y < height; ++y) {
        const size_t square = static_cast<size_t>(y) * mapWidth + x;
        // Squares beyond the end of the surface data are blocked rather than read.
        column[y] = square < available ? costs[surfaces[square]] : 0;
      }
    }
    MarkGroundCover(unit, map, mask);
    MarkUnits(unit, map, flags, world::MobileUnits);
    MarkBuildings(unit, map);
  }
  if (danger > 0) {
    FilterThreatenedSquares(map, unit, danger, left, top, right, bottom);
  }
}

// A square open to both keeps its cost unchanged. One open only to the carrier at cost 4 becomes
// 12 with the carrier-only bit, 0x8C; at cost 8 the tripled 24 is held at 15, giving 0x8F.
void MergeCarrierCosts(world::ByteGrid& map, const world::ByteGrid& carrierCosts) {
  const int width = std::min(map.Width(), carrierCosts.Width());
  const int height = std::min(map.Height(), carrierCosts.Height());
  for (int x = 0; x < width; ++x) {
    for (int y = 0; y < height; ++y) {
      const uint8_t carrier = carrierCosts.At(x, y) & kPathCostBits;
      uint8_t& cell = map.Cell(x, y);
      if (carrier == 0) {
        // A square closed to both ends as 0x40, so a test for entry must look at the cost bits and
        // not at the whole byte.
        cell |= kPathCarrierCannotEnter;
      } else if (cell == 0) {
        // Three times the carrier's cost, held within the cost bits.
        cell = static_cast<uint8_t>(std::min(carrier * 3, int{kPathCostBits}) |
                                    kPathOnlyCarrierEnters);
      }
    }
  }
}

// The order matters: both cost maps are filled and merged first, and only then are the start, goal
// and carrier squares opened, because the filling would block them again.
void PreparePathCostMap(const PathRequest& request, world::ByteGrid& map) {
  const auto& unit = *static_cast<const UNITINFO*>(request.unit.Get());
  // The radius counts half squares, so 5 gives 2 whole squares.
  const int d = request.goalRadius / 2;
  const world::Point start = request.start;
  const world::Point goal = request.goal;
  const int left = std::min<int>(start.x, goal.x - d);
  const int right = std::max<int>(goal.x + d, start.x);
  const int top = std::min<int>(start.y, goal.y - d);
  const int bottom = std::max<int>(goal.y + d, start.y);
  // The box widened by its own size on each side, on the map.
  const int areaLeft = std::max(2 * left - right, 0);
  // The right and bottom edges are exclusive, hence the + 1. A box from 10 to 14 gives an area
  // from 6 up to 19, that is squares 6 to 18, four more on each side.
  const int areaRight = std::min<int>(2 * right - left + 1, map.Width());
  const int areaTop = std::max(2 * top - bottom, 0);
  const int areaBottom = std::min<int>(2 * bottom - top + 1, map.Height());
  FillPathCostMap(unit, map, request.flags, request.dangerLevel, areaLeft, areaTop, areaRight,
                  areaBottom);
  if (const auto* carrier = static_cast<const UNITINFO*>(request.carrier.Get())) {
    ByteMap carrierCosts(map.Width(), map.Height());
    // The carrier's map takes kAvoidAnyThreat whatever danger level the request has for the unit
    // itself.
    FillPathCostMap(*carrier, carrierCosts, request.flags, kAvoidAnyThreat, areaLeft, areaTop,
                    areaRight, areaBottom);
    MergeCarrierCosts(map, carrierCosts);
  }
  // The unit's own squares are passable, and so is the square the path starts from (the end of
  // a waypoint leg, for a further leg), which the searches and the flood fill start from.
  SetFootprint(map, unit, kPlanRoad);
  if (map.Contains(start.x, start.y)) {
    // Assigning the whole byte also drops a carrier-cannot-enter bit left by the merge.
    map.Cell(start.x, start.y) = kPlanRoad;
  }
  if (request.makeGoalPassable != 0 && map.Contains(goal.x, goal.y)) {
    map.Cell(goal.x, goal.y) = kPlanRoad;
  }
  if (request.mayEnterCarrier != 0) {
    if (const UNITINFO* carrier = world::FindCarrierAtSquare(unit, goal.x, goal.y)) {
      const int carrierSize = (carrier->flags & world::kBuilding) != 0 ? 2 : 1;
      for (int x = carrier->grid_x; x < carrier->grid_x + carrierSize; ++x) {
        for (int y = carrier->grid_y; y < carrier->grid_y + carrierSize; ++y) {
          if (map.Contains(x, y)) {
            const bool own = x == carrier->grid_x && y == carrier->grid_y;
            // Of a 2 x 2 carrier the corner square gets 2 and the other three 0x12, cost 2 plus
            // the end-square bit, so a search can finish on them too.
            map.Cell(x, y) = own ? kPlanRoad : kPlanRoad | kPathEndSquare;
          }
        }
      }
    }
  }
}

}  // namespace game
