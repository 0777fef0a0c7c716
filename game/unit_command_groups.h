// The command groups of the unit types: each unit points at its type's group (its handler_table),
// whose builder adds the type's own commands to the unit's pop-up and hot keys before the
// generic ones, and whose readiness test says whether the unit still waits for orders this turn.
// The groups are constant, so a unit loaded before a game starts never points at an empty one.
#pragma once

#include "world/command_set.h"

namespace world {
class UNITINFO;
}  // namespace world

namespace game {

// The group of a unit type; the group of types without commands of their own for a number that is
// no type.
const world::UnitCommandGroup& CommandGroupOf(int type);

// The readiness test of the unit's group; false for a unit without a group.
bool IsUnitReadyForOrders(const world::UNITINFO& unit);

}  // namespace game
