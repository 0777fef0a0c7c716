// The menus that game flow reaches through its services.
#include "menus/game_menu_services.h"

#include "menus/briefing_menu.h"
#include "menus/loading_banner.h"
#include "menus/option_dialog.h"

namespace menus {

// Passes game flow's menu requests on to the free functions of the same names.
void GameMenuServices::DrawLoadingBanner(int window) { menus::DrawLoadingBanner(window); }

int GameMenuServices::RunBriefingMenu(int mission, uint32_t seconds, int result) {
  return menus::RunBriefingMenu(mission, seconds, result);
}

void GameMenuServices::OpenPreferencesMenu(int team) { menus::OpenPreferencesMenu(team); }

void InstallGameMenuServices() {
  // Being static, the object lasts until the program ends, so the pointer handed over stays valid
  // after this function returns.
  static GameMenuServices services;
  world::InstallServices<game::MenuServices>(&services);
}

}  // namespace menus
