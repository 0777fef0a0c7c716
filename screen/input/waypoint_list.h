// The waypoint list: the squares a right-drag over the map gives the selected group, one square
// per member at most, marked on the map. Shift released sends the selected unit toward the last
// square; the group move hands the others the rest, from the end of the list.
#pragma once

#include <array>
#include <cstdint>

namespace world {
class UNITINFO;
}  // namespace world

namespace screen {

constexpr int kMaxWaypoints = 15;

class WaypointList {
 public:
  struct Point {
    int16_t x;
    int16_t y;
  };

  // The square a right-drag touched: added, or removed when the drag began on a listed square.
  // Nothing without a selected unit in a group; never more squares than its group has members.
  void Toggle(int x, int y);
  // Shift released: the marks go and the selected unit is sent toward the last square, the
  // squares kept for the group move; without a selected unit the list is cleared.
  void Commit();
  void Clear();
  // The marks go; the squares stay.
  void EraseMarks();
  // False when empty; otherwise the last square comes off and becomes the unit's target.
  bool PopInto(world::UNITINFO& unit);
  // A right release ends the drag's add-or-remove mode.
  void EndDrag() { mode = 0; }

  uint8_t active = 0;  // the low byte of the count after each change
  uint8_t mode = 0;    // 0 no drag; 1 the drag adds; 2 and more the drag removes
  int16_t count = 0;
  std::array<Point, kMaxWaypoints> points = {};
};

// The one list of the game screen.
WaypointList& Waypoints();

}  // namespace screen
