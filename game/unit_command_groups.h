// The command groups of the unit types: each unit points at its type's group (its handler_table),
// whose readiness test says whether the unit still waits for orders this turn. The groups are
// constant; the commands each group offers come with the unit command panel.
#pragma once

namespace world {
class UNITINFO;
}  // namespace world

namespace game {

struct UnitCommandGroup {
  bool (*isReady)(const world::UNITINFO& unit);
};

// The group of a unit type; the group of types without commands of their own for a number that is
// no type.
const UnitCommandGroup& CommandGroupOf(int type);

// The readiness test of the unit's group; false for a unit without a group.
bool IsUnitReadyForOrders(const world::UNITINFO& unit);

}  // namespace game
