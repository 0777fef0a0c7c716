// What a hit does to a unit: infection, stasis, armor damage, the damage roll, shields before
// hits, and the bookkeeping of a unit that survives or is destroyed.
#include <algorithm>
#include <cstdio>

#include "net/net_state.h"
#include "world/ai_services.h"
#include "world/game_flow_services.h"
#include "world/game_flow_state.h"
#include "world/net_services.h"
#include "world/point.h"
#include "world/random.h"
#include "world/screen_services.h"
#include "world/screen_state.h"
#include "world/task.h"
#include "world/unit.h"
#include "world/unit_lists.h"
#include "world/unit_orders.h"
#include "world/unit_values.h"
#include "world/unit_visibility.h"

namespace world {
namespace {

constexpr int kShockTank = 91;
constexpr int kGiantRobot = 51;  // its gas goes past the shields
constexpr int16_t kInfectionTicks = 2560;
constexpr int32_t kInfectedVoice = 2036;  // "V_F303"
constexpr int16_t kRegenerationPause = kTicksPerTurn;
// A hit's roll: p / 2 to 3p / 2, p being 100 (or 50 for most weapons in real time); 50 is full
// strength.
constexpr int kTurnRollBase = 100;
constexpr int kRealTimeRollBase = 50;
constexpr size_t kMessageLength = 80;

int RollBase(const UNITINFO& attacker) {
  const bool fullRoll = IsMineType(attacker.unit_type) || TypeAttackKind(attacker.unit_type) == kAttackArmor;
  return GameFlow().PlayMode == kPlayModeRealTime && !fullRoll ? kRealTimeRollBase : kTurnRollBase;
}

// The unit after `unit` in a shared list moves to the front: it leads now.
UNITINFO* PromoteNext(core::SmartList& list, UNITINFO& unit) {
  core::ListNode* node = list.Head();
  if (node == nullptr || ListUnit(node) != &unit || node->Next() == nullptr) {
    return nullptr;
  }
  const core::SmartPointer next = node->Next()->payload;
  list.Unlink(node->Next());
  list.PushFront(next.Get());
  return static_cast<UNITINFO*>(next.Get());
}

}  // namespace

void UNITINFO::TakeHit(UNITINFO* attacker, int16_t attack, int distance, int direction) {
  if (attacker == nullptr || IsRemoteTeam(team) || hits == 0 || attacker == this) {
    return;
  }
  // Splash damage spares one's own units but burns one's own trees.
  if (distance > 0 && attacker->team == team && (flags & kTreeCover) == 0) {
    return;
  }
  const core::SmartPointer keep(this);
  switch (TypeAttackKind(attacker->unit_type)) {
    case kAttackInfection:
      if ((type_flags2 & kTypeInfectable) != 0) {
        // A running infection is not restarted.
        if (infection_timer == 0) {
          infection_timer = kInfectionTicks;
          infecting_team = attacker->team;
          if (IsSelected(*this)) {
            GameScreenState().deferredEvents.PlayVoice(kInfectedVoice, kInfectedVoice);
          }
        }
        return;
      }
      break;
    case kAttackStasis:
      if (net::NetworkGameActive) {
        Services<NetServices>().SendUnitFreezePacket(*this, attack);
      }
      Freeze(attack);
      return;
    default:
      break;
  }
  if ((status & kStatusFrozen) != 0) {
    return;
  }
  if (TypeAttackKind(attacker->unit_type) == kAttackArmor) {
    armor = static_cast<int16_t>(std::max(0, armor - (distance > 0 ? attack >> 1 : attack)));
    if (net::NetworkGameActive) {
      Services<NetServices>().SendUnitArmorPacket(*this, armor);
    }
  }
  if (attacker->unit_type == kShockTank && distance >= 2) {
    distance -= 2;
  }
  const int base = RollBase(*attacker);
  const int roll =
      base / 2 + (base * 3 / 2 - base / 2 + 1) * GameRandom().Next() / RandomGenerator::kRange;
  int damage = Services<GameFlowServices>().ComputeDamage(*attacker, *this, distance, roll);
  regeneration_delay = kRegenerationPause;

  int newHits = hits;
  int newShields = shield_strength;
  if (attacker->unit_type == kGiantRobot) {
    newHits -= std::min(damage, newHits);
  } else {
    damage = std::min(damage, newShields + newHits);
    if (damage <= newShields) {
      newShields -= damage;
    } else {
      newHits = newHits + newShields - damage;
      newShields = 0;
    }
  }
  if (newHits < hits && newHits > 0) {
    status |= kStatusAwaitingRepair;
  }
  // A Knib does not die of the first wound that would kill it.
  if (unit_type == kKnib && newHits == 0 && showing_damage == 0) {
    newHits = 1;
  }
  if (net::NetworkGameActive) {
    Services<NetServices>().SendUnitDamagePacket(*this, *attacker, newHits, newShields, direction);
  }
  ApplyDamage(attacker, newHits, newShields, direction);
}

void UNITINFO::ApplyDamage(UNITINFO* attacker, int newHits, int newShields, int direction) {
  const core::SmartPointer keep(this);  // leaving the lists may drop the last reference
  if (damage_pending > 0) {
    --damage_pending;
  }
  // A tree hit to nothing only starts to burn.
  if ((flags & kTreeCover) != 0 && newHits == 0) {
    if (showing_damage == 0) {
      UpdateDamageAnimation();
    }
    return;
  }
  ScreenState& screen = GameScreenState();
  ScreenServices& screenServices = Services<ScreenServices>();
  FollowIfSelected();
  const bool attackerCounts = attacker != nullptr && IsUnitTeam(attacker->team) &&
                              teams[attacker->team].kind != kTeamRemoteHuman &&
                              teams[attacker->team].kind != kTeamOut;
  if (newHits == 0 && attackerCounts) {
    attacker->GainExperience(*this);
  }
  if (attacker != nullptr && !TeamSeesUnit(team, *attacker)) {
    Services<AiServices>().NotifyAIUnitSpotted(*attacker, team);
  }
  if (newHits > hits && newShields > shield_strength) {
    return;  // a late result; applying it would heal the unit
  }
  hits = static_cast<uint8_t>(std::clamp(newHits, 0, UINT8_MAX));
  shield_strength = static_cast<int16_t>(newShields);

  if (hits > 0) {
    WakeReferringTasks();
    if (GetTask() != nullptr) {
      Services<AiServices>().QueueMoveFinished(*this, true);
    }
    if (IsUnitTeam(team) && teams[team].kind == kTeamComputer) {
      Services<AiServices>().QueueRetreatCheck(*this);
    }
  } else {
    if ((flags & kSelectable) != 0) {
      CountUnitLost(team, unit_type);
    }
    Services<GameFlowServices>().OnUnitEventForVictory(team, *this, attacker, kEventUnitLost);
    if (IsUnitTeam(team)) {
      TeamUnitLists[team].Remove(this);
    }
    FiringUnits.Remove(this);
    ClearTasks();
    RemoveReferringTasks();
    Services<AiServices>().NotifyAIUnitRemoved(*this);
    // A walker falls away from the shot.
    if ((flags & kWalkingUnit) != 0) {
      SetAngle((direction - 3) & (kDirections - 1));
    }
    if (group_list != nullptr && team == screen.ViewingTeam) {
      if (UNITINFO* leader = PromoteNext(*group_list, *this)) {
        screen.deferredEvents.SelectUnit(leader);
      }
    }
    if (link_list != nullptr) {
      PromoteNext(*link_list, *this);
    }
  }
  if ((flags & kTreeCover) == 0) {
    UpdateDamageAnimation();
  }

  if (team == screen.ViewingTeam && attacker != nullptr && attacker->team != team) {
    screenServices.ShowUnitAlert(*this, kAlertUnderAttack);
  } else if (hits == 0 && team != screen.ViewingTeam && TeamSeesUnit(screen.ViewingTeam, *this)) {
    char text[kMessageLength + 1];
    std::snprintf(text, sizeof(text), "Enemy %s at [%i,%i] destroyed.", UnitTypeName(unit_type),
                  grid_x + 1, grid_y + 1);
    screenServices.AddMessageLogEntry(text, 0, this, PackSquare(grid_x, grid_y));
  }

  const bool attackerIsTree = attacker != nullptr && (attacker->flags & kTreeCover) != 0;
  if (hits == 0) {
    if (orders == kOrderExploding && prior_orders.length > 0) {
      PopOrder();
    }
    SetOrder(kOrderExploding, 0);
  } else if (orders != kOrderExploding && state != kStateFinal && !attackerIsTree) {
    SetOrder(kOrderExploding, 0);  // the hit explosion plays
  }
  GetExplosionType(attacker != nullptr ? attacker->unit_type : -1, (direction - 4) & 7);
  if (IsSelected(*this) && hits > 0) {
    screen.deferredEvents.flags |= kDeferredDamagePanel;
  }
}

void UNITINFO::Freeze(int turns) {
  if ((flags & kBuilding) != 0) {
    return;
  }
  stasis_timer = std::max(stasis_timer, turns * int32_t{kTicksPerTurn});
  if ((status & kStatusFrozen) != 0) {
    return;
  }
  // Redrawn first, a disabled unit too: a frozen one shows its stasis bubble from now on.
  Invalidate();
  // A disabled unit has given up its power and coverage already, and stays disabled.
  if ((status & kStatusDisabled) != 0) {
    return;
  }
  const UnitValues* values = BaseValues();
  if (values != nullptr && values->power > 0) {
    RemovePowerTotals();
  }
  // Its build sites are given up: the tapes marking them go, the last entry's first.
  RemoveBuildListTapes();
  const core::SmartPointer copy = MakeCopy();
  RemoveFromThreatMaps();
  Services<GameFlowServices>().UpdateUnitScanMaps(*static_cast<UNITINFO*>(copy.Get()), false);
  status |= kStatusFrozen;
  Services<GameFlowServices>().OnUnitEventForVictory(team, *this, this, kEventUnitFrozen);
  if (IsUnitTeam(team) && teams[team].kind == kTeamLocalHuman) {
    Services<ScreenServices>().ShowUnitAlert(*this, kAlertUnderAttack);
    GameScreenState().ScreenRefreshMark = 1;
  }
}

void UNITINFO::RemoveReferringTasks() {
  // Emptied before any task hears of it, as the task list is: a task may drop its own watch.
  if (referring_tasks.count == 0) {
    return;
  }
  const core::SmartPointer keep(this);
  const core::SmartList removed = referring_tasks;
  referring_tasks.Clear();
  for (core::ListNode* node = removed.Head(); node != nullptr; node = node->Next()) {
    static_cast<Task*>(node->payload.Get())->RemoveUnit(this);
  }
}

}  // namespace world
