// Distances and the range test.
#include "world/distances.h"

#include <algorithm>
#include <limits>

#include "world/elevation.h"
#include "world/game_flow_services.h"
#include "world/point.h"
#include "world/unit.h"
#include "world/unit_flags.h"

namespace world {
namespace {

// Compares squared distances, so no square root is needed and the results stay whole numbers. The
// unit and packed-square forms all end in VectorLengthSquared, and a missing unit gives
// kNoDistance instead. The range test checks distance first and asks game flow about the terrain
// only for direct-fire units within reach.
constexpr int32_t kLeastRangeSquared = 2;  // range 0 or 1 still reaches the diagonal neighbours

int16_t CentreHeight(int x, int y) { return GetElevation(x * 64 + 32, y * 64 + 32); }

}  // namespace

int32_t VectorLengthSquared(int dx, int dy) {
  // Summed in 64 bits because 50000 squared already exceeds the 32-bit limit it is then held to.
  const int64_t length = static_cast<int64_t>(dx) * dx + static_cast<int64_t>(dy) * dy;
  return static_cast<int32_t>(std::min<int64_t>(length, std::numeric_limits<int32_t>::max()));
}

int32_t PointDistanceSquared(uint32_t a, uint32_t b) {
  const Point from = UnpackSquare(a);
  const Point to = UnpackSquare(b);
  return VectorLengthSquared(to.x - from.x, to.y - from.y);
}

int32_t UnitPointDistanceSquared(const UNITINFO* unit, uint32_t square) {
  return unit != nullptr ? PointDistanceSquared(PackSquare(unit->grid_x, unit->grid_y), square) : kNoDistance;
}

int32_t UnitDistanceSquared(const UNITINFO* a, const UNITINFO* b) {
  // Only b is tested here, since its square is read at once; a null a is caught by the call.
  return b != nullptr ? UnitPointDistanceSquared(a, PackSquare(b->grid_x, b->grid_y)) : kNoDistance;
}

bool IsSquareInRange(UNITINFO* unit, int x, int y, int range) {
  if (unit == nullptr) {
    return false;
  }
  // Range 3 reaches 9, so offset (2, 2) with 8 is inside and (3, 1) with 10 is outside.
  const int64_t reach = std::max<int64_t>(static_cast<int64_t>(range) * range, kLeastRangeSquared);
  if (VectorLengthSquared(x - unit->grid_x, y - unit->grid_y) > reach) {
    return false;
  }
  if ((unit->flags & kDirectFire) == 0) {
    return true;
  }
  return Services<GameFlowServices>().IsLineOfFireClear(PackSquare(unit->grid_x, unit->grid_y),
                                                        CentreHeight(unit->grid_x, unit->grid_y),
                                                        PackSquare(x, y), CentreHeight(x, y), unit->unit_type);
}

}  // namespace world
