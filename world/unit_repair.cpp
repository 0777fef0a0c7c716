// A repair unit at work: reaching the unit it repairs, repairing it step by step, and a unit
// taking the hits and armor its owner sent.
#include <algorithm>
#include <cstdint>

#include "world/game_flow_services.h"
#include "world/game_flow_state.h"
#include "world/net_services.h"
#include "world/next_to_unit.h"
#include "world/screen_services.h"
#include "world/screen_state.h"
#include "world/team_info.h"
#include "world/unit.h"
#include "world/unit_orders.h"
#include "world/unit_screen_events.h"
#include "world/unit_values.h"

namespace world {
namespace {

constexpr int32_t kUnitRepairedVoice = 2008;
constexpr uint8_t kRepairFrameDelay = 5;  // frames between two pictures of the repair work
constexpr int kRepairFrameStep = 8;       // the next picture for every direction

// The target stands within a square of the repair unit, within two on the far side of a 2 x 2
// target.
bool IsBeside(const UNITINFO& repairer, const UNITINFO& target) {
  const int far = (target.flags & kBuilding) != 0 ? 2 : 1;
  const int dx = repairer.grid_x - target.grid_x;
  const int dy = repairer.grid_y - target.grid_y;
  return dx >= -1 && dx <= far && dy >= -1 && dy <= far;
}

// The ticks of movement the unit has left this turn: its movement points over its speed, or for
// a unit without speed its shots over its rounds (a whole turn without rounds).
int TicksLeft(const UNITINFO& unit) {
  if (unit.effective_speed >= 1) {
    return unit.speed * kTicksPerTurn / unit.effective_speed;
  }
  const UnitValues* values = unit.BaseValues();
  const int rounds = values != nullptr ? values->rounds : 0;
  return rounds < 1 ? kTicksPerTurn : unit.shots * kTicksPerTurn / rounds;
}

// The unit pays for ticks of work: movement points at its speed, or shots at its rounds.
void SpendTicks(UNITINFO& unit, int ticks) {
  if (unit.effective_speed >= 1) {
    Services<GameFlowServices>().SpendUnitMovePoints(unit, (unit.effective_speed * ticks + kTicksPerTurn / 2) / kTicksPerTurn);
    return;
  }
  const UnitValues* values = unit.BaseValues();
  const int rounds = std::max(1, values != nullptr ? static_cast<int>(values->rounds) : 0);
  const int shots = (rounds * ticks + kTicksPerTurn / 2) / kTicksPerTurn;
  unit.shots = static_cast<uint8_t>(std::max(0, unit.shots - shots));
}

// The repair unit lets go of its target and goes back to what it did before.
void GiveUpRepair(UNITINFO& repairer) {
  repairer.parent_unit = nullptr;
  repairer.PopOrderAndSend();
}

}  // namespace

void UNITINFO::ApproachRepairTarget() {
  if (IsRemoteTeamUnit(*this)) {
    return;
  }
  const core::SmartPointer keep(this);
  auto* target = static_cast<UNITINFO*>(parent_unit.Get());
  if (target == nullptr || target->team != team || target->hits == 0 || (target->status & kStatusFrozen) != 0) {
    GiveUpRepair(*this);
    return;
  }
  const core::SmartPointer keepTarget(target);
  if (IsBeside(*this, *target)) {
    if (IsSelected(*this)) {
      if (team == GameScreenState().ViewingTeam) {
        Services<ScreenServices>().ShowMessage("Unit repaired.");
        GameScreenState().deferredEvents.PlayVoice(kUnitRepairedVoice, kUnitRepairedVoice);
      }
      GameScreenState().deferredEvents.flags |= kDeferredStatusPanel;
    }
    target->status &= static_cast<uint16_t>(~kStatusAwaitingRepair);
    // The approach move ends; the repair takes its place.
    RestoreAndSetOrder(kOrderRepairing, kStateStanding);
    return;
  }
  if (MoveNextToUnit(*this, *target)) {
    target->status &= static_cast<uint16_t>(~kStatusAwaitingRepair);
  } else {
    GiveUpRepair(*this);
  }
}

void UNITINFO::RepairStep() {
  if (IsRemoteTeamUnit(*this)) {
    return;
  }
  const core::SmartPointer keep(this);
  auto* target = static_cast<UNITINFO*>(parent_unit.Get());
  if (target == nullptr) {
    PopOrderAndSend();
    return;
  }
  const core::SmartPointer keepTarget(target);
  if (IsMoveOrder(target->orders) && target->state != kStateStanding) {
    PopOrderAndSend();
    return;
  }
  if (target->hits == 0 || (target->status & kStatusFrozen) != 0) {
    PopOrderAndSend();
    target->NotifyTasks(false);
    return;
  }
  // Ticks a hit point takes; a unit of more than 1280 hits still needs one tick a point.
  const int full = target->effective_hits;
  const int perHit = std::max(1, kTicksPerTurn / std::max(1, full));

  const uint8_t waited = animation_delay;
  animation_delay = static_cast<uint8_t>(waited - 1);
  if (waited == 0) {
    const int next = image_index + kRepairFrameStep;
    SetImageIndex(static_cast<int16_t>(next > image_index_max ? angle + turret_image_base : next));
    animation_delay = kRepairFrameDelay;
  }

  const bool realTime = GameFlow().PlayMode == kPlayModeRealTime;
  int ticks = 0;
  if (realTime) {
    const int frame = FrameTicks();
    target->fire_delay = static_cast<int16_t>(std::min(target->fire_delay + frame, INT16_MAX));
    if (repair_delay >= frame) {
      repair_delay = static_cast<int16_t>(repair_delay - frame);
    } else {
      ticks = frame - repair_delay;
      repair_delay = 0;
    }
  }

  bool orderRestored = false;
  if (target->hits < full) {
    if (!realTime) {
      ticks = std::min({TicksLeft(*this), TicksLeft(*target), perHit * (full - target->hits)});
      SpendTicks(*this, ticks);
      SpendTicks(*target, ticks);
    }
    if (ticks > 0) {
      int gained = ticks / perHit;
      const int remainder = ticks % perHit;
      if (remainder > 0) {
        ++gained;
        if (realTime) {
          repair_delay = static_cast<int16_t>(perHit - remainder);
        }
      }
      target->hits = static_cast<uint8_t>(std::min({target->hits + gained, full, int{UINT8_MAX}}));
      if (IsNetworkGame()) {
        Services<NetServices>().SendUnitHitsArmorPacket(*target);
      }
    }
    if (!realTime) {
      PopOrderAndSend();  // a turn's repair is one step
      orderRestored = true;
    }
    RefreshPanelIfSelected(*this);
    RefreshPanelIfSelected(*target);
    target->UpdateDamageAnimation();
    if (target->IsSeenOnScreen()) {
      target->Invalidate();
    }
    // Made whole by this step, the job ends in it too: a turn's repair has no next step.
    if (target->hits < full) {
      return;
    }
  }

  SetImageIndex(angle);
  if (!orderRestored) {
    PopOrderAndSend();
  }
  target->NotifyTasks(false);
  RefreshPanelIfSelected(*this);
  SeekRepairTarget();  // a repair unit that looks for work goes on to the next
}

void UNITINFO::SetHitsAndArmor(int newHits, int newArmor) {
  hits = static_cast<uint8_t>(std::clamp(newHits, 0, int{UINT8_MAX}));
  armor = static_cast<int16_t>(std::clamp(newArmor, 0, int{INT16_MAX}));
  UpdateDamageAnimation();
  if (IsSeenOnScreen()) {
    Invalidate();
  }
  RefreshPanelIfSelected(*this);
}

}  // namespace world
