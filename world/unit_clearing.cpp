// A bulldozer's clearing of rubble: going to it, marking it, starting the work and the cleared
// site's material.
#include "world/complex.h"
#include "world/construction_rules.h"
#include "world/game_flow_services.h"
#include "world/square_finders.h"
#include "world/unit.h"
#include "world/unit_flags.h"
#include "world/unit_orders.h"
#include "world/unit_screen_events.h"
#include "world/unit_sound_tables.h"

namespace world {
namespace {

// Takes a bulldozer through the rubble sites in its build list. ClearStep finds the rubble of the
// first entry, sends the bulldozer there if need be and, once it stands on it, takes the entry off
// and marks the site. BeginClearing then shows the work, and FinishClearing clears the squares and
// credits the material. parent_unit carries the rubble from ClearStep to FinishClearing.
constexpr int32_t kStateNextRubble = 0;
constexpr int32_t kStateClearingBegins = 2;
constexpr int32_t kStateClearingMarked = 38;  // the rubble is marked; the work begins next
constexpr int16_t kLargeRubbleTicks = 4 * kTicksPerTurn;
constexpr int32_t kSoundClearingStarted = 8;

bool IsLarge(const UNITINFO& unit) { return (unit.flags & kBuilding) != 0; }

bool StandsOn(const UNITINFO& unit, const UNITINFO& rubble) {
  const int size = IsLarge(rubble) ? 2 : 1;
  // Large rubble at (10, 5) covers x 10 to 11 and y 5 to 6, so a unit at x 12 is already off it.
  return unit.grid_x >= rubble.grid_x && unit.grid_x < rubble.grid_x + size && unit.grid_y >= rubble.grid_y &&
         unit.grid_y < rubble.grid_y + size;
}

}  // namespace

void UNITINFO::ClearStep() {
  const BuildEntry* build = FirstJobOrPriorOrder(*this);
  if (build == nullptr) {
    return;
  }
  const int siteX = build->x;
  const int siteY = build->y;
  UNITINFO* rubble = FindClearableRubbleAtSquare(team, siteX, siteY);
  if (rubble == nullptr) {
    rubble = Services<GameFlowServices>().FindUnitAtSquare(siteX, siteY);
  }
  if (rubble == nullptr) {
    // Nothing stands there to clear; an entry left in place would hold up those behind it.
    DropFirstBuildEntry();
    return;
  }
  if (!StandsOn(*this, *rubble)) {
    target_grid_x = rubble->grid_x;
    target_grid_y = rubble->grid_y;
    // The old move comes off first, so that repeated steps do not pile up moves among the orders.
    if (IsMoveOrder(orders)) {
      PopOrderAndSend();
    }
    SetOrder(kOrderMoving, kStateMoveBegins);
    SendOrder();
    return;
  }
  RemoveTapeAt(siteX, siteY);
  parent_unit = rubble;
  build_list->RemoveAt(0);
  build_time = IsLarge(*rubble) ? kLargeRubbleTicks : kTicksPerTurn;
  PlaceSiteMarkers(rubble->unit_type, siteX, siteY);
  LeaveGroup();
  PopOrderAndSend();
  ReplaceOrder(kOrderClearing, kStateClearingMarked);
  if (IsLarge(*rubble)) {
    // The positioning order goes on top of the clearing order, which takes over again once the
    // bulldozer is in the centre.
    SetOrder(kOrderTapePositioning, kStateIntoSiteCentre);
    SendOrder();
  }
}

void UNITINFO::BeginClearing() {
  SetImageIndex(static_cast<int16_t>(angle + kWorkingFrames));
  QueueSoundIfSelected(*this, kSoundClearingStarted);
  SetOrderState(kOrderClearing, kStateClearingBegins);
}

void UNITINFO::FinishClearing() {
  // This reference keeps the rubble readable after its squares are cleared.
  const core::SmartPointer held = parent_unit;
  if (auto* rubble = static_cast<UNITINFO*>(held.Get())) {
    const int size = IsLarge(*rubble) ? 2 : 1;
    const int rubbleX = rubble->grid_x;
    const int rubbleY = rubble->grid_y;
    for (int dy = 0; dy < size; ++dy) {
      for (int dx = 0; dx < size; ++dx) {
        RemoveGroundObjectsAtSquare(rubbleX + dx, rubbleY + dy, false, true, false);
      }
    }
    // The rubble's material is the team's, whatever its stores can hold.
    if (Complex* totals = GetTeamComplex()) {
      totals->material.storage += rubble->storage * kStockScale;
    }
  }
  // Takes back the offset BeginClearing added: frame kWorkingFrames + 3 becomes 3 again.
  if (image_index >= kWorkingFrames) {
    SetImageIndex(static_cast<int16_t>(image_index - kWorkingFrames));
  }
  SetOrderState(kOrderClearing, kStateNextRubble);
  const auto* rubble = static_cast<const UNITINFO*>(held.Get());
  if (rubble != nullptr && IsLarge(*rubble)) {
    target_grid_x = grid_x;
    target_grid_y = grid_y;
    SetOrder(kOrderTapePositioning, kStateOutOfSiteCentre);
  }
  parent_unit = nullptr;
  QueueSoundIfSelected(*this, kSoundEventIdle);
}

}  // namespace world
