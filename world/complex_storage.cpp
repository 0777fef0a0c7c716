// Whole units of stock moved into and out of a complex's storage buildings.
#include "world/complex.h"
#include "world/game_flow_state.h"
#include "world/screen_state.h"
#include "world/team_economy.h"
#include "world/unit.h"
#include "world/unit_lists.h"
#include "world/unit_values.h"

namespace world {
namespace {

// Adds a whole units to the stock, which stays at 0 or above; answers what was added (a take
// for more than the stock held becomes a take of what it held).
int ChangeStock(ResourceFlow& flow, int units) {
  flow.storage += units * kStockScale;
  if (flow.storage < 0) {
    units += -flow.storage / kStockScale;
    flow.storage = 0;
  }
  return units;
}

// Moves `amount` into (positive) or out of (negative) one store; answers what is left to move.
int MoveIntoStore(UNITINFO& store, int amount) {
  const UnitValues* values = store.BaseValues();
  const int capacity = values != nullptr ? values->storage : 0;
  if (amount < 0) {
    if (-amount > store.storage) {
      amount += store.storage;
      store.storage = 0;
      return amount;
    }
    store.storage = static_cast<int16_t>(store.storage + amount);
    return 0;
  }
  // A store that holds more than its capacity (its values were lowered) has no room; it keeps
  // what it holds.
  const int room = capacity > store.storage ? capacity - store.storage : 0;
  if (amount > room) {
    store.storage = static_cast<int16_t>(store.storage + room);
    return amount - room;
  }
  store.storage = static_cast<int16_t>(store.storage + amount);
  return 0;
}

}  // namespace

void Complex::AddStorage(int16_t materialUnits, int16_t goldUnits) {
  int materialLeft = ChangeStock(material, materialUnits);
  int goldLeft = ChangeStock(gold, goldUnits);

  ScreenState& screen = GameScreenState();
  const auto* selected = static_cast<const UNITINFO*>(screen.SelectedUnit.Get());
  const int32_t selectedKind = selected != nullptr ? UnitTypes[selected->unit_type].cargoKind : 0;
  const bool selectedStoreChanges =
      (selectedKind == kCargoMaterial && materialLeft != 0) || (selectedKind == kCargoGold && goldLeft != 0);

  for (core::ListNode* node = StationaryUnits.Head(); node != nullptr && (materialLeft != 0 || goldLeft != 0);
       node = node->Next()) {
    UNITINFO& unit = *ListUnit(node);
    if (unit.GetTeamComplex() != this) {
      continue;
    }
    const int32_t kind = UnitTypes[unit.unit_type].cargoKind;
    if (kind == kCargoMaterial) {
      materialLeft = MoveIntoStore(unit, materialLeft);
    } else if (kind == kCargoGold) {
      goldLeft = MoveIntoStore(unit, goldLeft);
    }
  }

  if (selectedStoreChanges) {
    screen.deferredEvents.flags |= kDeferredStatusPanel;
  }
  if (selected != nullptr && selected->team == GameFlow().CurrentTeam) {
    screen.deferredEvents.flags |= kDeferredMiningPanes;
  }
}

void SumComplexStorage(const Complex& complex, Point& stored, Point& capacity) {
  stored = {};
  capacity = {};
  for (core::ListNode* node = StationaryUnits.Head(); node != nullptr; node = node->Next()) {
    const UNITINFO& unit = *ListUnit(node);
    if (unit.GetTeamComplex() != &complex) {
      continue;
    }
    const Point unitStored = GetUnitStoredPair(unit);
    const Point unitCapacity = GetUnitCapacityPair(unit);
    stored = {static_cast<int16_t>(stored.x + unitStored.x), static_cast<int16_t>(stored.y + unitStored.y)};
    capacity = {static_cast<int16_t>(capacity.x + unitCapacity.x), static_cast<int16_t>(capacity.y + unitCapacity.y)};
  }
}

}  // namespace world
