// The teams' scan coverage as a whole: starting it over, adding every unit's coverage, which
// teams see a unit, the revealed map, and the minimap dimmed where a team has not looked.
#pragma once

#include "core/smart_list.h"

namespace world {

class UNITINFO;

// Every unit of the list starts its visibility over (UNITINFO::InitVisibility).
void ResetListSpotting(const core::SmartList& list);
// Clears all spotting and coverage: every unit's visibility starts over, and each team in the
// game gets its four coverage maps cleared, new coverage grids and a new threat map.
void ResetScanMaps();
// Adds the coverage of every unit of the list to its team's maps.
void ApplyListScans(const core::SmartList& list);
// Which teams see the unit, from their coverage of its square (the radar map for a unit in
// flight, the scan map otherwise); with the map revealed every team in the game sees it, and
// coverage only decides where it reaches.
void UpdateUnitSeenByTeams(UNITINFO& unit);
// Turns the revealed map on or off: the coverage starts over (and without the revealed map every
// unit's coverage is added again), the minimap is shaded for the viewing team and the map view
// redrawn.
void SetMapRevealed(bool on);
// The shown minimap from the plain one: unless `noShading`, at half brightness every pixel
// whose square the team's scan map does not cover, or every pixel with `all`. Each minimap
// pixel stands for the square under it on the whole map; a team without a scan map (an
// observer) sees the plain minimap.
void ShadeMinimapForTeam(int team, bool noShading, bool all);
// The shown minimap pixels of square (x, y) of the map become the plain ones, at half brightness
// when `shaded`: the viewing team's scan coverage reached or left the square.
void ShadeMinimapSquare(int x, int y, bool shaded);

}  // namespace world
