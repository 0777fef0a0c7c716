// The game screen's answers to the world model.
#include "screen/world_screen_services.h"

#include "screen/upgrade_cost.h"

namespace screen {

int16_t WorldScreenServices::GetUpgradeCost(int team, int type, int attribute) {
  return screen::GetUpgradeCost(team, type, attribute);
}

}  // namespace screen
