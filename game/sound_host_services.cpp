// The sound manager's view of the running game.
#include "game/sound_host_services.h"

#include "game/program_start.h"
#include "screen/map_view.h"

namespace game {

sound::MapViewArea GameSoundHost::MapView() {
  const screen::MapView& view = screen::MainMapView();
  return {view.left, view.top, view.right, view.bottom};
}

std::string GameSoundHost::MusicFolder() { return ProgramFolder(); }

}  // namespace game
