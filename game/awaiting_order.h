// The Awaiting order (0) and the halt orders (17, 26): a unit without work checks for a mine under
// it, stops, lowers its bridge, starts its build list, captures a flag, roams as a creature, or
// rests.
#pragma once

namespace world {
class UNITINFO;
}  // namespace world

namespace game {

// By state: 45 looks for an enemy mine under the unit once (the mine goes off and hits it); 21
// stops the unit and restores its order from before the move; 1 (and after 21) runs the steps of a
// waiting unit. Roads, platforms, deposits and trees do nothing.
void ProcessAwaitingOrder(world::UNITINFO& unit);

// Orders 17 and 26: in state 10 the build is cancelled, its tapes with it for order 17.
void ProcessHaltOrder(world::UNITINFO& unit);

// The mine direction a unit facing `angle` is hit from: (angle + 4) mod 7. Modulo 7, not 8, as the
// game has always done it; peers compute the same from packet 60.
int MineHitDirection(int angle);

}  // namespace game
