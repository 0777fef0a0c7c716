// The front-end menus' side of what game flow asks of them.
#pragma once

#include "game/menu_services.h"

namespace menus {

class GameMenuServices : public game::MenuServices {
 public:
  void DrawLoadingBanner(int window) override;
  int RunBriefingMenu(int mission, uint32_t seconds, int result) override;
  void OpenPreferencesMenu(int team) override;
};

// Installs the menus' implementation for game flow; the program does it before start-up.
void InstallGameMenuServices();

}  // namespace menus
