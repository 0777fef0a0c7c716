// Whether a unit threatens a team: the test of automatic and reaction fire that hold their fire
// against units that cannot hurt anyone.
#pragma once

namespace world {
class UNITINFO;
}  // namespace world

namespace game {

// True when some unit of the team in the mobile, airborne or stationary units (searched in that
// order) lies within the unit's range (its base values') and the unit could hit it there.
bool IsUnitThreatToTeam(world::UNITINFO& unit, int team);

}  // namespace game
