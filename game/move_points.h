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
// The shots the unit keeps with `points` movement points left: all of them when it may move
// after firing (or has no speed to scale by), else no more than points times rounds over speed.
int ShotsKeptWith(const world::UNITINFO& unit, int points);

}  // namespace game
