// The finders by square.
#include "world/square_finders.h"

#include "world/game_flow_services.h"
#include "world/map_hash_table.h"
#include "world/move_cost.h"
#include "world/screen_state.h"
#include "world/unit.h"
#include "world/unit_orders.h"
#include "world/unit_type_ids.h"
#include "world/unit_visibility.h"
#include "world/world_map.h"

namespace world {
namespace {

// Answers which unit stands on a square by walking the square's list in the map hash table and
// testing the units in list order. FindFirst tests them as they lie there, while FindFirstMarked
// swaps a tape for its parent building first, so team, flags and id are then the building's. The
// rubble finder walks the list itself, because a later unit can overturn an earlier answer. Two
// functions change the list: the removal destroys units while it walks, and the selection cycle
// relinks one unit so that the next search meets another first.
constexpr uint32_t kCover = kGroundCover | kTreeCover;

// The map test comes before the narrowing to 16 bits, so a coordinate off the map is turned away
// before it can wrap. The null answer makes the callers' loops end at once.
core::ListNode* SquareUnits(int x, int y) {
  return IsMapSquare(x, y) ? mapHashTable.FindAt(static_cast<int16_t>(x), static_cast<int16_t>(y)) : nullptr;
}

// The first unit of the square that passes the test, or null.
template <class Test>
UNITINFO* FindFirst(int x, int y, Test test) {
  for (core::ListNode* node = SquareUnits(x, y); node != nullptr; node = node->Next()) {
    UNITINFO* unit = ListUnit(node);
    if (test(*unit)) {
      return unit;
    }
  }
  return nullptr;
}

bool InPlay(const UNITINFO& unit) { return (unit.status & kStatusOffMap) == 0 && unit.id != kNoUnitId; }

// The building a tape marks stands in for the tape; any other unit for itself.
UNITINFO* Marked(UNITINFO* unit) {
  // Null passes through, so a failed search can be wrapped directly. A tape whose parent reference
  // is empty also gives null.
  if (unit == nullptr || !IsTapeType(unit->unit_type)) {
    return unit;
  }
  return static_cast<UNITINFO*>(unit->parent_unit.Get());
}

// The first unit of the square that, tapes taken as their buildings, passes the test.
template <class Test>
UNITINFO* FindFirstMarked(int x, int y, Test test) {
  for (core::ListNode* node = SquareUnits(x, y); node != nullptr; node = node->Next()) {
    UNITINFO* unit = Marked(ListUnit(node));
    // A tape without a building is skipped and the walk goes on to the units behind it.
    if (unit != nullptr && test(*unit)) {
      return unit;
    }
  }
  return nullptr;
}

bool CanCarry(int carrier, const UNITINFO& unit) {
  const int type = unit.unit_type;
  if ((unit.flags & kMobileLandUnit) != 0) {
    const bool infantry = type == kInfiltrator || type == kInfantry || type == kPsiSpawn || type == kSpawn;
    if (infantry && (carrier == kApc || carrier == kSeaTransport || carrier == kAlienSeaTransport)) {
      return true;
    }
    // Infantry types that failed the test above still come through here, so a depot or hive takes
    // them too. A tank asking for an APC matches neither line and is refused.
    return carrier == kDepot || carrier == kSeaTransport || carrier == kHive || carrier == kAlienSeaTransport;
  }
  if ((unit.flags & kMobileSeaUnit) != 0) {
    return carrier == kDock || carrier == kSeaPen;
  }
  if ((unit.flags & kMobileAirUnit) != 0) {
    return carrier == kHangar || carrier == kNest;
  }
  return false;
}

// A bulldozer may enter each square of the rubble's 2 x 2 footprint but the one it clears from.
bool FootprintClearable(const UNITINFO& rubble, int team, int x, int y) {
  // The rubble's grid position is the corner with the lowest coordinates. For rubble at (10, 20)
  // cleared from (11, 20), the squares tested are (10, 20), (10, 21) and (11, 21); a move cost of
  // 0 means the bulldozer cannot enter.
  for (int dy = 0; dy < 2; ++dy) {
    for (int dx = 0; dx < 2; ++dx) {
      const int sx = rubble.grid_x + dx;
      const int sy = rubble.grid_y + dy;
      if ((sx != x || sy != y) && GetSquareMoveCost(kBulldozer, team, sx, sy, kMoveEveryTeamBlocks) == 0) {
        return false;
      }
    }
  }
  return true;
}

bool RemovedWith(int type, bool slabs, bool rubbleAndTrees, bool roads) {
  switch (type) {
    case kLargeTape:
    case kSmallTape:
    case kLargeCone:
    case kSmallCone:
      return true;
    case kLargeSlab:
    case kSmallSlab:
      return slabs;
    case kLargeRubble:
    case kSmallRubble:
    case kTree:
      return rubbleAndTrees;
    case kRoad:
    case kAlienRoad:
      return roads;
    default:
      return false;
  }
}

}  // namespace

UNITINFO* FindSelectableUnitAtSquare(int x, int y, uint32_t mask) {
  return FindFirstMarked(x, y, [mask](const UNITINFO& unit) {
    return (unit.flags & mask) != 0 && (unit.flags & kSelectable) != 0 && InPlay(unit);
  });
}

UNITINFO* FindTeamUnitAtSquare(int x, int y, int team, uint32_t mask) {
  auto teamUnit = [team, mask](const UNITINFO& unit) {
    return unit.team == team && InPlay(unit) && (unit.flags & mask) != 0;
  };
  UNITINFO* found = FindFirst(x, y, [&teamUnit](const UNITINFO& unit) {
    return teamUnit(unit) && !IsTapeType(unit.unit_type) && (unit.flags & kCover) == 0;
  });
  // The second pass tests a tape by its own team, id and flags and swaps in the building only
  // afterwards, so the building itself is not tested. The answer is null if that tape has no
  // building.
  return found != nullptr ? found : Marked(FindFirst(x, y, teamUnit));
}

UNITINFO* FindTeamSelectableUnitAtSquare(int x, int y, int team) {
  return FindFirstMarked(x, y, [team](const UNITINFO& unit) {
    return unit.team == team && InPlay(unit) && (unit.flags & kSelectable) != 0 &&
           (unit.flags & (kHovering | kCover)) == 0;
  });
}

UNITINFO* FindGroundCoverAtSquare(int x, int y) {
  return FindFirst(x, y, [](const UNITINFO& unit) {
    return (unit.flags & kCover) != 0 && unit.id != kNoUnitId && !IsDepositMarkerType(unit.unit_type);
  });
}

UNITINFO* FindTeamMarkerAtSquare(int team, int x, int y) {
  return FindFirst(x, y, [team](const UNITINFO& unit) {
    // This relies on the numbering of the type ids: tapes, slabs and cones must stay within this
    // range, and a type numbered into it would be taken for a marker.
    return unit.team == team && unit.unit_type >= kLargeTape && unit.unit_type <= kSmallCone;
  });
}

UNITINFO* FindClearableRubbleAtSquare(int team, int x, int y) {
  UNITINFO* answer = nullptr;
  for (core::ListNode* node = SquareUnits(x, y); node != nullptr; node = node->Next()) {
    UNITINFO* unit = ListUnit(node);
    // A small rubble is kept only while there is no answer, so it never replaces a large one found
    // earlier, whereas a large one replaces it.
    if (unit->unit_type == kSmallRubble && answer == nullptr) {
      answer = unit;
    } else if (unit->unit_type == kLargeRubble) {
      // One blocked large rubble settles the whole square: a small rubble already found is dropped
      // as well.
      if (!FootprintClearable(*unit, team, x, y)) {
        return nullptr;
      }
      answer = unit;
    }
  }
  return answer;
}

void RemoveGroundObjectsAtSquare(int x, int y, bool slabs, bool rubbleAndTrees, bool roads) {
  // A held cursor: destroying a unit takes it off this very list.
  for (core::SmartPointer cursor = SquareUnits(x, y); cursor != 0; core::SmartList::AdvanceCursor(cursor)) {
    UNITINFO* unit = ListUnit(static_cast<core::ListNode*>(cursor.Get()));
    if (RemovedWith(unit->unit_type, slabs, rubbleAndTrees, roads)) {
      Services<GameFlowServices>().DestroyUnitObject(*unit);
    }
  }
}

UNITINFO* FindVisibleEnemyAtSquare(int team, int x, int y, uint32_t mask) {
  const bool seeAll = GameScreenState().SeeAll != 0;
  // Team, sight and state are judged on the listed unit. For a tape that means the tape itself,
  // and the building is swapped in after the match.
  return Marked(FindFirst(x, y, [team, mask, seeAll](const UNITINFO& unit) {
    return unit.team != team && (seeAll || TeamSeesUnit(team, unit)) && InPlay(unit) && (unit.flags & mask) != 0 &&
           unit.orders != kOrderExploding && unit.state != kStateFinal;
  }));
}

UNITINFO* FindEnemyMineAtSquare(int team, int x, int y) {
  return FindFirst(x, y, [team](const UNITINFO& unit) { return IsMineType(unit.unit_type) && unit.team != team; });
}

UNITINFO* FindBridgeAtSquare(int x, int y) {
  return FindFirst(x, y, [](const UNITINFO& unit) { return IsBridgeType(unit.unit_type); });
}

UNITINFO* FindCarrierAtSquare(const UNITINFO& unit, int x, int y) {
  // Only team, map status and type are compared. A match does not say that the carrier has room
  // left.
  return FindFirst(x, y, [&unit](const UNITINFO& carrier) {
    return carrier.team == unit.team && (carrier.status & kStatusOffMap) == 0 && CanCarry(carrier.unit_type, unit);
  });
}

UNITINFO* CycleUnitAtSquare(UNITINFO* unit, int x, int y) {
  if (unit == nullptr) {
    return FindSelectableUnitAtSquare(x, y, kSelectable);
  }
  const core::SmartPointer keep(unit);  // the square may hold its only reference
  // Relinking at the back lets the search below meet the other units first. With A before B, a
  // call with A leaves B, A and answers B; the next call, with B, leaves A, B and answers A.
  mapHashTable.RemoveUnit(unit);
  mapHashTable.AddUnit(unit, true);
  UNITINFO* answer = FindSelectableUnitAtSquare(x, y, kSelectable);
  if (answer == nullptr || !InPlay(*answer) || (answer->flags & kCover) != 0) {
    answer = unit;
  }
  // No other unit took the selection, so the unit is moved from the back to the front again, ahead
  // of the cover or other units it was put behind.
  if (answer == unit) {
    mapHashTable.RemoveUnit(unit);
    mapHashTable.AddUnit(unit, false);
  }
  return answer;
}

}  // namespace world
