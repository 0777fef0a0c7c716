// The unit types' command groups: their builders, the commands of their own, and their readiness
// tests.
#include "game/unit_command_groups.h"

#include "game/session/game_screen_loop.h"
#include "game/unit_commands.h"
#include "screen/input/map_view_control.h"
#include "screen/input/screen_controls.h"
#include "screen/input/unit_hotkeys.h"
#include "screen/input/unit_menus.h"
#include "screen/input/unit_popup.h"
#include "screen/input/unit_selection.h"
#include "screen/messages/show_message.h"
#include "screen/screen_stand_ins.h"
#include "world/ring_search.h"
#include "world/screen_state.h"
#include "world/unit.h"
#include "world/unit_flags.h"
#include "world/unit_orders.h"

namespace game {
namespace {

// `cursor`: the click mode the pop-up set.
constexpr int32_t kCursorRepair = 4;
constexpr int32_t kCursorLoad = 7;
// `laying_state`.
constexpr int32_t kLayingRemoving = 1;
constexpr int32_t kLayingPlacing = 2;
// States of the mine-laying order: stop, place, remove.
constexpr int32_t kStateLayingStop = 41;
constexpr int32_t kStateLayingPlace = 42;
constexpr int32_t kStateLayingRemove = 43;
// A builder's states in which its construction is past stopping.
constexpr int32_t kStateBuildHalted = 10;
constexpr int32_t kStateBuildEnding = 44;

constexpr char kSelectSquare[] = "Select an open square to place unit.";
constexpr char kCannotActivate[] = "Unable to activate unit at this site.";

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

void CloseForgetting() { screen::CloseUnitPopup(true, true); }

bool IsBuildingNow(const world::UNITINFO& unit) {
  return unit.orders == world::kOrderBuilding && unit.state != kStateBuildHalted &&
         unit.state != kStateBuildEnding;
}

// Combat units: A Attack aims the next click.
void ToggleAttack(int, world::UNITINFO& unit) {
  CloseForgetting();
  unit.targeting_mode = unit.targeting_mode != 0 ? 0 : 1;
  unit.enter_mode = 0;
  unit.cursor = 0;
}

void BuildCombat(world::UNITINFO& unit, world::CommandSet& set) {
  world::AddCommand(set, unit.targeting_mode != 0, "A Attack", 2, ToggleAttack, true, true);
  FillGenericCommands(unit, set);
}

// Minelayers.
void PlaceMines(int, world::UNITINFO& unit) {
  CloseForgetting();
  unit.ReplaceOrder(world::kOrderLayingMines,
                    unit.laying_state == kLayingPlacing ? kStateLayingStop : kStateLayingPlace);
}

void RemoveMines(int, world::UNITINFO& unit) {
  CloseForgetting();
  unit.ReplaceOrder(world::kOrderLayingMines,
                    unit.laying_state == kLayingRemoving ? kStateLayingStop : kStateLayingRemove);
}

void BuildMinelayer(world::UNITINFO& unit, world::CommandSet& set) {
  world::AddCommand(set, unit.laying_state == kLayingPlacing, "P Place", 7, PlaceMines, true, true);
  world::AddCommand(set, unit.laying_state == kLayingRemoving, "R Remove", 8, RemoveMines, true,
                    true);
  FillGenericCommands(unit, set);
}

// The Repair Unit: R Repair makes the next click name the unit to repair.
void ToggleRepair(int, world::UNITINFO& unit) {
  CloseForgetting();
  unit.cursor = unit.cursor == kCursorRepair ? 0 : kCursorRepair;
}

void BuildRepairUnit(world::UNITINFO& unit, world::CommandSet& set) {
  world::AddCommand(set, unit.cursor == kCursorRepair, "R Repair", 8, ToggleRepair, true, true);
  FillGenericCommands(unit, set);
}

// Builders: S Stop halts the construction; reached in any other order it opens the build menu.
void StopBuilder(int, world::UNITINFO& unit) {
  CloseForgetting();
  if (unit.orders == world::kOrderBuilding || unit.orders == world::kOrderMaterialsNeeded) {
    screen::HaltUnitConstruction(unit);
    screen::EnableGameScreenControls(nullptr);
    return;
  }
  screen::DisableGameScreenControls();
  screen::BeginSelectPause();
  if (screen::OpenBuildMenu(unit)) {
    screen::AutoSelectNextUnit(unit);
  } else {
    screen::EnableGameScreenControls(nullptr);
  }
}

void BuildBuilder(world::UNITINFO& unit, world::CommandSet& set) {
  if ((unit.orders == world::kOrderBuilding || unit.orders == world::kOrderMaterialsNeeded) &&
      unit.state != kStateBuildHalted && unit.state != kStateBuildEnding) {
    world::AddCommand(set, false, "S Stop", 11, StopBuilder, true, true);
  }
  FillGenericCommands(unit, set);
}

// Factories.
void FactoryBuild(int, world::UNITINFO& unit) {
  CloseForgetting();
  screen::DisableGameScreenControls();
  const bool wasBuilding = IsBuildingNow(unit);
  if (wasBuilding) {
    screen::HaltUnitConstruction(unit);
    // Frames run until one has passed, so that the halt takes.
    while (!GameFrameUpdate(false)) {
    }
  }
  if (screen::OpenBuildMenu(unit)) {
    screen::AutoSelectNextUnit(unit);
    return;
  }
  if (wasBuilding && unit.build_list->length > 0) {
    unit.StartBuilding();
  }
  screen::EnableGameScreenControls(nullptr);
}

void FactoryStop(int, world::UNITINFO& unit) {
  CloseForgetting();
  screen::HaltUnitConstruction(unit);
  screen::EnableGameScreenControls(nullptr);
}

void FactoryStart(int, world::UNITINFO& unit) {
  CloseForgetting();
  unit.StartBuilding();
  screen::EnableGameScreenControls(nullptr);
}

// A factory whose finished unit waits inside asks for the square to put it on; it offers no
// commands meanwhile.
void AskForPlacementSquare(world::UNITINFO& factory) {
  CloseForgetting();
  screen::DisableGameScreenControls();
  auto* held = static_cast<world::UNITINFO*>(factory.parent_unit.Get());
  int16_t x = factory.grid_x;
  int16_t y = factory.grid_y;
  if (held != nullptr && world::SearchRingsAroundSquare(held->unit_type, held, x, y, 1, 1,
                                                        world::kRingSearchEnterable) != 0) {
    if (world::IsSelected(*held)) {
      screen::CentreViewOnPoint(held->x, held->y, held->z);
    }
    screen::ShowMessage(kSelectSquare, false, false, false);
    screen::EnableGameScreenControls(held);
    return;
  }
  screen::ShowMessage(kCannotActivate, true, false, false);
  screen::EnableGameScreenControls(&factory);
}

void BuildFactory(world::UNITINFO& unit, world::CommandSet& set) {
  if (unit.state == world::kStateAwaitingPlacement) {
    AskForPlacementSquare(unit);
    return;
  }
  world::AddCommand(set, false, "B Build", 5, FactoryBuild, true, true);
  if (IsBuildingNow(unit)) {
    world::AddCommand(set, false, "S Stop", 11, FactoryStop, true, true);
  }
  if (unit.orders == world::kOrderBuildHalted || unit.orders == world::kOrderMaterialsNeeded) {
    world::AddCommand(set, false, "S Start", 10, FactoryStart, true, true);
  }
  FillGenericCommands(unit, set);
}

// Transports and repair buildings: L Load makes the next click name the unit to take in.
void ToggleLoad(int, world::UNITINFO& unit) {
  CloseForgetting();
  unit.cursor = unit.cursor == kCursorLoad ? 0 : kCursorLoad;
}

void BuildCarrier(world::UNITINFO& unit, world::CommandSet& set) {
  world::AddCommand(set, unit.cursor == kCursorLoad, "L Load", 12, ToggleLoad, true, true);
  FillGenericCommands(unit, set);
}

// Bulldozers: S Stop ends a clearing.
void StopBulldozer(int, world::UNITINFO& unit) {
  CloseForgetting();
  if (unit.orders == world::kOrderClearing) {
    screen::HaltUnitConstruction(unit);
  }
  screen::EnableGameScreenControls(nullptr);
}

void BuildBulldozer(world::UNITINFO& unit, world::CommandSet& set) {
  if (unit.orders == world::kOrderClearing) {
    world::AddCommand(set, false, "S Stop", 11, StopBulldozer, true, true);
  }
  FillGenericCommands(unit, set);
}

// clang-format off
constexpr world::UnitCommandGroup kCombat{BuildCombat, IsReadyForOrders};
constexpr world::UnitCommandGroup kMinelayers{BuildMinelayer, IsReadyForOrders};
constexpr world::UnitCommandGroup kRepairUnit{BuildRepairUnit, IsReadyForOrders};
constexpr world::UnitCommandGroup kBuilders{BuildBuilder, IsBuilderReadyForOrders};
constexpr world::UnitCommandGroup kFactories{BuildFactory, IsReadyForOrders};
constexpr world::UnitCommandGroup kTransports{BuildCarrier, IsReadyForOrders};
constexpr world::UnitCommandGroup kRepairBuildings{BuildCarrier, NeverReady};
constexpr world::UnitCommandGroup kBulldozers{BuildBulldozer, IsReadyForOrders};
// Generic commands only: units that wait for orders (the Command Unit, the scanners and the
// agents) and those that never do.
constexpr world::UnitCommandGroup kWaitsForOrders{FillGenericCommands, IsReadyForOrders};
constexpr world::UnitCommandGroup kNeverWaits{FillGenericCommands, NeverReady};

const world::UnitCommandGroup* GroupOf(int type) {
  switch (type) {
    case 22: case 23: case 24: case 25:
    case 37: case 38: case 39: case 40: case 41: case 42:
    case 50: case 51: case 52: case 53: case 54: case 55:
    case 57: case 59: case 60:
    case 77: case 78: case 79:
    case 85: case 88:
    case 91: case 92: case 93: case 94: case 95:
    case 97: case 98: case 99: case 100: case 101: case 102:
    case 104: case 105:
    case 108: case 109: case 110: case 111:
      return &kCombat;
    case 43: case 58:
      return &kMinelayers;
    case 47:
      return &kRepairUnit;
    // Constructor, Engineer and their alien kin.
    case 36: case 45: case 86: case 87:
      return &kBuilders;
    case 14: case 15: case 16: case 17: case 65: case 66: case 67: case 68:
      return &kFactories;
    case 48: case 56: case 61: case 103: case 106:
      return &kTransports;
    case 2: case 3: case 4: case 70: case 71: case 72:
      return &kRepairBuildings;
    case 46: case 89:
      return &kBulldozers;
    // The Command Unit, the scanners, and the agents (Infiltrator, EW Pod, Psi-Spawn).
    case 84: case 44: case 90: case 49: case 76: case 96:
      return &kWaitsForOrders;
    // Mining stations, stores, research centres, gold mines and every type without a group of
    // its own (roads, rubble, tapes, effects) never wait for orders.
    default:
      return &kNeverWaits;
  }
}
// clang-format on

}  // namespace

const world::UnitCommandGroup& CommandGroupOf(int type) { return *GroupOf(type); }

bool IsUnitReadyForOrders(const world::UNITINFO& unit) {
  const world::UnitCommandGroup* group = world::CommandGroupOfUnit(unit);
  return group != nullptr && group->isReady(unit);
}

}  // namespace game
