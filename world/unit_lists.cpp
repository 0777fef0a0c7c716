// Which lists hold a unit, and in what order.
#include "world/unit_lists.h"

#include <algorithm>

#include "world/map_size.h"
#include "world/unit.h"
#include "world/unit_flags.h"

namespace world {
namespace {

// For each map row, a node of MapOrderedUnits whose unit stands in that row: searches for a unit's
// place start there rather than at the head, which keeps a move's re-sorting to the few units of
// the rows around it. An entry counts only while its node is in the list and its unit in that
// row; a stale one is dropped when met, and a node that leaves the list through
// RemoveUnitFromMapList or a re-sort leaves the index at once. Only ordinary (not exploding) units
// are recorded, as only they are sure to stand between the rows before and after theirs.
std::array<core::SmartPointer, kMaxMapSize> mapOrderRows;

// A node of MapOrderedUnits in a row above `row`, as low as the index knows, so that every unit
// of row `row` or below lies after it; the head when the index knows none.
core::ListNode* MapListStartAbove(int row) {
  for (int above = std::min(row, static_cast<int>(kMaxMapSize)) - 1; above >= 0; --above) {
    auto* node = static_cast<core::ListNode*>(mapOrderRows[above].Get());
    if (MapOrderedUnits.Holds(node) && ListUnit(node)->grid_y == above) {
      return node;
    }
    mapOrderRows[above] = nullptr;
  }
  return MapOrderedUnits.Head();
}

// The unit's node in MapOrderedUnits: looked for in the rows around its square first, as a unit
// moves a square at a time; then anywhere. Null when it is not in the list.
core::ListNode* FindMapListNode(UNITINFO* unit) {
  const int row = unit->grid_y;
  for (core::ListNode* node = MapListStartAbove(row - 1); node != nullptr; node = node->Next()) {
    const UNITINFO* other = ListUnit(node);
    if (other == unit) {
      return node;
    }
    if (other->grid_y > row + 1) {
      break;
    }
  }
  return MapOrderedUnits.FindNode(unit);
}

// Takes the node out of MapOrderedUnits and of the row index.
void UnlinkFromMapList(core::ListNode* node) {
  for (core::SmartPointer& row : mapOrderRows) {
    if (row.Get() == node) {
      row = nullptr;
    }
  }
  MapOrderedUnits.Unlink(node);
}

// The first node whose unit `stop` accepts; null when none does.
template <class Stop>
core::ListNode* FirstNodeWhere(const core::SmartList& list, Stop stop) {
  for (core::ListNode* node = list.Head(); node != nullptr; node = node->Next()) {
    if (stop(*ListUnit(node))) {
      return node;
    }
  }
  return nullptr;
}

}  // namespace

core::SmartList MobileUnits;
core::SmartList StationaryUnits;
core::SmartList GroundCoverUnits;
core::SmartList AirborneUnits;
core::SmartList ProjectileUnits;
core::SmartList MapOrderedUnits;
core::SmartList TapeUnits;
core::SmartList SpareUnits;
core::SmartList FiringUnits;
std::array<core::SmartList, kTeamCount> TeamUnitLists;
core::SmartList PendingUnitEvents;

const std::array<KindList, 6> KindLists = {{{kInGroundCoverUnits, &GroundCoverUnits},
                                            {kInMobileUnits, &MobileUnits},
                                            {kInStationaryUnits, &StationaryUnits},
                                            {kInAirborneUnits, &AirborneUnits},
                                            {kInProjectileUnits, &ProjectileUnits},
                                            {kInMapOrderedUnits, &MapOrderedUnits}}};

int GroundCoverLayer(int type) {
  switch (type) {
    case 122:  // torpedo
    case 128:  // bubble trail
      return 1;
    case 19:  // Water Platform
    case 81:  // Platform
      return 2;
    case 9:    // slabs
    case 10:
    case 13:   // roads
    case 83:
    case 27:   // bridges
    case 80:
    case 131:  // deposits
    case 132:
      return 3;
    case 5:  // rubble
    case 6:
      return 4;
    case 29:  // mines
    case 30:
      return 5;
    default:
      return 6;
  }
}

void AddUnitToLists(UNITINFO* unit, uint32_t flagWord) {
  const uint32_t flags = flagWord != 0 ? flagWord : unit->flags;
  const bool groundCover = (flags & kGroundCover) != 0;
  if ((flags & (kMobileLandUnit | kMobileSeaUnit)) != 0) {
    MobileUnits.PushFront(unit);
    unit->kind_lists |= kInMobileUnits;
    SortUnitIntoMapList(unit);
  } else if ((flags & kStationary) != 0 && groundCover) {
    const int layer = GroundCoverLayer(unit->unit_type);
    GroundCoverUnits.InsertBefore(
        FirstNodeWhere(GroundCoverUnits,
                       [layer](const UNITINFO& other) { return GroundCoverLayer(other.unit_type) >= layer; }),
        unit);
    unit->kind_lists |= kInGroundCoverUnits;
  } else if ((flags & kStationary) != 0) {
    StationaryUnits.PushFront(unit);
    unit->kind_lists |= kInStationaryUnits;
    SortUnitIntoMapList(unit);
  } else if ((flags & kMobileAirUnit) != 0 && (flags & kHovering) != 0) {
    AirborneUnits.PushFront(unit);
    unit->kind_lists |= kInAirborneUnits;
  } else if ((flags & kMobileAirUnit) != 0) {
    MobileUnits.PushFront(unit);
    unit->kind_lists |= kInMobileUnits;
    SortUnitIntoMapList(unit);
  } else if ((flags & kMissileUnit) != 0 && groundCover) {
    GroundCoverUnits.PushFront(unit);
    unit->kind_lists |= kInGroundCoverUnits;
  } else if ((flags & kMissileUnit) != 0) {
    ProjectileUnits.InsertBefore(
        FirstNodeWhere(ProjectileUnits, [](const UNITINFO& other) { return (other.flags & kExploding) != 0; }),
        unit);
    unit->kind_lists |= kInProjectileUnits;
  }
}

void NoteListMemberships() {
  for (const KindList& kind : KindLists) {
    for (core::ListNode* node = kind.list->Head(); node != nullptr; node = node->Next()) {
      ListUnit(node)->kind_lists |= kind.bit;
    }
  }
}

void SortUnitIntoMapList(UNITINFO* unit) {
  if ((unit->flags & kHovering) != 0) {
    return;
  }
  // Held while it is out of the list, which may hold its last reference.
  const core::SmartPointer keep(unit);
  if (core::ListNode* own = FindMapListNode(unit)) {
    UnlinkFromMapList(own);
  }
  core::ListNode* stop = nullptr;
  for (core::ListNode* node = MapListStartAbove(unit->grid_y); node != nullptr; node = node->Next()) {
    const UNITINFO& other = *ListUnit(node);
    if (!(other.grid_y < unit->grid_y || (other.grid_y == unit->grid_y && other.grid_x > unit->grid_x))) {
      stop = node;
      break;
    }
  }
  unit->kind_lists |= kInMapOrderedUnits;
  if ((unit->flags & kExploding) != 0 && stop != nullptr) {
    MapOrderedUnits.InsertAfter(stop, unit);
    return;
  }
  MapOrderedUnits.InsertBefore(stop, unit);
  if (unit->grid_y >= 0 && unit->grid_y < kMaxMapSize) {
    mapOrderRows[unit->grid_y] = stop != nullptr ? stop->Prev() : MapOrderedUnits.Tail();
  }
}

void RemoveUnitFromMapList(UNITINFO* unit) {
  const core::SmartPointer keep(unit);
  if (core::ListNode* own = FindMapListNode(unit)) {
    UnlinkFromMapList(own);
  }
}

void ForgetMapOrderRows() { mapOrderRows = {}; }

UnitEvent::UnitEvent(UNITINFO* target) : unit(target) {}

void UnitEventEmergencyStop::Fire() {
  auto* target = static_cast<UNITINFO*>(unit.Get());
  if (target != nullptr && target->hits > 0) {
    target->StopOnPath();
  }
}

}  // namespace world
