// Starting a move: a projectile flies straight at its target, an aircraft gets its flight at once,
// a group moves with its leader, and any other unit asks the path manager for its path.
#pragma once

namespace world {
class UNITINFO;
}  // namespace world

namespace game {

// Starts a move (orders 2, 22, 25 in states 0, 24, 26): a projectile or an aircraft with its
// flight at once, a remote player's unit waiting for the path its owner sends (state 39), a group
// leader the whole group's move, any other unit by a path request (state 39, 25 for waypoint legs,
// 27 for a special move). True when the unit moves along its path (state 2) afterwards; a network
// game's aircraft, whose move is sent first, answers false.
bool StartMove(world::UNITINFO& unit);

}  // namespace game
