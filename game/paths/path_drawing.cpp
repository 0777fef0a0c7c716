// Drawing the way ahead.
#include "game/paths/path_drawing.h"

#include "game/move_points.h"
#include "screen/map/path_marks.h"
#include "world/game_flow_state.h"
#include "world/unit.h"

namespace game {

// Keeps a budget of quarter points, set up from the unit, which Enter draws on square by square;
// calls must follow the order of the path. Speed 3 with a fraction of 2 starts at 14, and a
// nonzero group_speed counts as one less than its value.
PathDrawing::PathDrawing(const world::UNITINFO& unit)
    : unit_(unit),
      counted_(world::GameFlow().PlayMode != world::kPlayModeRealTime),
      quarters_(4 * (unit.group_speed != 0 ? unit.group_speed - 1 : unit.speed) +
                unit.move_fraction),
      lastX_(unit.grid_x),
      lastY_(unit.grid_y),
      lastHeight_(unit.z) {}

void PathDrawing::Enter(int x, int y, int height, int direction, int cost) {
  const int before = quarters_;
  if (counted_) {
    quarters_ -= cost;
  }
  const bool reached = quarters_ >= 0;
  if (!reached && !shotsShown_) {
    // The unit stops on the square before: the shots it keeps there.
    shotsShown_ = true;
    // Only the whole points left before the unaffordable square count: 7 quarters pass as 1.
    if (unit_.shots > 0) {
      screen::DrawPathShots(lastX_, lastY_, lastHeight_, ShotsKeptWith(unit_, before / 4));
    }
  }
  screen::DrawPathArrow(
      x, y, height, direction,
      reached ? screen::AffordablePathColour() : screen::UnaffordablePathColour());
  if (reached) {
    lastX_ = x;
    lastY_ = y;
    lastHeight_ = height;
  }
}

}  // namespace game
