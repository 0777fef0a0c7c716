// The attack move (order 25): a unit follows its target until it can fire on it, aims at the
// square of it that it can hit, and turns to face it before the shot.
#pragma once

#include <cstdint>

namespace world {
class UNITINFO;
}  // namespace world

namespace game {

// One step of an attack move standing (order 25, state 1). A target that is gone, unseen (and
// able to move), out of reach of the unit's kind of weapon or out of the team's reach is given
// up: the unit waits for orders (0, 21) and answers false. In range (or already on its way to
// the aim square) the unit fires when it can: at once in real time, in sequential play at its
// team's next reaction turn while no projectile flies. Out of range it sets out again (state 0 in
// real time, 24 in sequential play), except in sequential play after a target that moves. True
// when it fired, was queued to fire or set out again.
bool TryStartAttack(world::UNITINFO& unit);

// The packed square the unit aims at to hit the target: the target's square; a Constructor's
// site marker stands for the Constructor at work; for a 2 x 2 target the corner nearest the
// unit, and for a submarine or corvette the first of its squares on water or coast.
uint32_t GetAttackAimSquare(const world::UNITINFO& unit, const world::UNITINFO& target);

// The attacking unit fires at its attack target (order 3, state 0), aiming at its aim square.
// Without a target, and for a computer player's move-and-fire unit on its last shot, the attack
// ends with this shot. The player whose turn it is hears of a shot out of view.
void BeginAttackFire(world::UNITINFO& unit);

// The unit turns its turret (or itself) a step toward its target square; once it faces it, it
// fires (order 3, state 5) and every other team whose scan covers its square sees it. True when it
// fires; a Shock Tank fires without turning.
bool TurnToFire(world::UNITINFO& unit);

}  // namespace game
