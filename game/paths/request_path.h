// A unit's move order asks for its path.
#pragma once

#include <cstdint>

namespace world {
class UNITINFO;
}  // namespace world

namespace game {

// Files a path request toward the unit's target square (for an attack, the target unit's square,
// with goals in range and sight of it) and answers true; a human player's request goes first. For
// a move over waypoint legs, the leg starts where the first leg ends; more than 254 legs answer
// false at once. A target off the map cancels the move (and tells the other players) and answers
// false.
bool RequestPath(world::UNITINFO& unit, uint32_t flags, bool makeGoalPassable);

}  // namespace game
