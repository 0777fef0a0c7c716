// The unit types' command groups and their readiness tests.
#include "game/unit_command_groups.h"

#include "world/unit.h"
#include "world/unit_flags.h"
#include "world/unit_orders.h"

namespace game {
namespace {

// Awaiting orders, or still being built.
bool IsReadyForOrders(const world::UNITINFO& unit) {
  return (unit.orders == world::kOrderAwaiting && unit.state == world::kStateStanding) ||
         (unit.status & world::kStatusBeingBuilt) != 0;
}

// A builder also waits while the unit it finished waits to be placed.
bool IsBuilderReadyForOrders(const world::UNITINFO& unit) {
  return IsReadyForOrders(unit) ||
         (unit.orders == world::kOrderBuilding && unit.state == world::kStateAwaitingPlacement);
}

bool NeverReady(const world::UNITINFO& /*unit*/) { return false; }

// Until the groups offer their commands, they differ only by their readiness tests.
constexpr UnitCommandGroup kWaitsForOrders{IsReadyForOrders};
constexpr UnitCommandGroup kBuilders{IsBuilderReadyForOrders};
constexpr UnitCommandGroup kNeverWaits{NeverReady};

const UnitCommandGroup* GroupOf(int type) {
  switch (type) {
    // Builders: Constructor, Engineer and their alien kin.
    case 36:
    case 45:
    case 86:
    case 87:
      return &kBuilders;
    // Repair buildings, mining stations, stores, research centres and gold mines never wait for
    // orders; nor does any type without a group of its own (roads, rubble, tapes, effects).
    case 1:
    case 2:
    case 3:
    case 4:
    case 18:
    case 20:
    case 28:
    case 64:
    case 69:
    case 70:
    case 71:
    case 72:
    case 73:
    case 74:
      return &kNeverWaits;
    // Combat units, minelayers, the Repair Unit, factories, transports, bulldozers, the Command
    // Unit and scanners, and the agents (Infiltrator, Psi-Spawn, EW Pod).
    case 14:
    case 15:
    case 16:
    case 17:
    case 22:
    case 23:
    case 24:
    case 25:
    case 37:
    case 38:
    case 39:
    case 40:
    case 41:
    case 42:
    case 43:
    case 44:
    case 46:
    case 47:
    case 48:
    case 49:
    case 50:
    case 51:
    case 52:
    case 53:
    case 54:
    case 55:
    case 56:
    case 57:
    case 58:
    case 59:
    case 60:
    case 61:
    case 65:
    case 66:
    case 67:
    case 68:
    case 76:
    case 77:
    case 78:
    case 79:
    case 84:
    case 85:
    case 88:
    case 89:
    case 90:
    case 91:
    case 92:
    case 93:
    case 94:
    case 95:
    case 96:
    case 97:
    case 98:
    case 99:
    case 100:
    case 101:
    case 102:
    case 103:
    case 104:
    case 105:
    case 106:
    case 108:
    case 109:
    case 110:
    case 111:
      return &kWaitsForOrders;
    default:
      return &kNeverWaits;
  }
}

}  // namespace

const UnitCommandGroup& CommandGroupOf(int type) { return *GroupOf(type); }

bool IsUnitReadyForOrders(const world::UNITINFO& unit) {
  const auto* group = static_cast<const UnitCommandGroup*>(unit.handler_table);
  return group != nullptr && group->isReady(unit);
}

}  // namespace game
