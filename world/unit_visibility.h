// Who sees a unit: the rules that every finder and move rule share.
#pragma once

namespace world {

class UNITINFO;

// Whether the team sees the unit: the observer team 6 sees every unit but the mines, a playing
// team those its visible_to entry marks. A number that is no team sees nothing.
bool TeamSeesUnit(int team, const UNITINFO& unit);
// An APC on water is under it, and a submarine always.
bool IsSubmerged(const UNITINFO& unit);

}  // namespace world
