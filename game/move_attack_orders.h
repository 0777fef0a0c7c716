// The move and attack handlers of the order dispatcher: starting a move, the attack move's step
// and turning to fire.
#pragma once

namespace world {
class UNITINFO;
}  // namespace world

namespace game {

// Starts a move (orders 2, 22, 25 in states 0, 24, 26); true when the unit moves along its path
// (state 2) afterwards. No move starts yet: paths are not requested.
bool StartMove(world::UNITINFO& unit);

// One step of an attack move standing (order 25, state 1); true when it fired, was queued to fire
// or set out again. No attack starts yet.
bool TryStartAttack(world::UNITINFO& unit);

// The unit turns its turret (or itself) a step toward its target square; once it faces it, it
// fires (order 3, state 5) and every other team whose scan covers its square sees it. True when it
// fires; a Shock Tank fires without turning.
bool TurnToFire(world::UNITINFO& unit);

}  // namespace game
