// The unit update loop.
#include "game/unit_update.h"

#include <algorithm>

#include "core/setting_keys.h"
#include "core/settings.h"
#include "core/timer.h"
#include "game/order_dispatcher.h"
#include "game/orders/reaction_fire.h"
#include "game/team_mining.h"
#include "game/unit_idle_step.h"
#include "game/victory/victory_check.h"
#include "game/wind.h"
#include "net/net_state.h"
#include "screen/deferred_screen_events.h"
#include "screen/team_pause.h"
#include "world/ai_services.h"
#include "world/game_flow_state.h"
#include "world/game_timer.h"
#include "world/net_services.h"
#include "world/screen_state.h"
#include "world/team_info.h"
#include "world/unit.h"
#include "world/unit_groups.h"
#include "world/unit_lists.h"
#include "world/unit_orders.h"

namespace game {
namespace {

// The game states in which a network game does not catch up: the menus, the start-location
// set-up, loading, placing start units and the map's build clicks.
bool RunsOneStep(int32_t gameState) {
  return gameState == 3 || gameState == 7 || gameState == 10 || gameState == 12 || gameState == 13;
}

constexpr int32_t kStateClearedToFire = 38;
// Seconds of a real-time turn at game speed 1.
constexpr int32_t kRealTimeTurnSeconds = 1333;

// Every unit of the list goes to the dispatcher, head to tail. The cursor holds its node, so the
// unit may leave the list or the game meanwhile; nodes taken out behind it are passed over.
void DispatchList(core::SmartList& list, const FrameStep& step) {
  for (core::SmartPointer cursor = list.head; cursor != 0; core::SmartList::AdvanceCursor(cursor)) {
    auto* node = static_cast<core::ListNode*>(cursor.Get());
    if (list.Holds(node)) {
      DispatchUnitOrder(*world::ListUnit(node), step);
    }
  }
}

void ServeFiringList(bool realTime) {
  core::SmartList& firing = world::FiringUnits;
  if (realTime) {
    // Every unit whose reload has run out fires now.
    for (core::SmartPointer cursor = firing.head; cursor != 0;
         core::SmartList::AdvanceCursor(cursor)) {
      auto* node = static_cast<core::ListNode*>(cursor.Get());
      world::UNITINFO& unit = *world::ListUnit(node);
      if (firing.Holds(node) && unit.orders == world::kOrderFiring && unit.fire_delay == 0) {
        unit.SetOrderState(world::kOrderFiring, kStateClearedToFire);
        firing.Unlink(node);
      }
    }
    return;
  }
  // One shot at a time: the head of the queue only.
  core::ListNode* head = firing.Head();
  if (head == nullptr) {
    return;
  }
  const core::SmartPointer keep(head->payload);
  world::UNITINFO& unit = *world::ListUnit(head);
  firing.Unlink(head);
  if (unit.orders != world::kOrderFiring) {
    return;
  }
  if (unit.shots > 0) {
    unit.SetOrderState(world::kOrderFiring, kStateClearedToFire);
  } else {
    unit.PopOrder();
    world::RefreshPanelIfSelected(unit);
  }
}

// The events fired may queue more: those run in the next step.
void FirePendingEvents() {
  const core::SmartList events = world::PendingUnitEvents;
  world::PendingUnitEvents.Clear();
  for (core::ListNode* node = events.Head(); node != nullptr; node = node->Next()) {
    static_cast<world::UnitEvent*>(node->payload.Get())->Fire();
  }
}

void RunFrameStep(bool first) {
  world::GameFlowState& flow = world::GameFlow();
  const FrameStep step = CurrentFrameStep();
  const bool realTime = step.realTime;
  const bool paused = step.paused;
  const int share = step.share;
  if (net::NetworkGameActive != 0) {
    world::Services<world::NetServices>().RunRemoteStateMachine();
  }
  flow.NewFrame = first ? 1 : 0;
  // The previous step's remainder decides whether idle animations may start at all.
  flow.IdleAnimationsOn = EffectsOn() && flow.IdleAnimationBudget > 0 ? 1 : 0;
  flow.IdleAnimationBudget = kIdleAnimationsPerStep;
  world::Services<world::AiServices>().ClearComputerPlayersBusy();
  for (core::SmartPointer& attacker : Reactions().PendingAttackers) {
    attacker = nullptr;
  }
  flow.ShotInProgress = 0;
  flow.UnitActionInProgress = 0;

  if (realTime && !paused) {
    for (int team = 0; team < world::kTeamCount; ++team) {
      ProduceTeamResources(team, share);
    }
  }
  for (core::SmartList* list :
       {&world::GroundCoverUnits, &world::MobileUnits, &world::StationaryUnits,
        &world::AirborneUnits, &world::ProjectileUnits}) {
    DispatchList(*list, step);
  }
  if (!(realTime && paused)) {
    if (realTime) {
      StepWind(share);
      for (int team = 0; team < world::kPlayerTeams; ++team) {
        if (world::teams[team].kind != world::kTeamNone) {
          SettleTeamStorage(team);
        }
      }
    }
    if (!paused && (flow.ShotInProgress == 0 || realTime)) {
      ServeFiringList(realTime);
    }
    if ((world::FiringUnits.count == 0 || realTime) &&
        core::GlobalSettings().GetSettingInt(core::SettingKey::disable_fire) == 0) {
      RunReactionPass();
    }
  }
  core::SmartPointer& groupUnit = world::PendingGroupUnit();
  if (groupUnit != 0 && world::ResumeGroupOrders(static_cast<world::UNITINFO*>(groupUnit.Get()))) {
    groupUnit = nullptr;
  }
  FirePendingEvents();
}

struct FrameSteps {
  int steps;
  uint32_t startTick;
};

// One step a call; catching up, the whole steps since the start tick (none while the clock reads
// less), the remainder carried, and at most kMaxCatchUpSteps, the rest left for the next calls.
FrameSteps CountFrameSteps(uint32_t startTick, bool catchUp) {
  const uint32_t now = core::TimerNow();
  if (!catchUp) {
    return {1, now};
  }
  const uint32_t elapsed = core::TimerElapsed(startTick);
  const uint32_t due = elapsed / kFrameStepMs;
  if (due > static_cast<uint32_t>(kMaxCatchUpSteps)) {
    return {kMaxCatchUpSteps, startTick + kMaxCatchUpSteps * kFrameStepMs};
  }
  return {static_cast<int>(due), now - elapsed % kFrameStepMs};
}

}  // namespace

int32_t RealTimeTurn(uint32_t secondsPlayed) {
  // game_speed divides: held to 1 at least.
  const int32_t speed = std::max(world::FrameTicks(), 1);
  return static_cast<int32_t>(secondsPlayed / static_cast<uint32_t>(kRealTimeTurnSeconds / speed)) +
         1;
}

void UpdateUnits() {
  world::GameFlowState& flow = world::GameFlow();
  const bool catchUp = net::NetworkGameActive != 0 && !RunsOneStep(flow.GameState);
  const FrameSteps due = CountFrameSteps(flow.FrameStartTick, catchUp);
  flow.FrameStartTick = due.startTick;
  for (int step = 0; step < due.steps; ++step) {
    RunFrameStep(step == 0);
  }
  flow.NewFrame = 0;
  screen::FlushDeferredScreenEvents();
  if (flow.PlayMode == world::kPlayModeRealTime && flow.GameState == world::kGameStatePlayingTurn &&
      !screen::GamePaused()) {
    CheckVictory(RealTimeTurn(world::TheGameTimer().SecondsPlayed()), 0, false);
  }
}

void ResetOrderLists() {
  for (core::SmartList& list : world::TeamUnitLists) {
    list.Clear();
  }
  world::FiringUnits.Clear();
  ReactionState& reactions = Reactions();
  reactions.ReactionCursor = 0;
  for (int team = 0; team < world::kPlayerTeams; ++team) {
    const uint8_t kind = world::teams[team].kind;
    if (kind != world::kTeamNone && kind != world::kTeamOut) {
      reactions.ReactionCursor = static_cast<int16_t>(team);
      break;
    }
  }
  reactions.TurnTokenCounter = 0;
}

}  // namespace game
