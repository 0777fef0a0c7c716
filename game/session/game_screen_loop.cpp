// The game screen's stand-in and the game-screen step.
#include "game/session/game_screen_loop.h"

#include "core/timer.h"
#include "game/session/end_team_turn.h"
#include "game/unit_update.h"
#include "os/ticks.h"
#include "platform/input.h"
#include "platform/keyboard.h"
#include "screen/turn_clock.h"
#include "world/game_flow_state.h"
#include "world/game_timer.h"

namespace game {
namespace {

constexpr uint32_t kStepYieldMs = 1;

GameScreenLoop& Installed() { return world::Services<GameScreenLoop>(); }

}  // namespace

void GameScreenLoop::Dispatch() {
  const int code = platform::GetInput();
  if (code == platform::kKeyEnter) {
    EndTeamTurn(world::GameFlow().CurrentTeam);
  } else if (code == platform::kKeyEscape) {
    world::GameFlow().GameState = world::kGameStateQuit;
  }
}

bool GameScreenLoop::FrameUpdate(bool /*redrawAll*/) {
  if (world::TickGameClocks()) {
    screen::DrawGameTimer(world::TheGameTimer(), false);
  }
  world::GameFlowState& flow = world::GameFlow();
  if (core::TimerElapsed(flow.FrameStartTick) < kFrameMs) {
    return false;
  }
  // The unit loop restarts the frame's clock; while the game starts, every call is a frame.
  if (flow.GameState != world::kGameStateStarting) {
    UpdateUnits();
  }
  return true;
}

void GameScreenStep() {
  Installed().Dispatch();
  Installed().FrameUpdate(false);
  os::SleepMs(kStepYieldMs);
}

bool GameFrameUpdate(bool redrawAll) { return Installed().FrameUpdate(redrawAll); }

}  // namespace game
