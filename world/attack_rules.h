// Which unit can shoot at which: the classes of target each armed type can hit, the fixed
// exceptions (submarines, bridges and platforms, build tapes, infection) and the rule that some
// ships fire only from or into water; and the target finder by square built on it.
#pragma once

#include <cstdint>

namespace world {

class UNITINFO;

// The target classes the type can hit, as unit flag bits (air, sea, land, stationary,
// electronic); 0 for a type that hits nothing.
uint32_t GetTargetClassMask(int type);

// Whether the attacker can hit the target at the packed square. A landed aircraft fires at
// nothing and is hit as a land unit; a build tape is judged as the building it marks.
bool CanUnitAttackUnitAt(const UNITINFO& attacker, const UNITINFO& target, uint32_t square);

// The enemy unit on (x, y) that the unit can hit and its team sees (or any, with
// includeUnseen); a tape answers its building. Ground cover behind one of the unit's own team's
// units on the square is no target. Null off the map or when there is none.
UNITINFO* FindAttackTargetAtSquare(UNITINFO* unit, int x, int y, bool includeUnseen);

}  // namespace world
