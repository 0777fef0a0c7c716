// Unit list removal, relocation and placement tests.
#include "game/unit_placement.h"

#include "world/build_rules.h"
#include "world/map_hash_table.h"
#include "world/unit.h"
#include "world/unit_lists.h"

namespace game {
namespace {

constexpr int kSquarePixels = 64;
constexpr int kHalfSquare = 32;
// A 2 x 2 unit's centre lies this much further right and down.
constexpr int kToFootprintCentre = 31;

void SortIntoMapListByKind(world::UNITINFO& unit) {
  using namespace world;
  constexpr uint32_t kListedByPosition =
      kMobileLandUnit | kMobileSeaUnit | kMobileAirUnit | kStationary;
  if ((unit.flags & kListedByPosition) != 0 && (unit.flags & kGroundCover) == 0) {
    SortUnitIntoMapList(&unit);
  }
}

// Whether the unit stands in the square hash at its square.
bool IsHashed(world::UNITINFO* unit) {
  for (core::ListNode* node = world::mapHashTable.FindAt(unit->grid_x, unit->grid_y);
       node != nullptr; node = node->Next()) {
    if (world::ListUnit(node) == unit) {
      return true;
    }
  }
  return false;
}

// Takes the unit out of the square hash while it lives, when it was there, and puts it back at the
// front of its squares.
class OutOfSquareHash {
 public:
  explicit OutOfSquareHash(world::UNITINFO* unit)
      : unit_(unit), hashed_(unit != nullptr && IsHashed(unit)) {
    if (hashed_) {
      world::mapHashTable.RemoveUnit(unit);
    }
  }
  ~OutOfSquareHash() {
    if (hashed_) {
      world::mapHashTable.AddUnit(static_cast<world::UNITINFO*>(unit_.Get()), false);
    }
  }
  OutOfSquareHash(const OutOfSquareHash&) = delete;
  OutOfSquareHash& operator=(const OutOfSquareHash&) = delete;

 private:
  core::SmartPointer unit_;
  bool hashed_;
};

}  // namespace

void RemoveUnitFromKindLists(world::UNITINFO& unit) {
  const core::SmartPointer keep(&unit);
  for (const world::KindList& kind : world::KindLists) {
    if ((unit.kind_lists & kind.bit) == 0) {
      continue;
    }
    if (kind.list == &world::MapOrderedUnits) {
      world::RemoveUnitFromMapList(&unit);  // its row index lets go of it too
    } else {
      kind.list->Remove(&unit);
    }
  }
  unit.kind_lists = 0;
}

void RelocateUnitToPixel(world::UNITINFO& unit, int px, int py) {
  const core::SmartPointer keep(&unit);
  unit.ClearDuplicateSquare();
  world::mapHashTable.RemoveUnit(&unit);
  unit.MoveBy(px - unit.x, py - unit.y);
  world::mapHashTable.AddUnit(&unit, false);
  SortIntoMapListByKind(unit);
}

void PlaceUnitAtSquare(world::UNITINFO& unit, int x, int y) {
  if (unit.grid_x == x && unit.grid_y == y) {
    return;
  }
  const core::SmartPointer keep(&unit);
  unit.Invalidate();
  unit.ClearDuplicateSquare();
  world::mapHashTable.RemoveUnit(&unit);
  const int footprint = (unit.flags & world::kBuilding) != 0 ? kToFootprintCentre : 0;
  unit.MoveBy(x * kSquarePixels + kHalfSquare + footprint - unit.x,
              y * kSquarePixels + kHalfSquare + footprint - unit.y);
  world::mapHashTable.AddUnit(&unit, false);
  SortIntoMapListByKind(unit);
  unit.Invalidate();
}

bool CanPlaceUnitAt(world::UNITINFO& unit, int x, int y, int flags) {
  // Put back in reverse order: the unit in front of its parent.
  const OutOfSquareHash self(&unit);
  const OutOfSquareHash parent(static_cast<world::UNITINFO*>(unit.parent_unit.Get()));
  return world::CanPlaceTypeAtSquare(unit.team, unit.unit_type, static_cast<int16_t>(x),
                                     static_cast<int16_t>(y), flags);
}

}  // namespace game
