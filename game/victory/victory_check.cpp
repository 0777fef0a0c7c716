// CheckVictory and CheckHotSeatVictory.
#include "game/victory/victory_check.h"

#include "core/timer.h"
#include "game/victory/mission_report.h"
#include "game/victory/victory_rules.h"
#include "game/victory/victory_state.h"
#include "world/game_flow_state.h"
#include "world/team_info.h"

namespace game {
namespace {

// Decides whether the game ends now, and sends it to the menus if so. CheckVictory tries the demo
// limit, then hot seat, then the ordinary path, which spans several calls: one stamps the time of
// the decision, and a later one shows the report once the delay has passed.
bool EndWithReport(bool win) {
  ShowMissionReport(win);
  world::GameFlow().GameState = world::kGameStateMenus;
  return true;
}

}  // namespace

bool CheckVictory(int32_t turn, int32_t firstTurn, bool demoPlayback) {
  world::GameFlowState& flow = world::GameFlow();
  if (demoPlayback && turn - firstTurn >= kDemoTurns) {
    flow.GameState = world::kGameStateMenus;
    return true;
  }
  if (flow.HotSeat != 0) {
    return CheckHotSeatVictory(turn);
  }
  VictoryState& victory = Victory();
  // A decided status is not evaluated again, so the stamp keeps its first time.
  if (victory.status == kVictoryUndecided && EvaluateVictory(turn) != kVictoryUndecided) {
    victory.decisionTick = core::TimerNow();
  }
  if (victory.status == kVictoryUndecided ||
      core::TimerElapsed(victory.decisionTick) <= kReportDelayMs) {
    return false;
  }
  return EndWithReport(victory.status == kVictorySuccess);
}

bool CheckHotSeatVictory(int32_t turn) {
  world::GameFlowState& flow = world::GameFlow();
  VictoryState& victory = Victory();
  // The loop below overwrites CurrentTeam for each evaluation, so it is put back before the
  // report.
  const uint8_t current = flow.CurrentTeam;
  int stillIn = 0;
  for (int team = 0; team < world::kPlayerTeams; ++team) {
    if (world::teams[team].kind != world::kTeamLocalHuman) {
      continue;
    }
    flow.CurrentTeam = static_cast<uint8_t>(team);
    // Flag and status start afresh for each team; otherwise a stored result could answer for the
    // next one.
    victory.flag = 1;
    UpdateCustomGoalTotals();
    victory.status = kVictoryUndecided;
    stillIn += EvaluateVictory(turn) != kVictoryFailed ? 1 : 0;
  }
  flow.CurrentTeam = current;
  if (stillIn >= 2) {
    victory.status = kVictoryUndecided;
    return false;
  }
  victory.status = stillIn == 0 ? kVictoryFailed : kVictorySuccess;
  return EndWithReport(stillIn == 1);
}

}  // namespace game
