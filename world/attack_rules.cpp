// The hit rule and the target finders.
#include "world/attack_rules.h"

#include <algorithm>
#include <array>

#include "world/distances.h"
#include "world/map_hash_table.h"
#include "world/point.h"
#include "world/unit.h"
#include "world/unit_orders.h"
#include "world/unit_type_ids.h"
#include "world/unit_values.h"
#include "world/unit_visibility.h"
#include "world/world_map.h"

namespace world {
namespace {

// Decides which unit can hit which and finds targets on map squares by that rule. The public type
// and unit tests all end in CanTypeHit, which applies the fixed exceptions before it compares the
// target's class bits with the attacker type's mask; the unit form first adjusts the bits of
// landed aircraft and the type of tapes. The finders walk the units of a square or a group in list
// order and often stop at the first match, so that order can decide the answer.
constexpr uint32_t kHitsGroundAndSea = kMobileSeaUnit | kMobileLandUnit | kStationary;

constexpr std::array kGroundAndSeaAttackers = {22, 24, 25, 37, 38, 39, 40, 41, 49, 50, 51, 53,
                                               54, 55, 57, 60, 77, 78, 85, 91, 92, 93, 94, 96,
                                               97, 99, 100, 101, 102, 105, 108, 109, 110, 111, 135};
constexpr std::array kAirAttackers = {23, 42, 52, 59, 79, 88, 98, 104};
constexpr std::array kSeaOnlyAttackers = {53, 55, 99, 100};
constexpr std::array kSubmarineHunters = {30, 53, 55, 60, 99, 100, 105, 111, 139};
// Targets that are hit as land units whatever their own class: platforms, bridges, sea mines.
constexpr std::array kHitAsLand = {19, 27, 30, 80, 81};

template <class Table>
bool Contains(const Table& table, int type) {
  return std::find(table.begin(), table.end(), type) != table.end();
}

// The hit rule on a target type's class bits, at a packed square when one is given.
bool CanTypeHit(int attackerType, int targetType, uint32_t targetFlags, const uint32_t* square) {
  // Without a square the water limit is left out, so the forms that pass none answer for the types
  // alone.
  if (square != nullptr && Contains(kSeaOnlyAttackers, attackerType)) {
    const Point at = UnpackSquare(*square);
    // The map test comes first so that surfaceMap is not indexed outside the map.
    const uint8_t surface = IsMapSquare(at.x, at.y) ? worldMap.surfaceMap[SquareIndex(at.x, at.y)] : 0;
    if (surface != kSurfaceWater && surface != kSurfaceCoast) {
      return false;
    }
  }
  // The Incubator's answer is final here: the tape, submarine and class mask rules below do not
  // apply to it.
  if (attackerType == kIncubator) {
    return IsUnitType(targetType) && (UnitTypes[targetType].flags2 & kTypeInfectable) != 0;
  }
  if (IsTapeType(targetType)) {
    return false;
  }
  if (Contains(kHitAsLand, targetType)) {
    // The bits are replaced, not added to: a type that hits only kStationary cannot hit these
    // targets, while one that hits only kMobileLandUnit can.
    targetFlags = kMobileLandUnit;
  }
  // Being a hunter only lifts this bar; the class mask below must still match.
  if (IsSubmarineType(targetType) && !Contains(kSubmarineHunters, attackerType)) {
    return false;
  }
  return (GetTargetClassMask(attackerType) & targetFlags) != 0;
}

// A number that is no unit type gets no class bits instead of indexing outside UnitTypes.
uint32_t TypeFlags(int type) { return IsUnitType(type) ? UnitTypes[type].flags : 0; }

// On the map with an id.
bool InPlay(const UNITINFO& unit) { return (unit.status & kStatusOffMap) == 0 && unit.id != kNoUnitId; }

}  // namespace

bool CanTypeAttackType(int attackerType, int targetType) {
  return CanTypeHit(attackerType, targetType, TypeFlags(targetType), nullptr);
}

bool CanTypeAttackTypeAt(int attackerType, int targetType, uint32_t square) {
  return CanTypeHit(attackerType, targetType, TypeFlags(targetType), &square);
}

bool CanTypeAttackFlags(int attackerType, int targetType, uint32_t targetFlags) {
  return CanTypeHit(attackerType, targetType, targetFlags, nullptr);
}

bool CanTypeAttackFlagsAt(int attackerType, int targetType, uint32_t targetFlags, uint32_t square) {
  return CanTypeHit(attackerType, targetType, targetFlags, &square);
}

uint32_t GetTargetClassMask(int type) {
  // The tables are searched before the switch, so a type found in one of them never reaches its
  // cases.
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
  // An air unit without kHovering counts as landed, here and for the target below.
  if ((attacker.flags & kMobileAirUnit) != 0 && (attacker.flags & kHovering) == 0) {
    return false;
  }
  uint32_t targetFlags = target.flags;
  if ((targetFlags & kMobileAirUnit) != 0 && (targetFlags & kHovering) == 0) {
    // Only the local copy changes. Swapping the air bit for the land bit puts a landed aircraft
    // out of reach of types that hit only air and within reach of those that hit land.
    targetFlags = (targetFlags & ~kMobileAirUnit) | kMobileLandUnit;
  }
  int targetType = target.unit_type;
  const auto* marked = static_cast<const UNITINFO*>(target.parent_unit.Get());
  if (IsTapeType(targetType) && marked != nullptr) {
    // Only the type comes from the marked building; the class bits stay the tape's own. A tape
    // without a parent keeps its tape type.
    targetType = marked->unit_type;
  }
  return CanTypeHit(attacker.unit_type, targetType, targetFlags, &square);
}

bool CanUnitAttackUnit(const UNITINFO& attacker, const UNITINFO& target) {
  return CanUnitAttackUnitAt(attacker, target, PackSquare(target.grid_x, target.grid_y));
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
      // Only an own unit that comes earlier in the square's list counts as standing over the
      // cover, and missiles do not count.
      ownUnitMet = ownUnitMet || (other->flags & kMissileUnit) == 0;
      continue;
    }
    const bool candidate = (other->flags & kSelectable) != 0 && other->orders != kOrderExploding &&
                           other->state != kStateFinal && InPlay(*other) && CanUnitAttackUnitAt(*unit, *other, square);
    if (!candidate || (!includeUnseen && !TeamSeesUnit(unit->team, *other))) {
      continue;
    }
    // The tests above ran on the tape, but the building is what gets attacked. A tape without a
    // parent makes the answer null.
    UNITINFO* taken = IsTapeType(other->unit_type) ? static_cast<UNITINFO*>(other->parent_unit.Get()) : other;
    // Cover under an own unit ends the search at once; later units in the list are not tried.
    if (taken != nullptr && (taken->flags & kGroundCover) != 0 && ownUnitMet) {
      return nullptr;
    }
    return taken;
  }
  return nullptr;
}

UNITINFO* FindHiddenTargetAtSquare(UNITINFO* unit, int x, int y) {
  if (unit == nullptr || !IsMapSquare(x, y)) {
    return nullptr;
  }
  const uint32_t square = PackSquare(x, y);
  for (core::ListNode* node = mapHashTable.FindAt(static_cast<int16_t>(x), static_cast<int16_t>(y));
       node != nullptr; node = node->Next()) {
    UNITINFO* other = ListUnit(node);
    // Unlike FindAttackTargetAtSquare, this does not test kSelectable, exploding orders or InPlay,
    // and it returns a tape itself, not its building.
    if (other->team != unit->team && !TeamSeesUnit(unit->team, *other) && CanUnitAttackUnitAt(*unit, *other, square)) {
      return other;
    }
  }
  return nullptr;
}

bool IsUnitSquareOccupied(const UNITINFO& unit) {
  for (core::ListNode* node = mapHashTable.FindAt(unit.grid_x, unit.grid_y); node != nullptr; node = node->Next()) {
    const UNITINFO* other = ListUnit(node);
    if ((other->flags & kHitsGroundAndSea) != 0 && (other->flags & kGroundCover) == 0 && InPlay(*other)) {
      return true;
    }
  }
  return false;
}

UNITINFO* FindGroupTargetAtSquare(UNITINFO* unit, int x, int y) {
  if (unit == nullptr || unit->group_list == nullptr) {
    return nullptr;
  }
  for (core::ListNode* node = unit->group_list->Head(); node != nullptr; node = node->Next()) {
    // Each member is asked with its own type and team, so the target found may be one that the
    // given unit itself cannot hit.
    if (UNITINFO* target = FindAttackTargetAtSquare(ListUnit(node), x, y, false)) {
      return target;
    }
  }
  return nullptr;
}

UNITINFO* FindGroupMemberInRange(UNITINFO* unit, const UNITINFO& target) {
  if (unit == nullptr || unit->group_list == nullptr) {
    return nullptr;
  }
  const uint32_t square = PackSquare(target.grid_x, target.grid_y);
  UNITINFO* latestArmed = nullptr;
  UNITINFO* lastReaching = nullptr;
  for (core::ListNode* node = unit->group_list->Head(); node != nullptr; node = node->Next()) {
    UNITINFO* member = ListUnit(node);
    // Noted before the reach test, so that equality with latestArmed below means that this member
    // is itself armed.
    if (member->effective_attack != 0) {
      latestArmed = member;
    }
    const UnitValues* values = member->BaseValues();
    if (values != nullptr && CanUnitAttackUnitAt(*member, target, square) &&
        IsSquareInRange(member, target.grid_x, target.grid_y, values->range)) {
      if (member == latestArmed) {
        return member;
      }
      lastReaching = member;
    }
  }
  // An armed member wins even out of reach: if A is armed but too far and B is unarmed but
  // reaches, the answer is A. A later armed C that reaches would have been returned inside the
  // loop.
  return latestArmed != nullptr ? latestArmed : lastReaching;
}

int16_t GetGroupMaxReach(const UNITINFO& unit) {
  const auto reach = [](const UNITINFO& member) -> int16_t {
    const UnitValues* values = member.BaseValues();
    // A unit without base values counts as 0, so it never raises the largest reach.
    return values != nullptr ? std::max(values->range, values->scan) : int16_t{0};
  };
  int16_t largest = reach(unit);
  if (unit.group_list != nullptr) {
    for (core::ListNode* node = unit.group_list->Head(); node != nullptr; node = node->Next()) {
      largest = std::max(largest, reach(*ListUnit(node)));
    }
  }
  return largest;
}

}  // namespace world
