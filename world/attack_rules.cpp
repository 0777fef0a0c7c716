// The hit rule and the target finder.
#include "world/attack_rules.h"

#include <algorithm>
#include <array>

#include "world/map_hash_table.h"
#include "world/point.h"
#include "world/unit.h"
#include "world/unit_orders.h"
#include "world/unit_type_ids.h"
#include "world/unit_visibility.h"
#include "world/world_map.h"

namespace world {
namespace {

constexpr uint32_t kHitsGroundAndSea = kMobileSeaUnit | kMobileLandUnit | kStationary;

constexpr std::array kGroundAndSeaAttackers = {22, 24, 25, 37, 38, 39, 40, 41, 49, 50, 51, 53,
                                               54, 55, 57, 60, 77, 78, 85, 91, 92, 93, 94, 96,
                                               97, 99, 100, 101, 102, 105, 108, 109, 110, 111, 135};
constexpr std::array kAirAttackers = {23, 42, 52, 59, 79, 88, 98, 104};
constexpr std::array kSeaOnlyAttackers = {53, 55, 99, 100};
constexpr std::array kSubmarineHunters = {30, 53, 55, 60, 99, 100, 105, 111, 139};
// Targets that are hit as land units whatever their own class: platforms, bridges, sea mines.
constexpr std::array kHitAsLand = {19, 27, 30, 80, 81};

// Second type word: the type can be infected, the Incubator's only targets.
constexpr uint32_t kInfectable = 0x2;

template <class Table>
bool Contains(const Table& table, int type) {
  return std::find(table.begin(), table.end(), type) != table.end();
}

// The hit rule on a target type's class bits, at a packed square when one is given.
bool CanTypeHit(int attackerType, int targetType, uint32_t targetFlags, const uint32_t* square) {
  if (square != nullptr && Contains(kSeaOnlyAttackers, attackerType)) {
    const Point at = UnpackSquare(*square);
    const uint8_t surface = IsMapSquare(at.x, at.y) ? worldMap.surfaceMap[SquareIndex(at.x, at.y)] : 0;
    if (surface != kSurfaceWater && surface != kSurfaceCoast) {
      return false;
    }
  }
  if (attackerType == kIncubator) {
    return IsUnitType(targetType) && (UnitTypes[targetType].flags2 & kInfectable) != 0;
  }
  if (IsTapeType(targetType)) {
    return false;
  }
  if (Contains(kHitAsLand, targetType)) {
    targetFlags = kMobileLandUnit;
  }
  if (IsSubmarineType(targetType) && !Contains(kSubmarineHunters, attackerType)) {
    return false;
  }
  return (GetTargetClassMask(attackerType) & targetFlags) != 0;
}

}  // namespace

uint32_t GetTargetClassMask(int type) {
  if (Contains(kGroundAndSeaAttackers, type)) {
    return kHitsGroundAndSea;
  }
  if (Contains(kAirAttackers, type)) {
    return kMobileAirUnit;
  }
  switch (type) {
    case kLandMine:
    case kSeaMine:
      return kMobileSeaUnit | kMobileLandUnit;
    case kEwPod:
      return kElectronicUnit;
    case kKnib:
      return kStationary;
    case kHopperSeal:
      return kMobileSeaUnit;
    case kSnowDevil:
      return kMobileLandUnit;
    default:
      return 0;
  }
}

bool CanUnitAttackUnitAt(const UNITINFO& attacker, const UNITINFO& target, uint32_t square) {
  if ((attacker.flags & kMobileAirUnit) != 0 && (attacker.flags & kHovering) == 0) {
    return false;
  }
  uint32_t targetFlags = target.flags;
  if ((targetFlags & kMobileAirUnit) != 0 && (targetFlags & kHovering) == 0) {
    targetFlags = (targetFlags & ~kMobileAirUnit) | kMobileLandUnit;
  }
  int targetType = target.unit_type;
  const auto* marked = static_cast<const UNITINFO*>(target.parent_unit.Get());
  if (IsTapeType(targetType) && marked != nullptr) {
    targetType = marked->unit_type;
  }
  return CanTypeHit(attacker.unit_type, targetType, targetFlags, &square);
}

UNITINFO* FindAttackTargetAtSquare(UNITINFO* unit, int x, int y, bool includeUnseen) {
  if (unit == nullptr || !IsMapSquare(x, y)) {
    return nullptr;
  }
  const uint32_t square = PackSquare(x, y);
  bool ownUnitMet = false;
  for (core::ListNode* node = mapHashTable.FindAt(static_cast<int16_t>(x), static_cast<int16_t>(y));
       node != nullptr; node = node->Next()) {
    UNITINFO* other = ListUnit(node);
    if (other->team == unit->team) {
      ownUnitMet = ownUnitMet || (other->flags & kMissileUnit) == 0;
      continue;
    }
    const bool candidate = (other->flags & kSelectable) != 0 && other->orders != kOrderExploding &&
                           other->state != kStateFinal && (other->status & kStatusOffMap) == 0 &&
                           other->id != kNoUnitId && CanUnitAttackUnitAt(*unit, *other, square);
    if (!candidate || (!includeUnseen && !TeamSeesUnit(unit->team, *other))) {
      continue;
    }
    UNITINFO* taken = IsTapeType(other->unit_type) ? static_cast<UNITINFO*>(other->parent_unit.Get()) : other;
    if (taken != nullptr && (taken->flags & kGroundCover) != 0 && ownUnitMet) {
      return nullptr;
    }
    return taken;
  }
  return nullptr;
}

}  // namespace world
