// Which units count for their team in a campaign mission, and which the mission's goals track
// from the start.
#pragma once

namespace world {
class UNITINFO;
}  // namespace world

namespace game {

// True when the unit does not count for its team in the running mission (explosions, projectiles,
// trees, Defensive Blocks and Castings never do; outside missions 12 to 49 every other unit does).
// With `starting`, the game is starting: the mission's goal lists and start counters take the
// units they track.
bool MissionUnitRule(world::UNITINFO& unit, bool starting);

}  // namespace game
