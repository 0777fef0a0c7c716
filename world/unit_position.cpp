// A unit's place on the map in world pixels and squares, and stopping it on its path.
#include "world/elevation.h"
#include "world/game_flow_services.h"
#include "world/map_hash_table.h"
#include "world/unit.h"
#include "world/unit_lists.h"
#include "world/unit_orders.h"
#include "world/unit_path.h"

namespace world {
namespace {

// Keeps a unit's pixel position, height, square and screen rectangles in step with one another as
// it is placed, moved or centred. Placing a unit also enters it in the square hash and the unit
// lists, while a small move within a square only shifts what is already there. A unit can be
// entered in the hash under a second square, remembered in its duplicate fields. Stopping is left
// to the unit's path.
constexpr int kSquarePixels = 64;
constexpr int kHalfSquare = 32;
// One pixel short of the border between the two squares: for square 10 the centre is 672 + 31 =
// 703, and 703 / 64 is still 10, so dividing a building's pixels by 64 gives its first square.
constexpr int kToFootprintCentre = 31;  // from the first square's centre to a 2 x 2 unit's

void Shift(platform::Rect& rect, int dx, int dy) {
  rect.left += dx;
  rect.right += dx;
  rect.top += dy;
  rect.bottom += dy;
}

}  // namespace

void UNITINFO::PlaceAt(int squareX, int squareY, bool noCoverage) {
  x = static_cast<int16_t>(kSquarePixels * squareX + kHalfSquare);
  y = static_cast<int16_t>(kSquarePixels * squareY + kHalfSquare);
  z = GetElevation(x, y);
  grid_x = static_cast<int16_t>(squareX);
  grid_y = static_cast<int16_t>(squareY);
  if ((flags & kBuilding) != 0) {
    // The height stays that of the first square's centre.
    x = static_cast<int16_t>(x + kToFootprintCentre);
    y = static_cast<int16_t>(y + kToFootprintCentre);
  }
  // Needs the final x and y, since the rectangles are built around them.
  UpdateScreenRects();
  Invalidate();
  mapHashTable.AddUnit(this, false);
  // A unit without an id counts in the scan and threat maps only while exploding or as a missile.
  if (!noCoverage && (id != kNoUnitId || (flags & (kExploding | kMissileUnit)) != 0)) {
    Services<GameFlowServices>().UpdateUnitScanMaps(*this, true);
    UpdateThreatMaps();
  }
  AddUnitToLists(this, 0);
}

// Leaves the square hash, the scan maps and the redraw to the caller. The rectangles are shifted,
// not rebuilt, so they stay right only while the pictures and offsets are unchanged.
void UNITINFO::MoveBy(int dx, int dy) {
  x = static_cast<int16_t>(x + dx);
  y = static_cast<int16_t>(y + dy);
  Shift(sprite_rect, dx, dy);
  Shift(shadow_rect, dx, dy);
  z = GetElevation(x, y);
  grid_x = static_cast<int16_t>(x >> 6);
  grid_y = static_cast<int16_t>(y >> 6);
}

void UNITINFO::CentreOnSquare() {
  bobbing_state = 0;
  pixel_fractions_moved = 0;
  const int dx = grid_x * 64 + 32 - x;
  const int dy = grid_y * 64 + 32 - y;
  if (dx == 0 && dy == 0) {
    return;
  }
  // Marks the old place before the move; EndRedraw then rebuilds the rectangles and marks the new
  // one.
  const bool seen = BeginRedraw();
  MoveBy(dx, dy);
  // UpdateScreenRects subtracts the offsets, so -64 puts a hovering unit's shadow 64 pixels right
  // of and below it. They must be set before EndRedraw rebuilds the rectangles.
  const int16_t shadowOffset = (flags & kHovering) != 0 ? -64 : 0;
  shadow_offset_x = shadowOffset;
  shadow_offset_y = shadowOffset;
  EndRedraw(seen);
}

void UNITINFO::ClearDuplicateSquare() {
  if (on_map_twice != 0) {
    // The square hash may hold the unit's last reference.
    const core::SmartPointer keep(this);
    mapHashTable.RemoveAt(this, duplicate_square_x, duplicate_square_y);
    on_map_twice = 0;
  }
}

void UNITINFO::SetDuplicateSquare(int squareX, int squareY) {
  const core::SmartPointer keep(this);
  // The old entry goes first: the duplicate fields are the record of where it is, and the next
  // lines overwrite them.
  if (on_map_twice != 0) {
    mapHashTable.RemoveAt(this, duplicate_square_x, duplicate_square_y);
  }
  duplicate_square_x = static_cast<int16_t>(squareX);
  duplicate_square_y = static_cast<int16_t>(squareY);
  on_map_twice = 1;
  mapHashTable.AddAt(this, duplicate_square_x, duplicate_square_y, false);
}

// Counted in squares, with right and bottom one past the last: a building at x = 703 gives left 10
// and right 12, covering squares 10 and 11.
void UNITINFO::GetGridRect(platform::Rect& rect) const {
  const int size = (flags & kBuilding) != 0 ? 2 : 1;
  rect.left = x / kSquarePixels;
  rect.top = y / kSquarePixels;
  rect.right = rect.left + size;
  rect.bottom = rect.top + size;
}

void MoveToPixel(UNITINFO& unit, int x, int y) {
  if (unit.x == x && unit.y == y) {
    return;
  }
  unit.Invalidate();
  // Within the same square the hash and scan maps need no change. Otherwise the scan maps are
  // updated on both sides of the relocation, with false at the old place and true at the new.
  if (x / kSquarePixels == unit.grid_x && y / kSquarePixels == unit.grid_y) {
    unit.MoveBy(x - unit.x, y - unit.y);
  } else {
    GameFlowServices& flow = Services<GameFlowServices>();
    flow.UpdateUnitScanMaps(unit, false);
    flow.RelocateUnitToPixel(unit, x, y);
    flow.UpdateUnitScanMaps(unit, true);
  }
  unit.UpdateScreenRects();
  unit.Invalidate();
}

// Lasts only until the next UpdateScreenRects, which works the shadow out again from its offsets.
void UNITINFO::ShiftShadowRect(int dx, int dy) { Shift(shadow_rect, dx, dy); }

void UNITINFO::StopOnPath() {
  auto* current = static_cast<UnitPath*>(path.Get());
  if (orders == kOrderMoving && (state == kStateAdvancing || state == kStateMoving) &&
      current != nullptr) {
    const core::SmartPointer hold(current);  // ending the move may drop the path
    current->OnBlocked(this);
  }
}

}  // namespace world
