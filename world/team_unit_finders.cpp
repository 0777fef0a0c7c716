// Finders over the unit lists.
#include "world/team_unit_finders.h"

#include <array>

#include "world/game_flow_services.h"
#include "world/ring_search.h"
#include "world/unit.h"
#include "world/unit_lists.h"
#include "world/unit_orders.h"
#include "world/unit_path.h"
#include "world/unit_values.h"

namespace world {
namespace {

// The lists the next-unit walk goes through, in its order.
std::array<core::SmartList*, 5> CycledLists() {
  return {&MobileUnits, &AirborneUnits, &StationaryUnits, &GroundCoverUnits, &ProjectileUnits};
}

// A place in the walk: a list and a node of it; a null node stands just past the list's end
// (forward) or just before its start (backward).
struct WalkPlace {
  size_t list;
  core::ListNode* node;
};

// Moves one node along; on running off a list it goes on to the head of the next list, or the tail
// of the previous one. The loop skips empty lists and ends only at a node, so at least one list
// must hold one. FindNextTeamUnit keeps to this by calling only while its node count is above 0.
WalkPlace Step(const std::array<core::SmartList*, 5>& lists, WalkPlace place, bool forward) {
  if (place.node != nullptr) {
    place.node = forward ? place.node->Next() : place.node->Prev();
  }
  while (place.node == nullptr) {
    // Adding the size before taking 1 away keeps the unsigned index from wrapping below zero: from
    // list 0 backwards, (0 + 5 - 1) % 5 gives list 4.
    place.list = forward ? (place.list + 1) % lists.size() : (place.list + lists.size() - 1) % lists.size();
    place.node = forward ? lists[place.list]->Head() : lists[place.list]->Tail();
  }
  return place;
}

bool CanActWithMovement(UNITINFO* unit) {
  if (unit->speed == 0) {
    return false;
  }
  auto* path = static_cast<UnitPath*>(unit->path.Get());
  // A unit with speed but no path counts as able to move. With speed 3 and move_fraction 2 the
  // limit is 14, so a remaining cost of 13 passes and 14 does not.
  return path == nullptr || path->RemainingCost(unit) < unit->move_fraction + 4 * unit->speed;
}

bool HasTargetInRange(UNITINFO* unit) {
  const UnitValues* values = unit->BaseValues();
  if (unit->shots == 0 || values == nullptr) {
    return false;
  }
  int16_t x = unit->grid_x;
  int16_t y = unit->grid_y;
  return SearchRingsAroundSquare(unit->unit_type, unit, x, y, values->range, 0, kRingSearchTarget) != 0;
}

}  // namespace

UNITINFO* FindTeamMiningStation(int team) {
  for (core::ListNode* node = StationaryUnits.Head(); node != nullptr; node = node->Next()) {
    UNITINFO* unit = ListUnit(node);
    if (unit->team == team && (unit->unit_type == kMiningStation || unit->unit_type == kMaterialHarvester)) {
      return unit;
    }
  }
  return nullptr;
}

UNITINFO* FindTeamUnitInList(int team, const core::SmartList& list) {
  for (core::ListNode* node = list.Head(); node != nullptr; node = node->Next()) {
    UNITINFO* unit = ListUnit(node);
    if (unit->team == team && (unit->status & kStatusOffMap) == 0 && unit->id != kNoUnitId) {
      return unit;
    }
  }
  return nullptr;
}

bool CanUnitActThisTurn(UNITINFO* unit) {
  if (unit == nullptr || (unit->status & (kStatusOffMap | kStatusSkipped)) != 0 ||
      unit->orders == kOrderExploding || unit->state == kStateFinal ||
      (unit->orders == kOrderBuilding && unit->state != kStateAwaitingPlacement)) {
    return false;
  }
  // The tests stop at the first that holds, so the ring search for a target runs only when
  // movement has not already settled the answer.
  return CanActWithMovement(unit) || HasTargetInRange(unit) ||
         Services<GameFlowServices>().HasWorkLeftThisTurn(*unit);
}

UNITINFO* FindNextTeamUnit(int team, UNITINFO* current, bool forward) {
  const std::array<core::SmartList*, 5> lists = CycledLists();
  int remaining = 0;
  // Without a node the walk starts in the last list going forward, or the first going backward, so
  // the first Step wraps round to the head of list 0 or the tail of list 4.
  WalkPlace place{forward ? lists.size() - 1 : 0, nullptr};
  for (size_t i = 0; i < lists.size(); ++i) {
    remaining += lists[i]->count;
    core::ListNode* node = current != nullptr ? lists[i]->FindNode(current) : nullptr;
    // The first list that holds current gives the starting place, but the loop still runs through
    // the others because remaining must count the nodes of all five.
    if (node != nullptr && place.node == nullptr) {
      place = {i, node};
    }
  }
  // Each node is visited once; from current's own node the last step comes back to it.
  for (; remaining > 0; --remaining) {
    place = Step(lists, place, forward);
    UNITINFO* unit = ListUnit(place.node);
    // This test comes before the team test, so the walk ends at current whichever team owns it.
    // With three nodes in all, the third step from current's own node lands here.
    if (unit == current) {
      return CanUnitActThisTurn(current) ? current : nullptr;
    }
    if (unit->team == team && CanUnitActThisTurn(unit)) {
      return unit;
    }
  }
  return nullptr;
}

// A match leaves the cursor on the unit found, so a caller that wants the next one must advance
// the cursor itself before calling again.
bool SeekUnitCarriedBy(const UNITINFO* carrier, core::SmartPointer& cursor) {
  for (; cursor != 0; core::SmartList::AdvanceCursor(cursor)) {
    const UNITINFO* unit = ListUnit(static_cast<core::ListNode*>(cursor.Get()));
    if ((unit->status & kStatusOffMap) != 0 && unit->parent_unit.Get() == carrier) {
      return true;
    }
  }
  return false;
}

int CountUnitsCarriedBy(const UNITINFO* carrier) {
  if (carrier == nullptr) {
    return 0;
  }
  const bool airfield = carrier->unit_type == kHangar || carrier->unit_type == kNest;
  int count = 0;
  core::SmartPointer cursor = (airfield ? AirborneUnits : MobileUnits).head;
  // The condition seeks the next match and the increment steps past it; without that step the same
  // unit would be found for ever.
  for (; SeekUnitCarriedBy(carrier, cursor); core::SmartList::AdvanceCursor(cursor)) {
    ++count;
  }
  return count;
}

}  // namespace world
