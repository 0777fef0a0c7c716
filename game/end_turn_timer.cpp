// StartEndTurnTimer.
#include "game/end_turn_timer.h"

#include <algorithm>

#include "core/setting_keys.h"
#include "core/settings.h"
#include "screen/turn_clock.h"
#include "world/game_flow_state.h"
#include "world/game_timer.h"
#include "world/team_info.h"

namespace game {
namespace {

bool ComputerStillPlaying() {
  for (int team = 0; team < world::kPlayerTeams; ++team) {
    if (world::teams[team].kind == world::kTeamComputer && world::teams[team].turnEnded == 0) {
      return true;
    }
  }
  return false;
}

}  // namespace

// With endturn 10 and 5 seconds left, the clock goes up to 15 while a computer team still plays,
// and otherwise stays at 5. With endturn 20 and 40 left it drops to 20 in either case.
void StartEndTurnTimer() {
  const uint8_t mode = world::GameFlow().PlayMode;
  if (mode != world::kPlayModeSimultaneous && mode != world::kPlayModeEndPhase) {
    return;
  }
  int seconds = core::GlobalSettings().GetSettingInt(core::SettingKey::endturn);
  const bool waitForComputer = seconds < kComputerTurnSeconds && ComputerStillPlaying();
  world::GameTimer& clock = world::TheGameTimer();
  // Without this return, the computer's 15 seconds would start a clock that is not running.
  if (clock.seconds() <= 0) {
    return;  // not counting down
  }
  seconds = waitForComputer ? kComputerTurnSeconds : std::min<int>(seconds, clock.seconds());
  clock.SetSeconds(seconds);
  screen::DrawGameTimer(clock, false);
}

}  // namespace game
