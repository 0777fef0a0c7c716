// Firing by oneself: which enemies a unit may fire at unasked, the search for the first one in
// range (or one to pursue just beyond it), and taking the target on.
#include <algorithm>

#include "world/ai_services.h"
#include "world/attack_rules.h"
#include "world/distances.h"
#include "world/game_flow_services.h"
#include "world/game_flow_state.h"
#include "world/next_to_unit.h"
#include "world/unit.h"
#include "world/unit_flags.h"
#include "world/unit_lists.h"
#include "world/unit_orders.h"
#include "world/unit_type_ids.h"
#include "world/unit_types.h"
#include "world/unit_values.h"
#include "world/unit_visibility.h"

namespace world {
namespace {

// Fire modes (auto_fire).
constexpr int32_t kFireNever = 0;
constexpr int32_t kFireAtWill = 2;
constexpr int32_t kFireDisables = 3;
constexpr int32_t kFireSteals = 4;
// Automatic movement (auto_move): the unit also sets out after an enemy just beyond its range.
constexpr int32_t kAutoMovePursues = 2;
constexpr int kPursuitSquares = 4;
constexpr int kMeleePursuitSquares = 8;
// Repairing: the unit does not fire by itself in this state, whatever its order.
constexpr int32_t kStateRepairing = 23;

constexpr int kMaterialStorage = 74;

// Units that hide (the Infiltrator, the submarines, the Psi-Spawn) do not give themselves away:
// they fire by themselves only at a team that sees them already.
bool HidesItself(int type) {
  return type == kInfiltrator || type == kSubmarine || type == kPsiSpawn || type == kAlienSubmarine;
}

// Storage, roads, platforms, blocks and bridges: a stasis weapon freezes them only when told to.
bool IsStasisSpared(int type) {
  switch (type) {
    case kStorageUnit: case kRoad: case kWaterPlatform: case kDefensiveBlock: case kBridge:
    case kMaterialStorage: case kAlienBridge: case kPlatform: case kCasting: case kAlienRoad:
      return true;
    default:
      return false;
  }
}

bool IsDisabledOrFrozen(const UNITINFO& unit) { return (unit.status & (kStatusDisabled | kStatusFrozen)) != 0; }

bool IsOnMapWithId(const UNITINFO& unit) { return (unit.status & kStatusOffMap) == 0 && unit.id != kNoUnitId; }

// A unit in a move order fires by itself only while it stands, and none while it repairs.
bool StateAllowsAutoFire(const UNITINFO& unit) {
  return unit.state != kStateRepairing && (!IsMoveOrder(unit.orders) || unit.state == kStateStanding);
}

int RangeOf(const UNITINFO& unit) {
  const UnitValues* values = unit.BaseValues();
  return values != nullptr ? values->range : 0;
}

bool InRange(UNITINFO& unit, const UNITINFO& target) {
  return IsSquareInRange(&unit, target.grid_x, target.grid_y, RangeOf(unit));
}

}  // namespace

void UNITINFO::AutoFire() {
  if (auto_fire == kFireNever || orders == kOrderFiring || orders == kOrderAutoAttackMode4 ||
      orders == kOrderAutoAttackMode3) {
    return;
  }
  if (!IsUnitTeam(team) || (teams[team].kind != kTeamLocalHuman && teams[team].kind != kTeamComputer)) {
    return;
  }
  if (shots == 0 || hits == 0 || !IsOnMapWithId(*this) || fire_delay > 0 || IsDisabledOrFrozen(*this) ||
      !StateAllowsAutoFire(*this)) {
    return;
  }
  const core::SmartPointer keep(this);
  UNITINFO* target = nullptr;
  if (orders == kOrderAttacking) {
    if (auto* attacked = static_cast<UNITINFO*>(first_link.Get())) {
      // Its owner still has to report the last hit: no shot until it has.
      if (attacked->damage_pending != 0) {
        return;
      }
      if (CanUnitAttackUnit(*this, *attacked) && CanAutoFireAt(*attacked) && InRange(*this, *attacked)) {
        target = attacked;
      }
    }
  }
  if (target == nullptr) {
    const std::unique_ptr<SquareReachability> reach =
        Services<GameFlowServices>().MakePathReachability(*this, kNextToUnitReachMode);
    for (core::SmartList* list : {&MobileUnits, &AirborneUnits, &StationaryUnits}) {
      if (FindFireTarget(*list, target, reach.get())) {
        break;
      }
    }
  }
  if (target != nullptr) {
    EngageTarget(*target);
  }
}

bool UNITINFO::FindFireTarget(core::SmartList& list, UNITINFO*& target, SquareReachability* reach) {
  const int range = RangeOf(*this);
  int radius = range;
  bool pursue = false;
  const auto* attacked = static_cast<const UNITINFO*>(first_link.Get());
  const bool attackingLiveTarget = orders == kOrderAttacking && attacked != nullptr && attacked->hits > 0;
  if ((flags & kMobileUnitFlags) != 0 && auto_move == kAutoMovePursues && !attackingLiveTarget) {
    radius = range == 0 ? kMeleePursuitSquares : range + kPursuitSquares;
    pursue = true;
  }
  const int32_t searched = std::max(radius * radius, 2);
  for (core::ListNode* node = list.Head(); node != nullptr; node = node->Next()) {
    UNITINFO* other = ListUnit(node);
    if (other->team == team || other->damage_pending != 0 || UnitDistanceSquared(this, other) > searched ||
        !CanUnitAttackUnit(*this, *other) || !CanAutoFireAt(*other)) {
      continue;
    }
    if (InRange(*this, *other)) {
      target = other;
      return true;
    }
    if (pursue) {
      // A unit that strikes only its own square needs a free square beside the enemy.
      int16_t besideX = 0;
      int16_t besideY = 0;
      if (range > 0 || FindFreeSquareNextToUnit(*this, *other, reach, besideX, besideY)) {
        target = other;
      }
    }
  }
  return false;
}

void UNITINFO::EngageTarget(UNITINFO& target) {
  const core::SmartPointer keep(&target);
  int32_t order = kOrderFiring;
  if (auto_fire == kFireDisables || auto_fire == kFireSteals) {
    second_link = &target;
    order = auto_fire == kFireDisables ? kOrderAutoAttackMode3 : kOrderAutoAttackMode4;
  } else {
    target_grid_x = target.grid_x;
    target_grid_y = target.grid_y;
    if (InRange(*this, target)) {
      second_link = &target;
    } else {
      LeaveGroup();
      first_link = &target;
      if (IsMoveOrder(orders)) {
        PopOrderAndSend();
      }
      order = kOrderAttacking;
    }
  }
  SetOrder(order, 0);
  SendOrder();
}

bool UNITINFO::CanAutoFireAt(UNITINFO& target) {
  if (hits == 0 || target.hits == 0 || !IsOnMapWithId(*this) || !IsUnitTeam(team)) {
    return false;
  }
  if (orders == kOrderFiring || orders == kOrderExploding || orders == kOrderScaling ||
      orders == kOrderAutoAttackMode4 || orders == kOrderAutoAttackMode3) {
    return false;
  }
  if (target.unit_type == kDefensiveBlock || target.unit_type == kCasting || (target.flags & kGroundCover) != 0 ||
      IsDisabledOrFrozen(*this) || (target.team == kNeutralTeam && target.effective_attack == 0) ||
      (target.flags & kSelectable) == 0 || !StateAllowsAutoFire(*this) || !TeamSeesUnit(team, target)) {
    return false;
  }
  if (auto_fire == kFireDisables || auto_fire == kFireSteals) {
    if ((target.flags & kElectronicUnit) == 0) {
      return false;
    }
    // Disabling needs a working target; so does stealing while the unit controls a live unit.
    const auto* controlled = static_cast<const UNITINFO*>(controlled_unit.Get());
    const bool mustBeWorking = auto_fire == kFireDisables || (controlled != nullptr && controlled->hits > 0);
    if (mustBeWorking && (target.status & kStatusDisabled) != 0) {
      return false;
    }
  } else if (HidesItself(unit_type) && !TeamSeesUnit(target.team, *this)) {
    return false;
  }
  const int32_t attackKind = TypeAttackKind(unit_type);
  if ((target.status & kStatusFrozen) != 0 && attackKind != kAttackStasis) {
    return false;
  }
  if (teams[team].kind == kTeamComputer) {
    return Services<AiServices>().IsAIAttackAllowed(*this, target);
  }
  if (auto_fire == kFireAtWill && attackKind == kAttackStasis && IsStasisSpared(target.unit_type)) {
    return false;
  }
  const uint8_t playMode = GameFlow().PlayMode;
  if (playMode == kPlayModeTurns || auto_fire >= kFireAtWill ||
      (teams[team].turnEnded != 0 && playMode == kPlayModeEndPhase)) {
    return true;
  }
  // Fire mode 1 while teams play at once: only at an enemy that could strike the team back.
  return target.shots > 0 && auto_fire != kFireNever &&
         Services<GameFlowServices>().CanThreatenTeam(target, team);
}

}  // namespace world
