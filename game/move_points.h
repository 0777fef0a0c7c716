// Movement points a unit spends in turn play.
#pragma once

namespace world {
class UNITINFO;
}  // namespace world

namespace game {

// The unit pays `cost` movement points (nothing in real-time play): its speed falls, not below
// 0; in a running group move the group speed falls too but stays at least 1; and a unit that
// may not move after firing keeps no more shots than its movement left allows (movement times
// rounds over effective speed).
void SpendUnitMovePoints(world::UNITINFO& unit, int cost);

}  // namespace game
