// The game screen's side of what the world model asks of it.
#pragma once

#include "world/screen_services.h"

namespace screen {

class WorldScreenServices : public world::ScreenServices {
 public:
  int16_t GetUpgradeCost(int team, int type, int attribute) override;
};

}  // namespace screen
