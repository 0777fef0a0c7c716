// Starting the scaling order.
#include "game/orders/unit_scaling.h"

#include "world/game_flow_state.h"
#include "world/sound_services.h"
#include "world/unit.h"
#include "world/unit_orders.h"

namespace game {
namespace {

constexpr int kStateGrowingOut = 29;
constexpr int kGrowSound = 10;
constexpr int kShrinkSound = 9;

}  // namespace

void StartScaling(world::UNITINFO& unit, int state) {
  if (unit.team == world::GameFlow().CurrentTeam) {
    world::Services<world::SoundServices>().PlayUnitSound(
        unit, state == kStateGrowingOut ? kGrowSound : kShrinkSound, 0);
  }
  unit.SetOrder(world::kOrderScaling, state);
  unit.Invalidate();
}

}  // namespace game
