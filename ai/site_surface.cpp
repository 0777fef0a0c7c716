// The surface test of a building site.
#include "ai/site_surface.h"

#include "world/square_surface.h"
#include "world/unit_flags.h"
#include "world/unit_types.h"
#include "world/world_map.h"

namespace ai {

// Gathers the surfaces under the type's footprint into one bit mask and compares it with the
// type's terrain mask.
int CheckSiteSurface(int type, int x, int y) {
  if (!world::IsUnitType(type)) {
    return kSiteUnusable;
  }
  const world::UnitTypeInfo& info = world::UnitTypes[type];
  const int size = (info.flags & world::kBuilding) != 0 ? 2 : 1;
  // With x and y not negative, testing the far corner is enough to keep the whole footprint on the
  // map.
  if (x < 0 || y < 0 || !world::IsMapSquare(x + size - 1, y + size - 1)) {
    return kSiteUnusable;
  }
  uint8_t found = 0;
  for (int sx = x; sx < x + size; ++sx) {
    for (int sy = y; sy < y + size; ++sy) {
      const uint8_t surface = world::GetEffectiveSurface(sx, sy);
      if (surface != world::kSurfaceLand && surface != world::kSurfaceWater &&
          surface != world::kSurfaceCoast) {
        return kSiteUnusable;
      }
      found |= surface;
    }
  }
  const uint8_t allowed = info.terrainMask;
  // Land is tested before water, because platforms cannot help there: a footprint of land and
  // coast is unusable for a type allowed on neither.
  if ((found & world::kSurfaceLand) != 0 && (allowed & world::kSurfaceLand) == 0) {
    return kSiteUnusable;
  }
  const bool water = (found & world::kSurfaceWater) != 0 && (allowed & world::kSurfaceWater) == 0;
  const bool coast = (found & world::kSurfaceCoast) != 0 && (allowed & world::kSurfaceCoast) == 0;
  return water || coast ? kSiteNeedsPlatforms : kSiteFits;
}

}  // namespace ai
