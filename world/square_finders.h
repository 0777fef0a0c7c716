// Which unit of which kind stands on a square. Each finder walks the square's units front to
// back and answers the first that passes its test, so the order on the square (tapes in front)
// decides ties; a square off the map holds nothing. Construction tapes stand in for the building
// they mark where a finder answers a selectable or team unit. In play means on the map and with
// an id.
#pragma once

#include <cstdint>

namespace world {

class UNITINFO;

// The first selectable unit in play sharing a flag bit with `mask`; a tape counts as its
// building.
UNITINFO* FindSelectableUnitAtSquare(int x, int y, uint32_t mask);
// The first unit of the team in play sharing a flag bit with `mask` that is neither a tape nor
// ground or tree cover; failing that, the first such unit of any kind (a tape answering its
// building).
UNITINFO* FindTeamUnitAtSquare(int x, int y, int team, uint32_t mask);
// The first selectable unit of the team in play that is not in flight, ground or tree cover; a
// tape counts as its building.
UNITINFO* FindTeamSelectableUnitAtSquare(int x, int y, int team);
// The first ground or tree cover with an id, other than a deposit marker.
UNITINFO* FindGroundCoverAtSquare(int x, int y);
// The first tape, slab or cone of the team.
UNITINFO* FindTeamMarkerAtSquare(int team, int x, int y);
// Rubble a bulldozer of the team can clear from the square: small rubble always; large rubble
// when a bulldozer may enter every other square of its footprint, any square that it may not
// making the answer null. A large rubble that qualifies wins over a small one.
UNITINFO* FindClearableRubbleAtSquare(int team, int x, int y);
// Takes the tapes and cones off the square, and the slabs, the rubble and trees and the roads
// when asked (DestroyUnitObject).
void RemoveGroundObjectsAtSquare(int x, int y, bool slabs, bool rubbleAndTrees, bool roads);
// The first unit of another team that the team sees (every unit, while the screen's see-all
// switch is on), in play, sharing a flag bit with `mask`, neither exploding nor in its final
// state; a tape answers its building.
UNITINFO* FindVisibleEnemyAtSquare(int team, int x, int y, uint32_t mask);
// The first mine of another team, in play or not.
UNITINFO* FindEnemyMineAtSquare(int team, int x, int y);
UNITINFO* FindBridgeAtSquare(int x, int y);
// The first unit of the unit's team on the map that can take the unit in: a depot, transport or
// hive for land units (an APC only for infantry, infiltrators and spawn), a dock or sea pen for
// ships, a hangar or nest for aircraft.
UNITINFO* FindCarrierAtSquare(const UNITINFO& unit, int x, int y);
// The selection cycle on a square: the unit goes to the back of the square's list and the answer
// is the first selectable unit found there, or the unit itself when that one is not in play, is
// ground or tree cover, or there is none; the unit itself goes back to the front.
UNITINFO* CycleUnitAtSquare(UNITINFO* unit, int x, int y);

}  // namespace world
