// A unit starting to shrink into a carrier or grow out of it (order 18).
#pragma once

namespace world {
class UNITINFO;
}  // namespace world

namespace game {

// State 29 grows the unit out, 30 shrinks it in. A unit of the current team plays its scaling
// sound (10 growing, 9 shrinking); then the order is (18, state) and the unit is redrawn.
void StartScaling(world::UNITINFO& unit, int state);

}  // namespace game
