// Adding and removing all the coverage of one unit: what its team sees, detects and commands from
// its square. Every change of a unit's square, team, scan value or state that enters these rules
// is made between a remove and an add.
#pragma once

namespace world {
class UNITINFO;
}  // namespace world

namespace game {

// Adds (add) or removes the unit's coverage: nothing for a disabled or frozen unit or the building
// being placed; mine detectors search around them as they are added; with the map revealed every
// team in the game sees the unit and nothing is counted; an off-map unit counts nothing. A unit
// being added has its bonuses renewed and its visibility worked out, one being removed is hidden
// from every team. Then a selectable unit of a team in the game with a scan value counts its
// coverage by type: agents, sonar, command, psi-spawn and spawn coverage, or radar.
void UpdateUnitScanMaps(world::UNITINFO& unit, bool add);

}  // namespace game
