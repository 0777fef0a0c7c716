// The water swell.
#include "screen/map/water_swell.h"

#include <algorithm>

#include "core/timer.h"
#include "screen/cosmetic_random.h"
#include "screen/map/map_invalidation.h"
#include "screen/map/map_view.h"
#include "screen/map/terrain_redraw.h"
#include "screen/map/view_geometry.h"
#include "world/elevation.h"
#include "world/square_finders.h"
#include "world/square_surface.h"
#include "world/unit.h"
#include "world/unit_flags.h"
#include "world/world_map.h"

namespace screen {

// Each inner line is one map column read from top to bottom, so the tables look transposed against
// the map: the fifth line of the first shape is column offset 4, rows 0 to 5.
const std::array<SwellShape, kSwellDirections> kSwellShapes = {{
    {{{0, -5, -5, -5, -5, 0},
      {-5, -5, -5, -5, -5, -5},
      {0, 0, 0, 0, 0, 0},
      {5, 5, 5, 5, 5, 5},
      {5, 10, 10, 10, 10, 5},
      {0, 5, 5, 5, 5, 0}}},
    {{{0, 0, -5, -5, 0, 0},
      {5, 0, 0, -5, -5, 0},
      {10, 5, 0, 0, -5, -5},
      {10, 10, 5, 0, 0, -5},
      {5, 10, 10, 5, 0, 0},
      {0, 5, 10, 10, 5, 0}}},
    {{{5, 5, 5, 0, -5, 0},
      {5, 10, 5, 0, -5, 0},
      {5, 10, 5, 0, -5, 0},
      {5, 10, 5, 0, -5, 0},
      {5, 10, 5, 0, -5, 0},
      {5, 5, 5, 0, -5, 0}}},
    {{{0, 5, 10, 10, 5, 0},
      {5, 10, 10, 5, 0, 0},
      {10, 10, 5, 0, 0, -5},
      {10, 5, 0, 0, -5, -5},
      {5, 0, 0, -5, -5, 0},
      {0, 0, -5, -5, 0, 0}}},
    {{{0, 5, 5, 5, 5, 0},
      {5, 10, 10, 10, 10, 5},
      {5, 5, 5, 5, 5, 5},
      {0, 0, 0, 0, 0, 0},
      {-5, -5, -5, -5, -5, -5},
      {0, -5, -5, -5, -5, 0}}},
    {{{0, 5, 10, 10, 5, 0},
      {-5, 0, 5, 10, 10, 5},
      {-5, -5, 0, 5, 10, 10},
      {-5, -10, -5, 0, 5, 10},
      {0, -5, -10, -5, 0, 5},
      {0, 0, -5, -5, -5, 0}}},
}};

namespace {

// The square step of each direction.
constexpr std::array<int, kSwellDirections> kStepX = {0, -1, -1, -1, 0, 1};
// y grows downwards, so direction 1 is (-1, 1), down and left, and direction 5 is (1, -1), up and
// right.
constexpr std::array<int, kSwellDirections> kStepY = {1, 1, 0, -1, -1, -1};
// The swell turns back when it comes this close to a map edge.
constexpr int kEdgeTurn = 3;
constexpr uint32_t kMsPerSecond = 1000;

// rand x range / 32768: 0 to range - 1.
int Random(int range) { return range > 0 ? CosmeticRandom().Choice(range) : 0; }

bool Overlaps(const SwellArea& area, const MapView& view) {
  return area.left <= view.right && area.right >= view.left && area.top <= view.bottom &&
         area.bottom >= view.top;
}

// A vertex takes part only where all four squares around it are water; a platform or bridge
// makes its square land.
bool IsWaterVertex(int column, int row) {
  // Vertex (column, row) is the shared corner of squares column - 1 to column and row - 1 to row;
  // one of them off the map rules the vertex out.
  for (int y = row - 1; y <= row; ++y) {
    for (int x = column - 1; x <= column; ++x) {
      if (!world::IsMapSquare(x, y) ||
          (world::GetEffectiveSurface(x, y) & world::kSurfaceWater) == 0) {
        return false;
      }
    }
  }
  return true;
}

}  // namespace

WaterSwell& TheWaterSwell() {
  static WaterSwell swell;
  return swell;
}

bool WaterSwell::MapTooSmall() const {
  return world::worldMap.mapWidth < kSwellSmallestMap ||
         world::worldMap.mapHeight < kSwellSmallestMap;
}

size_t WaterSwell::VertexIndex(int column, int row) const {
  return static_cast<size_t>(row) * liftColumns_ + column;
}

// x = 10 gives columns 8 to 13, one for each of the shape's six. Clamping can narrow the area but
// never widen it, which keeps Step's shape indices within 0 to 5. The bounds need a map at least
// two squares each way; Restart and Step test the map size before they get here.
SwellArea WaterSwell::AreaAround(int x, int y) const {
  const int lastColumn = world::worldMap.mapWidth - 1;
  const int lastRow = world::worldMap.mapHeight - 1;
  return {std::clamp(x - 2, 1, lastColumn), std::clamp(y - 2, 1, lastRow),
          std::clamp(x + 3, 1, lastColumn), std::clamp(y + 3, 1, lastRow)};
}

void WaterSwell::Start() {
  if (!running_) {
    running_ = true;
    Restart();
  }
}

void WaterSwell::Stop() {
  Erase();
  running_ = false;
}

void WaterSwell::Restart() {
  // The old patch must go first, because Erase finds it through area_, which Place overwrites.
  Erase();
  lastStepTick_ = 0;
  active_ = false;
  if (MapTooSmall()) {
    return;
  }
  // Adding kSwellDirections keeps the sum from going negative: from direction 0 with a turn of -1
  // it is 5, and 5 % 6 stays 5.
  direction_ = (direction_ + Random(3) - 1 + kSwellDirections) % kSwellDirections;
  const MapView& view = MainMapView();
  const int width = view.right - view.left + 1;
  const int height = view.bottom - view.top + 1;
  const int midX = view.left + width / 2;
  const int midY = view.top + height / 2;
  int x = 0;
  int y = 0;
  switch (direction_) {
    case 0:  // heading down: from the top row
      x = view.left + Random(width);
      y = view.top;
      break;
    case 2:  // heading left: from the right column
      x = view.right;
      y = view.top + Random(height);
      break;
    case 4:  // heading up: from the bottom row
      x = view.left + Random(width);
      y = view.bottom;
      break;
    case 1:  // down and left: from the top-right quarter
      x = midX + Random(width / 2);
      y = view.top + Random(height / 2);
      break;
    case 3:  // up and left: from the bottom-right quarter
      x = midX + Random(width / 2);
      y = midY + Random(height / 2);
      break;
    default:  // up and right: from the bottom-left quarter
      x = view.left + Random(width / 2);
      y = midY + Random(height / 2);
      break;
  }
  Place(direction_, x, y);
  // Place sets the delay to 0, so the long first delay has to be set after it.
  delayMs_ = kSwellFirstDelayMs;
  lastStepTick_ = core::TimerNow();
}

void WaterSwell::Place(int direction, int x, int y) {
  direction_ = std::clamp(direction, 0, kSwellDirections - 1);
  shape_ = kSwellShapes[direction_];
  dx_ = kStepX[direction_];
  dy_ = kStepY[direction_];
  x_ = x;
  y_ = y;
  area_ = AreaAround(x, y);
  // Set although nothing is lifted yet; the first Step's Erase clears it again, and from then on
  // it is true only when a vertex has a lift other than 0.
  active_ = true;
  delayMs_ = 0;
  lastStepTick_ = core::TimerNow();
}

// running_ is not tested here, so the caller decides whether a stopped swell steps.
void WaterSwell::Step() {
  // Unsigned: a wrap of the tick counter does not stop the swell.
  if (MapTooSmall() || core::TimerNow() - lastStepTick_ < delayMs_) {
    return;
  }
  lastStepTick_ = core::TimerNow();
  // At 4 steps a second this is 250 ms, replacing the first delay or the 0 from Place.
  delayMs_ = kMsPerSecond / rate_;
  // This must come before x_, y_ and area_ change, since it resets the vertices of the area lifted
  // last.
  Erase();
  const int width = world::worldMap.mapWidth;
  const int height = world::worldMap.mapHeight;
  x_ += dx_;
  // The step is undone and one taken the other way: moving left from 4 gives 3, dx_ becomes 1 and
  // x_ becomes 5. Only the step flips; direction_ and shape_ stay.
  if (x_ <= kEdgeTurn || x_ >= width - kEdgeTurn) {
    dx_ = -dx_;
    x_ += 2 * dx_;
  }
  y_ += dy_;
  if (y_ <= kEdgeTurn || y_ >= height - kEdgeTurn) {
    dy_ = -dy_;
    y_ += 2 * dy_;
  }
  area_ = AreaAround(x_, y_);
  if (!Overlaps(area_, MainMapView())) {
    Restart();
    return;
  }
  const size_t vertices = static_cast<size_t>(width + 1) * (height + 1);
  // Both tests are needed: maps of 20 x 8 and 8 x 20 squares each have 189 vertices but different
  // row lengths.
  if (liftColumns_ != width + 1 || lift_.size() != vertices) {
    lift_.assign(vertices, 0);
    liftColumns_ = width + 1;
  }
  for (int column = area_.left; column <= area_.right; ++column) {
    for (int row = area_.top; row <= area_.bottom; ++row) {
      // A skipped vertex keeps lift 0, as Erase has already cleared the last patch.
      if (!IsWaterVertex(column, row)) {
        continue;
      }
      // Integer division rounds towards zero: with factor 2, a height of 10 gives 20 / 3 = 6 and
      // -5 gives -3; with factor 15, 10 gives 50.
      const int16_t lift =
          static_cast<int16_t>(shape_[column - area_.left][row - area_.top] * heightFactor_ / 3);
      lift_[VertexIndex(column, row)] = lift;
      active_ |= lift != 0;
    }
  }
  // The area is shown only once all its lifts are written, because ships and terrain read
  // neighbouring vertices too.
  if (active_) {
    ShowArea(area_);
  }
}

void WaterSwell::Erase() {
  if (!active_) {
    return;
  }
  active_ = false;
  // Placed but never stepped: there is no grid yet, so nothing to reset or redraw.
  if (lift_.empty()) {
    return;
  }
  const int columns = world::worldMap.mapWidth + 1;
  const int rows = world::worldMap.mapHeight + 1;
  if (columns != liftColumns_ || lift_.size() != static_cast<size_t>(columns) * rows) {
    lift_.clear();  // another map: nothing of it was lifted
    return;
  }
  for (int column = std::max(area_.left, 0); column <= std::min(area_.right, columns - 1);
       ++column) {
    for (int row = std::max(area_.top, 0); row <= std::min(area_.bottom, rows - 1); ++row) {
      lift_[VertexIndex(column, row)] = 0;
    }
  }
  // With the lifts at 0 again, this pass draws the ships and the terrain without the swell.
  ShowArea(area_);
}

void WaterSwell::ShowArea(const SwellArea& area) {
  for (int y = area.top; y <= area.bottom; ++y) {
    for (int x = area.left; x <= area.right; ++x) {
      world::UNITINFO* ship = world::FindSelectableUnitAtSquare(x, y, world::kMobileSeaUnit);
      if (ship != nullptr) {
        ship->MoveBy(0, 0);
        // The lift is added to z, not assigned, so this relies on the MoveBy(0, 0) before it to
        // give z its unlifted value. Ships are handled before the view test, so those out of view
        // are adjusted too.
        ship->z = static_cast<int16_t>(ship->z + LiftAt(ship->x, ship->y));
      }
    }
  }
  if (!Overlaps(area, MainMapView())) {
    return;
  }
  // A vertex also shapes the squares to its left and above, so the rectangle starts one square
  // earlier: vertices 8 to 13 cover squares 7 to 13.
  const platform::Rect pixels{(area.left - 1) * kSquarePixels, (area.top - 1) * kSquarePixels,
                              (area.right + 1) * kSquarePixels, (area.bottom + 1) * kSquarePixels};
  // The vertices are projected with the new lifts before the terrain is drawn from them; false
  // avoids redrawing the whole view for one small patch.
  RedrawMapRect(pixels, false);
  {
    const ScopedMapView main(MainMapView());
    DrawTerrainRect(pixels.left, pixels.top, pixels.right, pixels.bottom);
  }
  InvalidateMapRect(pixels, 0);
}

int16_t WaterSwell::Lift(int column, int row) const {
  // Without the column test, a column past the row's end would read the start of the next row.
  // Before the first lift liftColumns_ is 0, so every vertex gives 0.
  if (column < 0 || row < 0 || column >= liftColumns_) {
    return 0;
  }
  const size_t index = VertexIndex(column, row);
  return index < lift_.size() ? lift_[index] : 0;
}

int16_t WaterSwell::LiftAt(int px, int py) const {
  // Squares are 64 pixels wide: px 200 lies in column 3, 8 pixels from its left edge.
  const int column = px >> 6;
  const int row = py >> 6;
  return world::InterpolateCorners(Lift(column, row), Lift(column + 1, row), Lift(column, row + 1),
                                   Lift(column + 1, row + 1), px & 63, py & 63);
}

}  // namespace screen
