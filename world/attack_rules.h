// Which unit can shoot at which: the classes of target each armed type can hit, the fixed
// exceptions (submarines, bridges and platforms, build tapes, infection) and the rule that some
// ships fire only from or into water; and the target finders by square built on it.
#pragma once

#include <cstdint>

namespace world {

class UNITINFO;

// The target classes the type can hit, as unit flag bits (air, sea, land, stationary,
// electronic); 0 for a type that hits nothing.
uint32_t GetTargetClassMask(int type);

// The hit rule on types: whether a unit of the attacker type can hit a unit of the target type
// with the given class bits (unit flags), and, given a packed square, there. A ship that fires
// only on water hits nothing off water and coast; the Incubator hits exactly the infectable
// types; a build tape is never a target; bridges, platforms and sea mines are hit as land units;
// only the submarine hunters hit a submarine.
bool CanTypeAttackType(int attackerType, int targetType);
bool CanTypeAttackTypeAt(int attackerType, int targetType, uint32_t square);
bool CanTypeAttackFlags(int attackerType, int targetType, uint32_t targetFlags);
bool CanTypeAttackFlagsAt(int attackerType, int targetType, uint32_t targetFlags, uint32_t square);

// Whether the attacker can hit the target at the packed square (or where the target stands). A
// landed aircraft fires at nothing and is hit as a land unit; a build tape is judged as the
// building it marks.
bool CanUnitAttackUnitAt(const UNITINFO& attacker, const UNITINFO& target, uint32_t square);
bool CanUnitAttackUnit(const UNITINFO& attacker, const UNITINFO& target);

// The enemy unit on (x, y) that the unit can hit and its team sees (or any, with
// includeUnseen); a tape answers its building. Ground cover behind one of the unit's own team's
// units on the square is no target. Null off the map or when there is none.
UNITINFO* FindAttackTargetAtSquare(UNITINFO* unit, int x, int y, bool includeUnseen);

// The first unit of another team on (x, y), in play or not, that the unit's team does not see
// and the unit can hit: what a shot at the square also finds. Null when there is none.
UNITINFO* FindHiddenTargetAtSquare(UNITINFO* unit, int x, int y);

// Whether a land, sea or stationary unit in play that is not ground cover stands on the unit's
// square; the unit itself counts.
bool IsUnitSquareOccupied(const UNITINFO& unit);

// Group forms: the target on (x, y) of the first member of the unit's group that has one; null
// without a group.
UNITINFO* FindGroupTargetAtSquare(UNITINFO* unit, int x, int y);
// The member of the unit's group that should attack the target: the latest armed member (one
// with effective attack) as soon as it can hit and reach the target; after the walk, the last
// armed member, or else the last member that could hit and reach it. Null without a group.
UNITINFO* FindGroupMemberInRange(UNITINFO* unit, const UNITINFO& target);
// The largest range or scan of the unit and the members of its group.
int16_t GetGroupMaxReach(const UNITINFO& unit);

}  // namespace world
