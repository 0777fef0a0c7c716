// The scaling order's start and end, and where an entering unit ends up.
#include "game/orders/unit_scaling.h"

#include <algorithm>

#include "game/unit_death.h"
#include "net/game_packets.h"
#include "world/game_flow_services.h"
#include "world/game_flow_state.h"
#include "world/map_hash_table.h"
#include "world/net_services.h"
#include "world/screen_services.h"
#include "world/screen_state.h"
#include "world/sound_services.h"
#include "world/task.h"
#include "world/team_info.h"
#include "world/team_unit_finders.h"
#include "world/team_unit_values.h"
#include "world/unit.h"
#include "world/unit_flags.h"
#include "world/unit_id_hash_table.h"
#include "world/unit_lists.h"
#include "world/unit_orders.h"
#include "world/unit_screen_events.h"
#include "world/unit_type_ids.h"
#include "world/unit_values.h"

namespace game {
namespace {

using world::UNITINFO;

constexpr int kSoundScalingIn = 10;
constexpr int kSoundScalingOut = 9;
constexpr int kSoundHeld = 0;
constexpr int kVictoryEventHeld = 9;
// A held unit waits a whole turn behind the one before it.
constexpr int16_t kServiceTurn = 1280;

bool HasTransportMenu(int type) {
  return type == world::kApc || type == world::kSeaTransport || type == world::kAlienSeaTransport;
}

// The largest service delay among the other units the holder holds.
int16_t LastServiceDelay(const UNITINFO& holder, const UNITINFO& unit) {
  // A hangar or nest holds aircraft, so its held units are looked for in the airborne list; the
  // units of other holders are looked for in the mobile list.
  const bool airfield = holder.unit_type == world::kHangar || holder.unit_type == world::kNest;
  int16_t last = 0;
  core::SmartPointer cursor = (airfield ? world::AirborneUnits : world::MobileUnits).head;
  for (; world::SeekUnitCarriedBy(&holder, cursor); core::SmartList::AdvanceCursor(cursor)) {
    const UNITINFO* held = world::ListUnit(static_cast<const core::ListNode*>(cursor.Get()));
    // The unit being scheduled is passed over, or a delay left from an earlier stay would put it
    // behind itself. With nobody else held the answer is 0.
    if (held != &unit) {
      last = std::max(last, held->repair_delay);
    }
  }
  return last;
}

// The holder takes the unit in: out of the maps and the square hash, counted in its storage.
void HoldUnit(UNITINFO& unit, UNITINFO& holder) {
  // The unit's coverage is withdrawn before it is marked off the map and leaves the square hash.
  unit.RemoveFromThreatMaps();
  world::Services<world::GameFlowServices>().UpdateUnitScanMaps(unit, false);
  unit.SetOffMap(true);
  world::mapHashTable.RemoveUnit(&unit);
  // FinishEntering compares this count with the holder's capacity, so it must rise exactly once
  // for a unit taken in, and not for one refused.
  ++holder.storage;
  if (world::IsRepairBuildingType(holder.unit_type)) {
    ScheduleService(unit, holder);
  }
  if (HasTransportMenu(holder.unit_type) && world::IsSelected(holder) &&
      world::IsCurrentTeamUnit(holder)) {
    world::Services<world::ScreenServices>().OpenTransportActivateMenu(holder);
  }
  if (world::IsCurrentTeamUnit(unit)) {
    world::Services<world::GameFlowServices>().OnUnitEventForVictory(unit.team, unit, &unit,
                                                                     kVictoryEventHeld);
  }
}

}  // namespace

void PlayUnitSoundForCurrentTeam(UNITINFO& unit, int sound) {
  if (world::IsCurrentTeamUnit(unit)) {
    world::Services<world::SoundServices>().PlayUnitSound(unit, sound, 0);
  }
}

// A type without values counts as capacity 0, so FinishEntering refuses the unit instead of
// holding it.
int HolderCapacity(const UNITINFO& holder) {
  const world::UnitValues* values = holder.BaseValues();
  return values != nullptr ? values->storage : 0;
}

void StartScaling(UNITINFO& unit, int state) {
  PlayUnitSoundForCurrentTeam(unit, state == kStateScalingIn ? kSoundScalingIn : kSoundScalingOut);
  // The order set here is the one FinishEntering pops, which brings back what the unit was doing
  // before.
  unit.SetOrder(world::kOrderScaling, state);
  unit.Invalidate();
}

void UpdateUnitScaling(UNITINFO& unit) {
  if (unit.orders != world::kOrderScaling) {
    return;
  }
  if (unit.state == kStateScalingIn) {
    unit.scaler_adjust = 0;
    return;
  }
  // This is set before the entering is finished, because that step may destroy the unit or start
  // it growing again.
  unit.scaler_adjust = kScaledOut;
  FinishEntering(unit);
}

void FinishEntering(UNITINFO& unit) {
  // CompleteEntering may destroy the unit, and this reference keeps the object alive for the
  // packet sent afterwards.
  const core::SmartPointer keep(&unit);
  unit.PopOrder();
  // A unit that shrank without entering anything is done here. For a remote team's unit the
  // outcome comes from its owner through ReceiveUnitEntered, so deciding it here as well would
  // apply it twice.
  if ((unit.status & world::kStatusEntering) == 0 || world::IsRemoteTeamUnit(unit)) {
    return;
  }
  // A holder that died meanwhile cleared the link (DestroyUnitObject): the unit has nowhere to go.
  const core::SmartPointer holderHeld = unit.parent_unit;
  auto* holder = static_cast<UNITINFO*>(holderHeld.Get());
  if (holder != nullptr && (holder->hits == 0 || holder->kind_lists == 0)) {
    holder = nullptr;  // destroyed while the unit shrank
  }
  int kind = kEnterHolderGone;
  if (holder != nullptr) {
    // With a capacity of 6 and 5 units held, the next of the same team is held and the count
    // becomes 6; the one after that is refused. The kind is fixed here, before CompleteEntering
    // raises the count, and the same kind goes into the packet.
    kind = holder->storage < HolderCapacity(*holder) && holder->team == unit.team ? kEnterHeld
                                                                                  : kEnterRefused;
  }
  CompleteEntering(unit, holder, kind);
  if (world::IsNetworkGame()) {
    world::Services<world::NetServices>().SendUnitEnteredPacket(unit, holder, kind);
  }
  if (holder == nullptr) {
    return;
  }
  // For a stationary holder the unit's own tasks are told, for a moving one the holder's task.
  // This happens after a refusal too, so a task must not take the call as proof that the unit is
  // inside.
  if ((holder->flags & world::kStationary) != 0) {
    unit.NotifyTasks(true);
  } else if (world::Task* task = holder->GetTask()) {
    task->OnUnitLoaded(holder, &unit);
  }
}

void CompleteEntering(UNITINFO& unit, UNITINFO* holder, int kind) {
  const core::SmartPointer keep(&unit);
  // The flag is cleared first, so that a later shrinking of the same unit is not taken for this
  // entering.
  unit.SetEntering(false);
  if (kind == kEnterHolderGone || holder == nullptr) {
    DestroyUnitObject(unit);
    return;
  }
  if (kind == kEnterRefused) {
    // The order that led into the holder is dropped. Scaling is set last, so an aircraft first
    // grows back onto the map and takes off afterwards.
    unit.PopOrder();
    if ((unit.flags & world::kMobileAirUnit) != 0) {
      unit.SetOrder(world::kOrderTakingOff, 0);
    }
    PlayUnitSoundForCurrentTeam(unit, kSoundScalingIn);
    unit.SetOrder(world::kOrderScaling, kStateScalingIn);
  } else {
    HoldUnit(unit, *holder);
  }
  world::RefreshPanelIfSelected(*holder);
  world::ScreenState& screen = world::GameScreenState();
  if (world::IsSelected(unit)) {
    screen.deferredEvents.QueueUnitSound(&unit, kSoundHeld, 0);
    screen.deferredEvents.flags |= world::kDeferredStatusPanel | world::kDeferredSelectNext;
  }
  unit.Invalidate();
  screen.ScreenRefreshMark = 1;
}

void ScheduleService(UNITINFO& unit, UNITINFO& holder) {
  const world::UnitValues* base = unit.BaseValues();
  const world::UnitValues* current = world::IsUnitTeam(unit.team)
                                         ? world::teamUnitValues[unit.team].Current(unit.unit_type)
                                         : nullptr;
  // The last test compares pointers: a unit whose values are not its team's current ones needs an
  // upgrade and counts as not healthy even at full hits. In an empty holder such a unit gets 0 +
  // 1280, and the next one 1280 + 1280 = 2560.
  const bool healthy =
      base != nullptr && unit.hits >= base->hits && unit.armor >= base->armor && base == current;
  unit.repair_delay = healthy ? static_cast<int16_t>(world::FrameTicks())
                              : static_cast<int16_t>(LastServiceDelay(holder, unit) + kServiceTurn);
}

bool ReceiveUnitEntered(const net::UnitEntered& entered) {
  const int kind = entered.kind;
  if (kind < kEnterHolderGone || kind > kEnterHeld) {
    return false;
  }
  UNITINFO* unit = world::unitIdHashTable.FindUnit(entered.unitId);
  if (unit == nullptr || unit->hits == 0) {
    return false;
  }
  UNITINFO* holder = world::unitIdHashTable.FindUnit(entered.holderId);
  // Only the outcome without a holder may name one that is not found here.
  if (kind != kEnterHolderGone && (holder == nullptr || holder->hits == 0)) {
    return false;
  }
  // The move comes first, so that the unit is taken in, or grows back, at the place its owner had
  // it.
  world::MoveToPixel(*unit, entered.x, entered.y);
  CompleteEntering(*unit, holder, kind);
  return true;
}

}  // namespace game
