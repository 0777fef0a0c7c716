// The order dispatcher: one step of one unit in each frame step. The unit's real-time timers and
// status come first (frozen, disabled, held off the map), then the handler of its order and, for
// the move, fire and build orders, of its state. A handler does one step and returns; one that has
// to wait leaves the order and state as they are.
#pragma once

namespace world {
class UNITINFO;
}  // namespace world

namespace game {

// What every unit's step of one frame step shares: the play mode, the pause and the ticks a
// real-time step advances.
struct FrameStep {
  bool realTime;
  bool paused;
  int share;
};
FrameStep CurrentFrameStep();

// Called by the unit update for every unit of the five walked lists, with the step it read once. A
// handler may destroy the unit or others: the unit is held throughout, and an order outside 0 to
// 26 or a state no table names does nothing.
void DispatchUnitOrder(world::UNITINFO& unit, const FrameStep& step);
inline void DispatchUnitOrder(world::UNITINFO& unit) {
  DispatchUnitOrder(unit, CurrentFrameStep());
}

}  // namespace game
