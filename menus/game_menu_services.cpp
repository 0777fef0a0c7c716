// The menus that game flow reaches through its services.
#include "menus/game_menu_services.h"

#include "menus/loading_banner.h"

namespace menus {

void GameMenuServices::DrawLoadingBanner(int window) { menus::DrawLoadingBanner(window); }

void InstallGameMenuServices() {
  static GameMenuServices services;
  world::InstallServices<game::MenuServices>(&services);
}

}  // namespace menus
