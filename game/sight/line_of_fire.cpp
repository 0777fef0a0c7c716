// The line-of-fire walk.
#include "game/sight/line_of_fire.h"

#include <algorithm>
#include <cstdlib>

#include "core/setting_keys.h"
#include "core/settings.h"
#include "game/sight/line_of_sight.h"
#include "world/elevation.h"
#include "world/point.h"
#include "world/square_surface.h"
#include "world/unit_type_ids.h"
#include "world/world_map.h"

namespace game {
namespace {

// Only the type counts here, not the movement flags, so a sea unit of another type gets just the
// height test and may fire across land.
bool IsWaterBound(int type) {
  return type == world::kCorvette || type == world::kAlienCorvette || world::IsSubmarineType(type);
}

// A 16.16 step of `total` spread over `steps`, divided toward zero; 64 bits, as a height
// difference times 65536 does not fit 32.
int64_t StepOf(int total, int steps) { return static_cast<int64_t>(total) * 65536 / steps; }

}  // namespace

bool IsLineOfFireClear(uint32_t from, int16_t fromHeight, uint32_t to, int16_t toHeight,
                       int unitType) {
  const bool waterBound = IsWaterBound(unitType);
  if (!waterBound && core::GlobalSettings().GetSettingInt(core::SettingKey::line_of_sight) == 0) {
    return true;
  }
  const world::Point start = world::UnpackSquare(from);
  const world::Point end = world::UnpackSquare(to);
  const int dx = end.x - start.x;
  const int dy = end.y - start.y;
  // The longer axis sets the count, so each step moves one whole square along it and at most one
  // along the other. For dx = 4 and dy = 2 there are 4 steps of 65536 in x and 32768 in y.
  const int steps = std::max(std::abs(dx), std::abs(dy));
  if (steps == 0) {
    return true;
  }
  const int64_t stepX = StepOf(dx, steps);
  const int64_t stepY = StepOf(dy, steps);
  const int64_t stepHeight = StepOf(toHeight - fromHeight, steps);
  // The added 32768 starts the line in the middle of the square. In the example above, from row 0,
  // y runs 65536, 98304, 131072, 163840, which the shift by 16 turns into rows 1, 1, 2, 2.
  int64_t x = static_cast<int64_t>(start.x) * 65536 + 32768;
  int64_t y = static_cast<int64_t>(start.y) * 65536 + 32768;
  int64_t height = static_cast<int64_t>(fromHeight + kEyeHeight) * 65536;
  // The position advances before it is tested, so the firing square is not checked and the last
  // pass checks the target's square.
  for (int step = 0; step < steps; ++step) {
    x += stepX;
    y += stepY;
    height += stepHeight;
    const int squareX = static_cast<int>(x >> 16);
    const int squareY = static_cast<int>(y >> 16);
    if (waterBound) {
      const uint8_t surface = world::GetSquareSurface(squareX, squareY);
      if (surface != world::kSurfaceWater && surface != world::kSurfaceCoast) {
        return false;
      }
    }
    // Ground level with the line does not block: between two squares at height 0 the line runs at
    // 20, so ground of 20 passes and 21 blocks.
    if ((height >> 16) < world::GetElevation(squareX * 64 + 32, squareY * 64 + 32)) {
      return false;
    }
  }
  return true;
}

}  // namespace game
