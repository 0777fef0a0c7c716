// The computer player's rule on which units its tasks may command, as the world model knows it.
#include "world/ai_services.h"

#include "world/game_flow_state.h"
#include "world/unit.h"
#include "world/unit_orders.h"

namespace world {

bool AiServices::CanUnitTakeOrders(const UNITINFO& unit) {
  if (unit.hits == 0 || (unit.status & kStatusOffMap) != 0 || unit.id == kNoUnitId ||
      GameFlow().PlayMode == kPlayModeEndPhase || unit.state == kStateStoppedByMine) {
    return false;
  }
  const bool endedMove = (unit.orders == kOrderMoving || unit.orders == kOrderTaskMove) && unit.state == kStateStanding;
  return unit.orders == kOrderAwaiting || endedMove;
}

}  // namespace world
