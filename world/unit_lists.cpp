// Which lists hold a unit, and in what order.
#include "world/unit_lists.h"

#include "world/unit.h"
#include "world/unit_flags.h"

namespace world {
namespace {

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
    SortUnitIntoMapList(unit);
  } else if ((flags & kStationary) != 0 && groundCover) {
    const int layer = GroundCoverLayer(unit->unit_type);
    GroundCoverUnits.InsertBefore(
        FirstNodeWhere(GroundCoverUnits,
                       [layer](const UNITINFO& other) { return GroundCoverLayer(other.unit_type) >= layer; }),
        unit);
  } else if ((flags & kStationary) != 0) {
    StationaryUnits.PushFront(unit);
    SortUnitIntoMapList(unit);
  } else if ((flags & kMobileAirUnit) != 0 && (flags & kHovering) != 0) {
    AirborneUnits.PushFront(unit);
  } else if ((flags & kMobileAirUnit) != 0) {
    MobileUnits.PushFront(unit);
    SortUnitIntoMapList(unit);
  } else if ((flags & kMissileUnit) != 0 && groundCover) {
    GroundCoverUnits.PushFront(unit);
  } else if ((flags & kMissileUnit) != 0) {
    ProjectileUnits.InsertBefore(
        FirstNodeWhere(ProjectileUnits, [](const UNITINFO& other) { return (other.flags & kExploding) != 0; }),
        unit);
  }
}

void SortUnitIntoMapList(UNITINFO* unit) {
  if ((unit->flags & kHovering) != 0) {
    return;
  }
  // Held while it is out of the list, which may hold its last reference.
  const core::SmartPointer keep(unit);
  MapOrderedUnits.Remove(unit);
  core::ListNode* stop = FirstNodeWhere(MapOrderedUnits, [unit](const UNITINFO& other) {
    return !(other.grid_y < unit->grid_y || (other.grid_y == unit->grid_y && other.grid_x > unit->grid_x));
  });
  if (stop == nullptr) {
    MapOrderedUnits.PushBack(unit);
  } else if ((unit->flags & kExploding) != 0) {
    MapOrderedUnits.InsertAfter(stop, unit);
  } else {
    MapOrderedUnits.InsertBefore(stop, unit);
  }
}

UnitEvent::UnitEvent(UNITINFO* target) : unit(target) {}

void UnitEventEmergencyStop::Fire() {
  auto* target = static_cast<UNITINFO*>(unit.Get());
  if (target != nullptr && target->hits > 0) {
    target->StopOnPath();
  }
}

}  // namespace world
