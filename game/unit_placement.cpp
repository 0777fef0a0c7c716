// Unit list removal and relocation by pixel.
#include "game/unit_placement.h"

#include "world/map_hash_table.h"
#include "world/unit.h"
#include "world/unit_lists.h"

namespace game {

void RemoveUnitFromKindLists(world::UNITINFO& unit) {
  using namespace world;
  const core::SmartPointer keep(&unit);
  const uint32_t flags = unit.flags;
  if ((flags & kGroundCover) != 0) {
    GroundCoverUnits.Remove(&unit);
  } else if ((flags & (kMobileLandUnit | kMobileSeaUnit)) != 0) {
    MobileUnits.Remove(&unit);
    RemoveUnitFromMapList(&unit);
  } else if ((flags & kStationary) != 0) {
    StationaryUnits.Remove(&unit);
    RemoveUnitFromMapList(&unit);
  } else if ((flags & kMobileAirUnit) != 0) {
    if ((flags & kHovering) != 0) {
      AirborneUnits.Remove(&unit);
    } else {
      MobileUnits.Remove(&unit);
      RemoveUnitFromMapList(&unit);
    }
  } else if ((flags & kMissileUnit) != 0) {
    ProjectileUnits.Remove(&unit);
  }
}

void RelocateUnitToPixel(world::UNITINFO& unit, int px, int py) {
  using namespace world;
  const core::SmartPointer keep(&unit);
  unit.ClearDuplicateSquare();
  mapHashTable.RemoveUnit(&unit);
  unit.MoveBy(px - unit.x, py - unit.y);
  mapHashTable.AddUnit(&unit, false);
  constexpr uint32_t kListedByPosition = kMobileLandUnit | kMobileSeaUnit | kMobileAirUnit | kStationary;
  if ((unit.flags & kListedByPosition) != 0 && (unit.flags & kGroundCover) == 0) {
    SortUnitIntoMapList(&unit);
  }
}

}  // namespace game
