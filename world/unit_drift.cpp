// Units that drift with the wind: the Gas Cloud.
#include "net/net_state.h"
#include "world/game_flow_state.h"
#include "world/net_services.h"
#include "world/directions.h"
#include "world/point.h"
#include "world/unit.h"
#include "world/unit_orders.h"
#include "world/world_map.h"

namespace world {

void UNITINFO::DriftWithWind() {
  const GameFlowState& flow = GameFlow();
  if (orders == kOrderMoving || flow.WindSpeed == 0 || IsRemoteTeam(team)) {
    return;
  }
  const Point step = DirectionStep(flow.WindDirection);
  const int downwindX = grid_x + step.x;
  const int downwindY = grid_y + step.y;
  if (!IsMapSquare(downwindX, downwindY)) {
    return;  // it stays over the edge of the map
  }
  target_grid_x = static_cast<int16_t>(downwindX);
  target_grid_y = static_cast<int16_t>(downwindY);
  effective_speed = flow.WindSpeed;
  if ((orders == kOrderTaskMove || orders == kOrderAttacking) && prior_orders.length > 0) {
    PopOrderAndSend();
  }
  SetOrder(kOrderMoving, 0);
  SendOrder();
}

}  // namespace world
