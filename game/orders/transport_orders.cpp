// Building, activation, transport, clearing, mine-laying and scaling steps.
#include "game/orders/transport_orders.h"

#include "world/ai_services.h"
#include "world/game_flow_state.h"
#include "world/screen_state.h"
#include "world/sound_services.h"
#include "world/task.h"
#include "world/team_economy.h"
#include "world/unit.h"
#include "world/unit_orders.h"
#include "world/unit_visibility.h"

namespace game {
namespace {

constexpr int32_t kStateClearStart = 0;
constexpr int32_t kStateClearResume = 38;
constexpr int32_t kStateLanding = 16;
constexpr int32_t kStateClimbing = 17;
constexpr int32_t kStateLayingNone = 41;
constexpr int32_t kStateLayingMines = 42;
constexpr int32_t kStateLiftingMines = 43;
constexpr int32_t kStateGrowing = 29;
constexpr int32_t kStateShrinking = 30;
constexpr int32_t kLayingMines = 2;
constexpr int32_t kLiftingMines = 1;
constexpr uint8_t kScaledOut = 4;  // steps of scaling from fully shown to gone
constexpr int kSoundShrinking = 9;
constexpr int kTakeOffSteps = 64;

void MarkBusy(const char* label, const world::UNITINFO& unit) {
  world::Services<world::AiServices>().SetComputerPlayerBusy(label, unit.team);
}

}  // namespace

void RevealFinishedBuilding(world::UNITINFO& /*unit*/) {}

void ContinueAlongBuildPath(world::UNITINFO& /*unit*/) {}

void ProcessActivateOrder(world::UNITINFO& /*unit*/) {}

void ProcessUnloadingOrder(world::UNITINFO& /*unit*/) {}

void ProcessLoadingOrder(world::UNITINFO& /*unit*/) {}

void ProcessClearingOrder(world::UNITINFO& unit) {
  if (unit.state == kStateClearStart) {
    MarkBusy("Clear start", unit);
    unit.ClearStep();
  } else if (unit.state == kStateClearResume) {
    MarkBusy("Clear resume", unit);
    unit.BeginClearing();
  }
}

void ProcessLandingOrder(world::UNITINFO& unit) {
  MarkBusy("Landing", unit);
  if (unit.state == 0) {
    unit.state = kStateLanding;
  } else if (unit.state == kStateLanding && unit.LandStep()) {
    unit.PopOrder();
    if (unit.parent_unit != 0) {
      unit.SetEntering(true);
      if (unit.team == world::GameScreenState().ViewingTeam) {
        world::Services<world::SoundServices>().PlayUnitSound(unit, kSoundShrinking, 0);
      }
      unit.SetOrder(world::kOrderScaling, kStateShrinking);
    } else {
      unit.ResetOrder(world::kOrderAwaiting, world::kStateStanding);
    }
    if (world::TeamSeesUnit(world::GameScreenState().ViewingTeam, unit)) {
      unit.Invalidate();
    }
  }
}

void ProcessTakingOffOrder(world::UNITINFO& unit) {
  MarkBusy("Taking off", unit);
  if (unit.state == 0) {
    unit.state = kStateClimbing;
  } else if (unit.state == kStateClimbing && unit.TakeOffStep()) {
    unit.PopOrder();
  }
}

void ProcessMineLayingOrder(world::UNITINFO& unit) {
  MarkBusy("lay mines", unit);
  if (unit.state == kStateLayingNone) {
    unit.laying_state = 0;
  } else if (unit.state == kStateLayingMines) {
    unit.laying_state = kLayingMines;
    unit.LayMineStep();
  } else if (unit.state == kStateLiftingMines) {
    unit.laying_state = kLiftingMines;
    unit.RemoveMineStep();
  }
  unit.PopOrder();
  unit.NotifyTasks(true);
  world::RefreshPanelIfSelected(unit);
}

void ProcessScalingOrder(world::UNITINFO& unit) {
  MarkBusy("Scaling", unit);
  unit.Invalidate();
  if (unit.HasOrder(world::kOrderAutoAttackMode4) || unit.HasOrder(world::kOrderAutoAttackMode3)) {
    world::GameFlow().UnitActionInProgress = 1;
  }
  if (unit.state == kStateGrowing) {
    if (unit.scaler_adjust > 0) {
      --unit.scaler_adjust;
      return;
    }
    unit.PopOrder();
    world::RecomputeTeamTotals(unit.team);
    if (world::Task* task = unit.GetTask()) {
      task->AddUnit(&unit);
    }
    unit.NotifyTasks(false);
    if ((unit.flags & world::kMobileAirUnit) != 0) {
      // An aircraft completes its take-off at once: each step climbs at least a pixel of 64.
      for (int climb = 0; climb < kTakeOffSteps && !unit.TakeOffStep(); ++climb) {
      }
    }
  } else if (unit.state == kStateShrinking) {
    if (unit.scaler_adjust < kScaledOut) {
      ++unit.scaler_adjust;
      return;
    }
    // Entering the holder comes with the transport orders; until then the unit stays where it is.
    unit.PopOrder();
  }
}

}  // namespace game
