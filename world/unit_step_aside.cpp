// A unit standing in another's way makes room: it steps onto the neighbouring square that turns
// most away from the other unit's way.
#include "net/net_state.h"
#include "world/directions.h"
#include "world/game_flow_services.h"
#include "world/map_hash_table.h"
#include "world/move_cost.h"
#include "world/net_services.h"
#include "world/team_info.h"
#include "world/unit.h"
#include "world/unit_orders.h"

namespace world {
namespace {

// How far direction i turns away from `direction`: 0 along it (or straight back), 1 for a quarter
// or three quarters, 2 for a half quarter either side of across. The remainder is taken
// non-negative, so a square on either side ranks the same.
int TurnAwayScore(int i, int direction) {
  const int remainder = ((i - direction) % 4 + 4) % 4;
  return remainder == 3 ? 1 : remainder;
}

}  // namespace

bool UNITINFO::StepAside(int squareX, int squareY, int direction) {
  const uint8_t kind = IsUnitTeam(team) ? teams[team].kind : kTeamNone;
  const bool computer = kind == kTeamComputer;
  if ((orders != kOrderAwaiting && orders != kOrderMoving) || (speed == 0 && !computer)) {
    return false;
  }
  if (grid_x != squareX || grid_y != squareY) {
    // Only registered there, as its second square: it just lets go of it.
    const core::SmartPointer keep(this);
    mapHashTable.RemoveAt(this, static_cast<int16_t>(squareX), static_cast<int16_t>(squareY));
    CancelMove(true);
    return true;
  }
  if (orders == kOrderMoving && (state == kStateAdvancing || state == kStateMoving)) {
    return true;
  }

  int bestScore = -1;
  Point bestStep;
  int bestCost = 0;
  for (int i = 0; i < kDirections; ++i) {
    const Point step = DirectionStep(i);
    int cost = GetSquareMoveCost(unit_type, team, grid_x + step.x, grid_y + step.y, kMoveEveryTeamBlocks);
    if (cost == 0) {
      continue;
    }
    if (step.x != 0 && step.y != 0) {
      cost = cost * 3 / 2;
    }
    const bool human = kind == kTeamLocalHuman || kind == kTeamRemoteHuman;
    if (human && cost > move_fraction + 4 * speed) {
      continue;
    }
    const int score = TurnAwayScore(i, direction);
    if (score > bestScore) {
      bestScore = score;
      bestStep = step;
      bestCost = cost;
    }
  }
  if (bestScore < 0) {
    return false;
  }
  if (computer) {
    speed = static_cast<uint8_t>((bestCost + 3) / 4);
  }
  if (kind != kTeamRemoteHuman) {
    CentreOnSquare();
    ClearDuplicateSquare();
    if (IsSeenOnScreen()) {
      Invalidate();
    }
    waypoints.Clear();
    path = Services<GameFlowServices>().MakeOneStepPath(*this, bestStep.x, bestStep.y);
    SetOrder(kOrderMoving, kStateAdvancing);
    if (net::NetworkGameActive) {
      Services<NetServices>().SendUnitMovePacket(*this, 0);
    }
  }
  return true;
}

}  // namespace world
