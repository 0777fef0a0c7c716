// The waypoint list and its marks on the map.
#include "screen/input/waypoint_list.h"

#include "screen/input/map_orders.h"
#include "screen/map/map_invalidation.h"
#include "screen/map/tile_shading.h"
#include "world/screen_state.h"
#include "world/unit.h"
#include "world/unit_orders.h"
#include "world/world_map.h"

namespace screen {
namespace {

// Keeps the squares dragged out for the selected group and their marks on the map in step. Toggle
// edits the list during the drag, Commit erases the marks and orders the selected unit to the last
// square, and PopInto then hands squares out from the end. Mark changes go through one
// bounds-checked helper.
world::UNITINFO* Selected() {
  return static_cast<world::UNITINFO*>(world::GameScreenState().SelectedUnit.Get());
}

// The mark of a square; every index is checked, since a list may outlive the map it was made on.
void SetMark(int x, int y, uint8_t value) {
  const world::WorldMap& map = world::worldMap;
  if (x < 0 || y < 0 || x >= map.mapWidth || y >= map.mapHeight) {
    return;
  }
  // Squares are stored row by row: on a map 100 wide, (3, 2) is index 203.
  const size_t index = static_cast<size_t>(y) * map.mapWidth + x;
  if (index < map.squareMarks.size()) {
    world::worldMap.squareMarks[index] = value;
  }
  InvalidateMapSquare(x, y);
}

}  // namespace

void WaypointList::Toggle(int x, int y) {
  world::UNITINFO* selected = Selected();
  if (selected == nullptr || selected->group_list == nullptr) {
    return;
  }
  int found = -1;
  for (int i = count - 1; i >= 0; --i) {
    if (points[i].x == x && points[i].y == y) {
      found = i;
      break;
    }
  }
  if (mode == 0) {
    // The first square of a drag fixes the mode: not listed (found -1) gives 1, which adds; listed
    // at 0 gives 2, which removes.
    mode = static_cast<uint8_t>(1 + (found + 1));
  }
  const int limit =
      selected->group_list->count < kMaxWaypoints ? selected->group_list->count : kMaxWaypoints;
  if (mode == 1) {
    if (found < 0 && count < limit) {
      points[count++] = {static_cast<int16_t>(x), static_cast<int16_t>(y)};
      SetMark(x, y, kWaypointMark);
    }
  } else if (found >= 0) {
    SetMark(x, y, 0);
    // Closing the gap keeps the order, which decides who gets which square.
    for (int i = found; i + 1 < count; ++i) {
      points[i] = points[i + 1];
    }
    --count;
  }
  active = static_cast<uint8_t>(count & 0xFF);
}

void WaypointList::Commit() {
  world::UNITINFO* selected = Selected();
  if (selected == nullptr) {
    Clear();
    return;
  }
  EraseMarks();
  active = 0;
  if (count > 0) {
    // The square is copied, so the order does not depend on the list staying unchanged.
    const Point last = points[count - 1];
    IssueMapOrder(world::kOrderMoving, world::kStateWaypointsBegin, *selected, last.x, last.y);
  }
}

void WaypointList::Clear() {
  // The marks must go before the count is zeroed, since the count tells which squares to unmark.
  EraseMarks();
  count = 0;
  active = 0;
  mode = 0;
}

void WaypointList::EraseMarks() {
  for (int i = count - 1; i >= 0; --i) {
    SetMark(points[i].x, points[i].y, 0);
  }
}

bool WaypointList::PopInto(world::UNITINFO& unit) {
  if (count <= 0) {
    return false;
  }
  --count;
  unit.target_grid_x = points[count].x;
  unit.target_grid_y = points[count].y;
  return true;
}

WaypointList& Waypoints() {
  static WaypointList list;
  return list;
}

}  // namespace screen
