// A unit's place on the map in world pixels and squares, and stopping it on its path.
#include "world/elevation.h"
#include "world/unit.h"
#include "world/unit_orders.h"
#include "world/unit_path.h"

namespace world {
namespace {

constexpr int32_t kStateAdvancing = 2;
constexpr int32_t kStateMoving = 3;

void Shift(platform::Rect& rect, int dx, int dy) {
  rect.left += dx;
  rect.right += dx;
  rect.top += dy;
  rect.bottom += dy;
}

}  // namespace

void UNITINFO::MoveBy(int dx, int dy) {
  x = static_cast<int16_t>(x + dx);
  y = static_cast<int16_t>(y + dy);
  Shift(sprite_rect, dx, dy);
  Shift(shadow_rect, dx, dy);
  z = GetElevation(x, y);
  grid_x = static_cast<int16_t>(x >> 6);
  grid_y = static_cast<int16_t>(y >> 6);
}

void UNITINFO::StopOnPath() {
  auto* current = static_cast<UnitPath*>(path.Get());
  if (orders == kOrderMoving && (state == kStateAdvancing || state == kStateMoving) &&
      current != nullptr) {
    current->OnBlocked(this);
  }
}

}  // namespace world
