// Square surfaces.
#include "world/square_surface.h"

#include "world/map_hash_table.h"
#include "world/unit.h"
#include "world/unit_orders.h"
#include "world/unit_type_ids.h"
#include "world/world_map.h"

namespace world {
namespace {

// Reads a square's surface from the world map and lets platforms and bridges in the square's unit
// list turn water or coast into land, though IsLandSite goes by the bare surface and ignores them.
bool MakesLand(int type) { return type == kWaterPlatform || type == kPlatform || IsBridgeType(type); }

}  // namespace

uint8_t GetSquareSurface(int x, int y) {
  return IsMapSquare(x, y) ? worldMap.surfaceMap[SquareIndex(x, y)] : 0;
}

uint8_t GetEffectiveSurface(int x, int y) {
  const uint8_t surface = GetSquareSurface(x, y);
  if (surface != kSurfaceWater && surface != kSurfaceCoast) {
    return surface;
  }
  // A square off the map has surface 0 and has already returned above.
  for (core::ListNode* node = mapHashTable.FindAt(static_cast<int16_t>(x), static_cast<int16_t>(y));
       node != nullptr; node = node->Next()) {
    const UNITINFO* unit = ListUnit(node);
    if (unit->id == kNoUnitId) {
      break;
    }
    if (MakesLand(unit->unit_type)) {
      return kSurfaceLand;
    }
  }
  return surface;
}

bool IsLandSite(int x, int y, uint32_t flags) {
  if (GetSquareSurface(x, y) != kSurfaceLand) {
    return false;
  }
  if ((flags & kBuilding) == 0) {
    return true;
  }
  // Squares past the map's edge read as 0, so a footprint hanging over it is refused.
  return GetSquareSurface(x + 1, y) == kSurfaceLand && GetSquareSurface(x, y + 1) == kSurfaceLand &&
         GetSquareSurface(x + 1, y + 1) == kSurfaceLand;
}

}  // namespace world
