// The sound manager's view of the running game.
#include "game/sound_host_services.h"

#include "game/program_start.h"
#include "game/threat/threat_map.h"
#include "screen/map/map_view.h"
#include "world/point.h"
#include "world/unit.h"

namespace game {

// Answers the sound manager's questions from the live game on each call and keeps no copy of its
// own.
sound::MapViewArea GameSoundHost::MapView() {
  const screen::MapView& view = screen::MainMapView();
  return {view.left, view.top, view.right, view.bottom};
}

int16_t GameSoundHost::GetSquareDanger(const world::UNITINFO& unit, int x, int y) {
  // Checked first because the team indexes the threat maps; only playing teams get past it.
  if (unit.team >= world::kPlayerTeams) {
    return sound::kNoDangerData;
  }
  return ThreatMaps()[unit.team].GetSquareDanger(unit, world::PackSquare(x, y));
}

std::string GameSoundHost::MusicFolder() { return ProgramFolder(); }

}  // namespace game
